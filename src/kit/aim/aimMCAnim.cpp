#include "kit/aim/aimMCAnim.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(aimMCAnim, "aimMCAnim");

aimMCAnim::aimMCAnim(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    c_.bind(*this, symbolName());
    // Frame 1 holds the timeline's only stop, so every return to its resting pose ends at rest.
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

void aimMCAnim::backToStand() {
    if (standType == 1) gotoAndPlay(kStand);
}
