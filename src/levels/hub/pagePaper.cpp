#include "levels/hub/pagePaper.h"

#include "levels/hub/persPhoto_1002.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/TextLabel.h"

RT_REGISTER_CLASS(pagePaper, "pagePaper");

pagePaper::pagePaper(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    portrait = child<persPhoto_1002>("portrClip");
    portraitNon = find("portrNonClip");
    buyButton = find("buyButton");
    buyButtonTxt = child<rt::TextLabel>("buyButtonTxt");
    if (portrait) {
        portrait->gotoAndStop(1);
        portrait->setVisible(false);
    }
}
