/*
 * Turns presses on the overlay's buttons into events for the code hosting the game. onBuilt() ties
 * each button to a handler, which plays the click, does its work and then plays the list clip. The
 * leaving actions go out as GameEvent requests through send(), the reset as a plain event.
 */
#include "game/HUD.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/OnClick.h"
#include "services/musicEnv.h"
#include "services/sounds.h"

RT_DECLARE_CHILDREN("HUDArt", HUD::Children);

HUD::HUD(const rt::SymbolDef* symbol) : rt::ViewClip(symbol, "HUDArt", c) {
    // The HUD itself takes no presses; its buttons do, and the level beneath gets the rest.
    mouseEnabled = false;
}

void HUD::onBuilt() {
    // Button and handler names cross here: mainMenuButton runs onLevelClick() and levelButton runs
    // onMenuClick(). Pairing them by name would swap the two actions.
    const std::pair<rt::DisplayNode*, void (HUD::*)()> wiring[] = {
        {c.pauseButton, &HUD::onPauseToggleClick},
        {c.resetButton, &HUD::onResetClick},
        {c.mainMenuButton, &HUD::onLevelClick},
        {c.levelButton, &HUD::onMenuClick},
    };
    for (auto [button, handler] : wiring)
        rt::onClick(*button, rt::Owner(*this), [this, handler] { (this->*handler)(); });
}

void HUD::send(const char* type) {
    dispatchEvent(GameEvent(type));
}

void HUD::playList() {
    c.pauseButtonListMC->play();
}

void HUD::onPauseToggleClick() {
    sounds::PlaySnd("click2");
    playList();
}

void HUD::onResetClick() {
    sounds::PlaySnd("click2");
    dispatchEvent(rt::TreeEvent(kResetLevelEvent, true));
    playList();
}

void HUD::onLevelClick() {
    sounds::PlaySnd("click2");
    // Cleared before sending, so a second press sends no second INTRO_1_FINISHED.
    if (GameLogic::ON_TRAINING) {
        GameLogic::ON_TRAINING = false;
        send(GameEvent::INTRO_1_FINISHED);
    }
    send(GameLogic::inStory() ? GameEvent::START_LEVEL_28 : GameEvent::SHOW_LEVEL_SCREEN_DLC);
    send(GameEvent::CLOSE_SCREEN);
    playList();
}

void HUD::onMenuClick() {
    sounds::PlaySnd("click2");
    musicEnv::fadeTo("level20", 0.7);
    send(GameEvent::SHOW_START_SCREEN);
    playList();
}
