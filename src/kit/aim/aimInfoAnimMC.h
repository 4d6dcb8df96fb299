#pragma once
// The target-information panel: opens beside a watched target, to the side MIRROR picks.
#include "kit/aim/aimInfoMC.h"
#include "runtime/art/Children.h"
#include "runtime/display/Clip.h"

class aimInfoAnimMC : public rt::Clip {
  public:
    // Its timeline: the brackets placed, the side chosen, then the opening to the left or to the right.
    static constexpr int kPlace = 20, kChooseSide = 94;
    static constexpr int kLeftShown = 95, kLeftOpen = 102, kRightShown = 103, kRightOpen = 110;
    static constexpr const char* kLeft = "aim";
    static constexpr const char* kRight = "aimMir";

    explicit aimInfoAnimMC(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Timeline self{this,
                          rt::Frames{kPlace, kChooseSide, kLeftShown, kLeftOpen, kRightShown, kRightOpen},
                          rt::Labels{kLeft, kRight}};
        rt::Need<aimInfoMC> aimInfo{this, "aimInfo"};
    };
    // With the brackets' animation, which each opening places anew at frame 20.
    static rt::ChildDecls declaredChildren();

    aimInfoMC& aimInfo() const { return *c_.aimInfo; }
    // From frame 20 on.
    rt::DisplayNode& prelAnim() const;

    bool MIRROR = false;
    bool VIS = false; // fully open at least once; never cleared
    double animPosX = -86;
    double animPosXMir = 86;

  private:
    Children c_;
};
