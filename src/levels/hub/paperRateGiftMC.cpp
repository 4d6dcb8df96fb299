#include "levels/hub/paperRateGiftMC.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(paperRateGiftMC, "paperRateGiftMC");

paperRateGiftMC::paperRateGiftMC(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    // Removing itself inside its own frame script is safe: the runtime keeps it alive until the script
    // returns.
    addFrameScript(kLastFrame, [this] {
        stop();
        removeFromParent();
    });
}
