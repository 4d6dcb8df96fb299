#include "game/HUD.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/core/Log.h"
#include "services/musicEnv.h"
#include "services/sounds.h"

HUD::HUD(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    // The HUD itself takes no presses; its buttons do, and the level beneath gets the rest.
    mouseEnabled = false;
}

void HUD::onAddedToStage() {
    rt::Clip::onAddedToStage();
    if (!built_) build();
}

void HUD::build() {
    built_ = true;
    art = rt::ArtLibrary::current().create("HUDArt");
    if (!art) {
        rt::Log::warn("HUD: no art HUDArt; the HUD has no buttons");
        return;
    }
    addChild(art);
    pauseButtonListMC = art->child<rt::Clip>("pauseButtonListMC");
    if (!pauseButtonListMC) {
        rt::Log::warn("HUD: HUDArt has no pauseButtonListMC");
        return;
    }
    // Pointers into our own art: the art lives as long as the HUD and is never replaced.
    pauseButton = pauseButtonListMC->find("pauseButton");
    resetButton = pauseButtonListMC->find("resetButton");
    mainMenuButton = pauseButtonListMC->find("mainMenuButton");
    levelButton = pauseButtonListMC->find("levelButton");
    const std::pair<rt::DisplayNode*, void (HUD::*)()> wiring[] = {
        {pauseButton, &HUD::onPauseToggleClick},
        {resetButton, &HUD::onResetClick},
        {mainMenuButton, &HUD::onLevelClick},
        {levelButton, &HUD::onMenuClick},
    };
    for (auto [button, handler] : wiring) {
        if (!button) {
            rt::Log::warn("HUD: a button of pauseButtonListMC is missing");
            continue;
        }
        button->buttonMode = true;
        button->addEventListener(
            rt::ev::Click, [this, handler](rt::TreeEvent&) { (this->*handler)(); }, rt::Owner(*this));
    }
}

void HUD::send(const char* type) {
    dispatchEvent(GameEvent(type));
}

void HUD::playList() {
    if (pauseButtonListMC) pauseButtonListMC->play();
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
