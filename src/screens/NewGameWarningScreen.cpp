/*
 * Guards an existing story save against an accidental new game. onYes erases the save, stops the
 * music, fades out and a second later sends its three requests, while onNo only asks for the
 * dialog to be closed. Both look at pending_ first, so once yes is pressed neither button acts
 * again during the fade.
 */
#include "screens/NewGameWarningScreen.h"

#include "events/GameEvent.h"
#include "game/GameStores.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/OnClick.h"
#include "runtime/tween/Tweener.h"
#include "screens/ScreenKit.h"

RT_REGISTER_CLASS(NewGameWarningScreen, "NewGameWarningScreen");
RT_DECLARE_CHILDREN("NewGameWarningScreenArt", NewGameWarningScreen::View);

NewGameWarningScreen::NewGameWarningScreen(const rt::SymbolDef* symbol)
    : Screen(symbol, "NewGameWarningScreenArt", c) {}

void NewGameWarningScreen::onBuilt() {
    rt::onClick(*c.resumeButton, rt::Owner(*this), [this] { onYes(); });
    rt::onClick(*c.playAgainButton, rt::Owner(*this), [this] { onNo(); });
}

void NewGameWarningScreen::onYes() {
    if (pending_) return;
    pending_ = true;
    ScreenKit::sound("click1");
    // Erased now, not after the fade: closing the game during the fade must not bring the save back.
    GameStores::clear(Store::Save);
    GameStores::flush(Store::Save);
    ScreenKit::stopMusic();
    fadeToBlack();
    // The dialog's own closing goes last, so the game start and the hiding of the menu are
    // requested while it is still in use.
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
