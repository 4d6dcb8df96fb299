/*
 * Runs the main menu, where the buttons and the Enter key lead to a request or an outside link.
 * Starts that leave the menu go through startAfterFade, which sets pending_, fades out and sends
 * its requests after kStartDelay; further starts are refused meanwhile. Whether a story save
 * exists decides the face of the continue button and whether a new game must pass the warning
 * dialog first.
 */
#include "screens/StartScreen.h"

#include "events/GameEvent.h"
#include "game/GameStores.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/OnClick.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tweener.h"
#include "screens/ScreenKit.h"
#include "services/Marks.h"
#include "services/ach.h"

RT_REGISTER_CLASS(StartScreen, "StartScreen");
RT_DECLARE_CHILDREN("StartScreenArt", StartScreen::View);

namespace {
constexpr double kStartDelay = 1.0;
} // namespace

StartScreen::StartScreen(const rt::SymbolDef* symbol) : Screen(symbol, "StartScreenArt", c) {}

bool StartScreen::hasStorySave() {
    // The levelPassed key stands for the whole save: new game, continue and the continue button's
    // face all rest on this one test.
    return GameStores::has(Keys::levelPassed);
}

void StartScreen::onAddedToStage() {
    Screen::onAddedToStage();
    // The key is listened for on the stage rather than on a button, so onKey has to work out for
    // itself whether the menu is in front.
    if (auto* st = stage())
        st->addEventListener(
            rt::ev::KeyDown, [this](rt::TreeEvent& e) { onKey(e); }, rt::Owner(*this));
}

void StartScreen::onBuilt() {
    c.startButton->gotoAndStop(1);
    rt::Owner me(*this);
    rt::onClick(*c.startButton, me, [this] { onStart(); });
    rt::onClick(*c.continueButton, me, [this] { onContinue(); });
    rt::onClick(*c.creditsButton, me, [this] { onCredits(); });
    rt::onClick(*c.dlcButton, me, [this] { onDLC(); });
    rt::onClick(*c.faceButton, me, [] {
        ScreenKit::sound("click1");
        ScreenKit::openLink("socialPageUrl");
    });
    rt::onClick(*c.publisherButton, me, [] {
        ScreenKit::sound("click1");
        ScreenKit::openLink("otherGamesUrl");
    });
    checkButtons();
}

void StartScreen::checkButtons() {
    // Only the face changes here. The click handler stays attached either way, which is why
    // onContinue tests for the save again.
    c.continueButton->gotoAndStop(hasStorySave() ? 1 : kNoSave);
}

bool StartScreen::uncovered() const {
    const auto* p = parent();
    if (!p || !visible()) return false;
    const auto& kids = p->children();
    // Later children lie on top, so the walk goes from the last one down and stops at the first
    // that decides. With the menu, a dialog and achInfo in that order, achInfo is skipped and a
    // visible dialog gives false; if the dialog is hidden, the walk reaches the menu and gives
    // true.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (it->get() == this) return true;
        const std::string& n = (*it)->name();
        // The layers that always lie above the screens cover nothing of the menu.
        if (n == "borderScreen" || n == "achInfo") continue;
        if ((*it)->visible()) return false;
    }
    return true;
}

void StartScreen::onKey(rt::TreeEvent& e) {
    auto* k = dynamic_cast<rt::KeyEvent*>(&e);
    if (!k || k->keyCode() != 13) return;
    // A start already under way, or another screen over the menu: the key must not start a second game.
    if (pending_ || blackScreen || !uncovered()) return;
    onStart();
}

// The callers test pending_ themselves before coming here. The lambda keeps the pointer and not a
// copy of the text, so request must outlive the delay, as the GameEvent constants passed here do.
void StartScreen::startAfterFade(const char* request) {
    pending_ = true;
    ScreenKit::stopMusic();
    fadeToBlack();
    rt::Tweener::delayedCall(rt::Owner(*this), kStartDelay, [this, request] {
        ScreenKit::send(*this, request);
        ScreenKit::send(*this, GameEvent::HIDE_START_SCREEN);
    });
}

void StartScreen::onStart() {
    if (pending_) return;
    ScreenKit::sound("click1");
    // With a save present nothing starts yet and pending_ stays false, so the menu still answers
    // if the player declines. On yes, the warning screen erases the save and sends START_GAME
    // itself.
    if (hasStorySave()) {
        ScreenKit::send(*this, GameEvent::SHOW_WARNING_SCREEN);
        return;
    }
    c.startButton->gotoAndStop(kPressed);
    startAfterFade(GameEvent::START_GAME);
}

void StartScreen::onContinue() {
    if (pending_ || !hasStorySave()) return;
    c.continueButton->gotoAndStop(kContinuePressed);
    ScreenKit::sound("click1");
    startAfterFade(GameEvent::CONTINUE_GAME);
}

void StartScreen::onCredits() {
    ScreenKit::sound("click1");
    ScreenKit::send(*this, GameEvent::SHOW_INTRO_CREDITS);
}

// The conditions are tried in a fixed order and the first that fails picks the dialog: "mistake"
// not earned gives dialog 3, neither rating mark set gives dialog 2, and an existing chapter save
// gives dialog 1. A player who has earned it, has rateAppYes set and has no chapter save passes
// all three and starts the chapter directly.
void StartScreen::onDLC() {
    if (pending_) return;
    ScreenKit::sound("click1");
    const auto it = ach::db.find("mistake");
    if (it == ach::db.end() || !it->second.active) {
        ScreenKit::send(*this, GameEvent::SHOW_DLC_SCREEN_3);
        return;
    }
    if (!Marks::isSet(Marks::rateAppDLC) && !Marks::isSet(Marks::rateAppYes)) {
        ScreenKit::send(*this, GameEvent::SHOW_DLC_SCREEN_2);
        return;
    }
    if (GameStores::has(Keys::levelPassedDLC)) {
        ScreenKit::send(*this, GameEvent::SHOW_DLC_SCREEN_1);
        return;
    }
    ScreenKit::sound("click1");
    startAfterFade(GameEvent::START_GAME_DLC);
}
