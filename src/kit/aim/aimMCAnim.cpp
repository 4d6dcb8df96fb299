#include "kit/aim/aimMCAnim.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(aimMCAnim, "aimMCAnim");

aimMCAnim::aimMCAnim(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    // Frame 1 holds the timeline's only stop, so every return to "stand1" ends at rest.
    addFrameScript(1, [this] { stop(); });
    addFrameScript(kShotEndFrame, [this] {
        END_SHOOT = true;
        backToStand();
    });
    addFrameScript(kReloadEndFrame, [this] {
        END_RELOAD = true;
        backToStand();
    });
}

rt::Clip* aimMCAnim::aimAnim() const {
    return child<rt::Clip>("aimAnim");
}

void aimMCAnim::backToStand() {
    if (standType == 1) gotoAndPlay("stand1");
}
