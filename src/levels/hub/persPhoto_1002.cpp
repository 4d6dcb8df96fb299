#include "levels/hub/persPhoto_1002.h"

#include "levels/hub/DossierTable.h"
#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(persPhoto_1002, "persPhoto_1002");

persPhoto_1002::persPhoto_1002(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    for (int n = 1; n <= DossierTable::kCount; ++n)
        addFrameScript(n, [this] {
            stop();
            if (auto* d = description()) d->stop();
        });
}

rt::Clip* persPhoto_1002::description() const {
    return child<rt::Clip>("persDescr" + std::to_string(currentFrame()));
}

void persPhoto_1002::showPerson(int n) {
    gotoAndStop(n);
    if (auto* d = description()) d->gotoAndPlay(1);
}
