#pragma once
// The bank's credit note: plays its three seconds once and takes itself away.
#include "runtime/art/Children.h"
#include "runtime/display/Clip.h"

class paperBankCreditOnceMC : public rt::Clip {
  public:
    static constexpr int kLastFrame = 72;
    explicit paperBankCreditOnceMC(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Timeline self{this, rt::Frames{kLastFrame}};
    };
};
