/*
 * Runs the chapter map, where mission n sits at index n - kFirstLevel in the button row. Callers
 * hide the missions and then show the open ones, and hiding also refreshes the medals. A mission
 * tap sets pending_, fades out and sends its requests after kStartDelay. The medal icons and their
 * description panel take turns: opening a description hides all the icons, and closing it brings
 * them back.
 */
#include "screens/LevelScreenDLC.h"

#include "events/GameEvent.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/OnClick.h"
#include "runtime/tween/Tweener.h"
#include "screens/ScreenKit.h"
#include "services/ach.h"

#include <string>

RT_REGISTER_CLASS(LevelScreenDLC, "LevelScreenDLC");
RT_DECLARE_CHILDREN("LevelScreenDLCArt", LevelScreenDLC::View);

namespace {
// An id that is absent from the table counts as not earned, and find avoids adding an entry for
// it.
bool earned(const char* id) {
    const auto it = ach::db.find(id);
    return it != ach::db.end() && it->second.active;
}
} // namespace

LevelScreenDLC::LevelScreenDLC(const rt::SymbolDef* symbol) : Screen(symbol, "LevelScreenDLCArt", c) {}

void LevelScreenDLC::onBuilt() {
    const rt::Owner me(*this);
    for (int i = 0; i < kLevels; ++i) {
        const int n = kFirstLevel + i;
        rt::Clip& b = *c.levelButtons[i];
        b.stop();
        rt::onClick(b, me, [this, n] { pressLevel(n); });
    }
    rt::onClick(*c.homeButton, me, [this] { onHome(); });
    c.hTalkingMC->stop();
    for (int k = 1; k <= 3; ++k) {
        rt::Clip& icon = *c.achCop[k - 1];
        icon.stop();
        rt::onClick(icon, me, [this, k] { openAch(k); });
    }
    c.achCopPan->stop();
    c.achCopBack->setVisible(false);
    rt::onClick(*c.achCopBack, me, [this] { closeAch(); });
}

void LevelScreenDLC::hideAllLevels() {
    for (const auto& b : c.levelButtons)
        b->setVisible(false);
    c.homeButton->setVisible(false);
    checkAch();
}

void LevelScreenDLC::showLevel(int n) {
    // Mission 30 gives index 0 and 34 gives 4. Numbers outside that range fail the test below and
    // change nothing.
    const int i = n - kFirstLevel;
    if (i >= 0 && i < kLevels) c.levelButtons[i]->setVisible(true);
}

void LevelScreenDLC::checkAch() {
    for (size_t k = 0; k < c.achCop.size(); ++k)
        c.achCop[k]->gotoAndStop(earned(kAch[k]) ? kEarned : 1);
}

void LevelScreenDLC::showTalk(int frame) {
    c.hTalkingMC->gotoAndStop(frame);
}

void LevelScreenDLC::showHomeButton() {
    c.homeButton->setVisible(true);
}

void LevelScreenDLC::pressLevel(int n) {
    const int i = n - kFirstLevel;
    if (pending_ || i < 0 || i >= kLevels) return;
    // Blocks further mission taps and the home button until the delayed requests are sent.
    pending_ = true;
    ScreenKit::sound("click1");
    ScreenKit::stopMusic();
    if (rt::Clip& b = *c.levelButtons[i]; b.totalFrames() > 1) b.gotoAndPlay(2);
    fadeToBlack();
    // The mission number is captured by value, because the call runs after this method has
    // returned.
    rt::Tweener::delayedCall(rt::Owner(*this), kStartDelay, [this, n] {
        ScreenKit::send(*this, GameEvent::SHOW_TITLE_SCREEN);
        ScreenKit::send(*this, GameEvent::HIDE_START_SCREEN);
        ScreenKit::send(*this, GameEvent::Family::StartLevel, n);
        ScreenKit::send(*this, GameEvent::CLOSE_LEVEL_SCREEN_DLC);
    });
}

void LevelScreenDLC::onHome() {
    if (pending_) return;
    ScreenKit::sound("click2");
    ScreenKit::music("level20", 0.7);
    ScreenKit::send(*this, GameEvent::SHOW_START_SCREEN);
    ScreenKit::send(*this, GameEvent::CLOSE_LEVEL_SCREEN_DLC);
}

void LevelScreenDLC::openAch(int k) {
    for (const auto& icon : c.achCop)
        icon->setVisible(false);
    c.achCopBack->setVisible(true);
    // Frame 1 is the panel's resting state, to which closeAch returns, so descriptions start one
    // frame later: icon 3 opens frame 4.
    c.achCopPan->gotoAndStop(k + 1);
}

void LevelScreenDLC::closeAch() {
    c.achCopBack->setVisible(false);
    for (const auto& icon : c.achCop)
        icon->setVisible(true);
    c.achCopPan->gotoAndStop(1);
}
