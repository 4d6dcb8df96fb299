#include "levels/hub/rateScreen.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(rateScreen, "rateScreen");

rateScreen::rateScreen(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    laterButtonRate = find("laterRateB");
    noButtonRate = find("noRateB");
    yesButtonRate = find("yesRateB");
}
