/*
 * Binds the panel and stops it, so it does not run through the persons.
 */
#include "levels/hub/panelInformation.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(panelInformation, "panelInformation");

panelInformation::panelInformation(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    stop();
    c.bind(*this, "panelInformation");
}
