#include "screens/Screen.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "screens/ScreenKit.h"

RT_REQUIRE_SYMBOL("introBlackScreenIn");

Screen::Screen(const rt::SymbolDef* symbol, const char* viewArt, rt::ChildSet& children)
    : rt::Clip(symbol), viewArt_(viewArt), children_(&children) {}

void Screen::onAddedToStage() {
    rt::Clip::onAddedToStage();
    build();
}

void Screen::build() {
    if (built_ || !viewArt_) return;
    built_ = true;
    view = rt::ArtLibrary::current().createAs<rt::Clip>(viewArt_);
    if (!view) throw rt::ChildError(symbolName() + ": its view " + viewArt_ + " cannot be built");
    view->setName("view");
    ScreenKit::applyTexts(*view);
    addChild(view);
    children_->bind(*view, viewArt_);
    onBuilt();
}

void Screen::fadeToBlack() {
    blackScreen = rt::ArtLibrary::current().create("introBlackScreenIn");
    blackScreen->setName("blackScreen");
    addChild(blackScreen);
}

void Screen::clearBlackScreen() {
    if (!blackScreen) return;
    removeChild(blackScreen.get());
    blackScreen.reset();
}
