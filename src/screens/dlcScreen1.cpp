/*
 * Lets the player begin the chapter anew or resume the saved one. The two buttons differ only in
 * the request they give startAfterFade, which stops the music, fades out and, after kStartDelay,
 * sends that request, hides the menu and closes the dialog.
 */
#include "screens/dlcScreen1.h"

#include "events/GameEvent.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/OnClick.h"
#include "runtime/tween/Tweener.h"
#include "screens/ScreenKit.h"

RT_REGISTER_CLASS(dlcScreen1, "dlcScreen1");
RT_DECLARE_CHILDREN("dlcScreen1Art", dlcScreen1::View);

dlcScreen1::dlcScreen1(const rt::SymbolDef* symbol) : Screen(symbol, "dlcScreen1Art", c) {}

void dlcScreen1::onBuilt() {
    rt::onClick(*c.newButton, rt::Owner(*this), [this] { onNew(); });
    rt::onClick(*c.resumeButton, rt::Owner(*this), [this] { onResume(); });
}

// Only the first press counts: the dialog closes itself last, when the fade is over.
void dlcScreen1::startAfterFade(const char* request) {
    if (pending_) return;
    pending_ = true;
    ScreenKit::sound("click2");
    ScreenKit::stopMusic();
    fadeToBlack();
    // Only the pointer is captured, so request must stay valid through the delay; both callers
    // pass GameEvent constants.
    rt::Tweener::delayedCall(rt::Owner(*this), kStartDelay, [this, request] {
        ScreenKit::send(*this, request);
        ScreenKit::send(*this, GameEvent::HIDE_START_SCREEN);
        ScreenKit::send(*this, GameEvent::CLOSE_DLC_SCREEN_1);
    });
}

void dlcScreen1::onNew() {
    startAfterFade(GameEvent::START_GAME_DLC);
}

void dlcScreen1::onResume() {
    startAfterFade(GameEvent::CONTINUE_GAME_DLC);
}
