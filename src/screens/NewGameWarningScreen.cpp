#include "screens/NewGameWarningScreen.h"

#include "events/GameEvent.h"
#include "game/GameStores.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/tween/Tweener.h"
#include "screens/ScreenKit.h"

RT_REGISTER_CLASS(NewGameWarningScreen, "NewGameWarningScreen");
RT_REQUIRE_SYMBOL("NewGameWarningScreenArt");

NewGameWarningScreen::NewGameWarningScreen(const rt::SymbolDef* symbol) : Screen(symbol) {}

void NewGameWarningScreen::onAddedToStage() {
    rt::Clip::onAddedToStage();
    if (built_) return;
    built_ = true;
    view = ScreenKit::buildView(*this, "NewGameWarningScreenArt");
    resumeButton = ScreenKit::node(view.get(), "resumeButton", "NewGameWarningScreen");
    playAgainButton = ScreenKit::node(view.get(), "playAgainButton", "NewGameWarningScreen");
    ScreenKit::onTap(resumeButton, rt::Owner(*this), [this] { onYes(); });
    ScreenKit::onTap(playAgainButton, rt::Owner(*this), [this] { onNo(); });
}

void NewGameWarningScreen::clearBlackScreen() {
    ScreenKit::removeBlackFade(*this, blackScreen);
}

void NewGameWarningScreen::onYes() {
    if (pending_) return;
    pending_ = true;
    ScreenKit::sound("click1");
    // Erased now, not after the fade: closing the game during the fade must not bring the save back.
    GameStores::clear(Store::Save);
    GameStores::flush(Store::Save);
    ScreenKit::stopMusic();
    blackScreen = ScreenKit::addBlackFade(*this);
    rt::Tweener::delayedCall(rt::Owner(*this), 1.0, [this] {
        ScreenKit::send(*this, GameEvent::START_GAME);
        ScreenKit::send(*this, GameEvent::HIDE_START_SCREEN);
        ScreenKit::send(*this, GameEvent::CLOSE_WARNING_SCREEN);
    });
}

void NewGameWarningScreen::onNo() {
    if (pending_) return;
    ScreenKit::sound("click1");
    ScreenKit::send(*this, GameEvent::CLOSE_WARNING_SCREEN);
}
