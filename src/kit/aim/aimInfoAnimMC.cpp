/*
 * Drives the panel's opening with frame scripts: hide the information, place the brackets, jump to
 * the side MIRROR picks, show the information and stop. VIS is raised on the last frame of either
 * side.
 */
#include "kit/aim/aimInfoAnimMC.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(aimInfoAnimMC, "aimInfoAnimMC");

namespace {
constexpr const char* kPrelAnim = "prelAnim";
} // namespace

rt::ChildDecls aimInfoAnimMC::declaredChildren() {
    rt::ChildDecls out = Children().decls();
    out.push_back({kPrelAnim});
    return out;
}

aimInfoAnimMC::aimInfoAnimMC(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    c_.bind(*this, symbolName());
    addFrameScript(1, [this] { c_.aimInfo->setVisible(false); });
    // The side is read once per opening: later changes of MIRROR leave this opening alone.
    addFrameScript(kPlace, [this] { prelAnim().setX(MIRROR ? animPosXMir : animPosX); });
    addFrameScript(kChooseSide, [this] { gotoAndPlay(MIRROR ? kRight : kLeft); });
    addFrameScript(kLeftShown, [this] { c_.aimInfo->setVisible(true); });
    // Without the stop, play would run on from frame 102 into the right-hand opening at 103.
    addFrameScript(kLeftOpen, [this] {
        stop();
        VIS = true;
    });
    addFrameScript(kRightShown, [this] { c_.aimInfo->setVisible(MIRROR); });
    addFrameScript(kRightOpen, [this] {
        stop();
        VIS = true;
    });
}

// Looked up by name on each call, because the timeline places the brackets anew at each opening.
rt::DisplayNode& aimInfoAnimMC::prelAnim() const {
    return rt::requireChild<rt::DisplayNode>(*this, kPrelAnim);
}
