#pragma once
// The opening of the rating gift: plays once and takes itself away.
#include "runtime/art/Children.h"
#include "runtime/display/Clip.h"

class paperRateGiftMC : public rt::Clip {
  public:
    static constexpr int kLastFrame = 82;
    explicit paperRateGiftMC(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Timeline self{this, rt::Frames{kLastFrame}};
    };
};
