/*
 * Binds the prompt's three buttons and attaches no click handling here.
 */
#include "levels/hub/rateScreen.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(rateScreen, "rateScreen");

rateScreen::rateScreen(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    c.bind(*this, "rateScreen");
}
