#include "kit/aim/aimInfoAnimMC.h"

#include "kit/aim/aimInfoMC.h"
#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(aimInfoAnimMC, "aimInfoAnimMC");

aimInfoAnimMC::aimInfoAnimMC(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    addFrameScript(1, [this] { showContent(false); });
    // The side is read once per opening: later changes of MIRROR leave this opening alone.
    addFrameScript(20, [this] {
        if (auto* p = prelAnim()) p->setX(MIRROR ? animPosXMir : animPosX);
    });
    addFrameScript(94, [this] { gotoAndPlay(MIRROR ? "aimMir" : "aim"); });
    addFrameScript(95, [this] { showContent(true); });
    addFrameScript(102, [this] {
        stop();
        VIS = true;
    });
    addFrameScript(103, [this] { showContent(MIRROR); });
    addFrameScript(110, [this] {
        stop();
        VIS = true;
    });
}

aimInfoMC* aimInfoAnimMC::aimInfo() const {
    return child<aimInfoMC>("aimInfo");
}

rt::DisplayNode* aimInfoAnimMC::prelAnim() const {
    return find("prelAnim");
}

void aimInfoAnimMC::showContent(bool on) {
    if (auto* c = aimInfo()) c->setVisible(on);
}
