#pragma once
// The information panel's content: the target's distance and durability.
#include "runtime/art/Children.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextLabel.h"

class aimInfoMC : public rt::Clip {
  public:
    static constexpr int kInputLimit = 10;

    explicit aimInfoMC(const rt::SymbolDef* symbol = nullptr);

    // The distance is shown as a whole number (cut towards zero), the durability in its shortest exact
    // decimal form. Code-set text is never cut to the input limit.
    void dataEdit(double distance, double durability);

    struct Children : rt::ChildSet {
        rt::Need<rt::TextLabel> distanceTxt{this, "distanceTxt"};
        rt::Need<rt::TextLabel> durabilityTxt{this, "durabilityTxt"};
    };
    Children c;

    // The whole-number text of a distance; NaN and infinities, which have no whole number, read "0".
    static std::string distanceText(double distance);
};
