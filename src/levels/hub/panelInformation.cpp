#include "levels/hub/panelInformation.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(panelInformation, "panelInformation");

panelInformation::panelInformation(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    stop();
    persBut1 = find("persBut1MC");
}
