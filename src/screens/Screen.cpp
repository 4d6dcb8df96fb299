/*
 * Gives the screens two shared services: wording for the shared symbols of a newly made view, and
 * a black cover that can be laid on top and taken off again.
 */
#include "screens/Screen.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "screens/ScreenKit.h"

RT_REQUIRE_SYMBOL("introBlackScreenIn");

void Screen::onViewMade(rt::Clip& view) {
    ScreenKit::applyTexts(view);
}

void Screen::fadeToBlack() {
    blackScreen = rt::ArtLibrary::current().create("introBlackScreenIn");
    blackScreen->setName("blackScreen");
    addChild(blackScreen);
}

void Screen::clearBlackScreen() {
    // With no fade up there is nothing to do, so repeated calls are fine.
    if (!blackScreen) return;
    removeChild(blackScreen.get());
    blackScreen.reset();
}
