#include "screens/LevelScreenDLC.h"

#include "events/GameEvent.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/tween/Tweener.h"
#include "screens/ScreenKit.h"
#include "services/ach.h"

#include <string>

RT_REGISTER_CLASS(LevelScreenDLC, "LevelScreenDLC");

namespace {
constexpr const char* kName = "LevelScreenDLC";

bool earned(const char* id) {
    const auto it = ach::db.find(id);
    return it != ach::db.end() && it->second.active;
}
} // namespace

LevelScreenDLC::LevelScreenDLC(const rt::SymbolDef* symbol) : Screen(symbol) {}

void LevelScreenDLC::onAddedToStage() {
    rt::Clip::onAddedToStage();
    // Main calls the map's operations right after adding it: its children must exist by then.
    if (!built_) build();
}

void LevelScreenDLC::build() {
    built_ = true;
    view = ScreenKit::buildView(*this, "LevelScreenDLCArt");
    const rt::Owner me(*this);
    for (int i = 0; i < kLevels; ++i) {
        const int n = kFirstLevel + i;
        auto* b = ScreenKit::node(view.get(), "lev" + std::to_string(n), kName);
        levelButtons[i] = b;
        if (auto* c = dynamic_cast<rt::Clip*>(b)) c->stop();
        ScreenKit::onTap(b, me, [this, n] { pressLevel(n); });
    }
    homeButton = ScreenKit::node(view.get(), "levelButtonHome", kName);
    ScreenKit::onTap(homeButton, me, [this] { onHome(); });
    hTalkingMC = ScreenKit::clip(view.get(), "policeTaskTalkingMC", kName);
    if (hTalkingMC) hTalkingMC->stop();
    for (int k = 1; k <= 3; ++k) {
        auto* icon = ScreenKit::clip(view.get(), "achCop" + std::to_string(k), kName);
        achCop[k - 1] = icon;
        if (icon) icon->stop();
        ScreenKit::onTap(icon, me, [this, k] { openAch(k); });
    }
    achCopPan = ScreenKit::clip(view.get(), "achCopPan", kName);
    if (achCopPan) achCopPan->stop();
    achCopBack = ScreenKit::node(view.get(), "achCopBack", kName);
    if (achCopBack) achCopBack->setVisible(false);
    ScreenKit::onTap(achCopBack, me, [this] { closeAch(); });
}

void LevelScreenDLC::hideAllLevels() {
    for (auto* b : levelButtons)
        if (b) b->setVisible(false);
    if (homeButton) homeButton->setVisible(false);
    checkAch();
}

void LevelScreenDLC::showLevel(int n) {
    const int i = n - kFirstLevel;
    if (i >= 0 && i < kLevels && levelButtons[i]) levelButtons[i]->setVisible(true);
}

void LevelScreenDLC::checkAch() {
    for (size_t k = 0; k < achCop.size(); ++k)
        ScreenKit::gotoFrame(achCop[k], earned(kAch[k]) ? 2 : 1);
}

void LevelScreenDLC::clearBlackScreen() {
    ScreenKit::removeBlackFade(*this, blackScreen);
}

void LevelScreenDLC::showTalk(int frame) {
    ScreenKit::gotoFrame(hTalkingMC, frame);
}

void LevelScreenDLC::showHomeButton() {
    if (homeButton) homeButton->setVisible(true);
}

void LevelScreenDLC::pressLevel(int n) {
    const int i = n - kFirstLevel;
    if (pending_ || i < 0 || i >= kLevels) return;
    pending_ = true;
    ScreenKit::sound("click1");
    ScreenKit::stopMusic();
    if (auto* c = dynamic_cast<rt::Clip*>(levelButtons[i]); c && c->totalFrames() > 1) c->gotoAndPlay(2);
    blackScreen = ScreenKit::addBlackFade(*this);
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
    for (auto* icon : achCop)
        if (icon) icon->setVisible(false);
    if (achCopBack) achCopBack->setVisible(true);
    ScreenKit::gotoFrame(achCopPan, k + 1);
}

void LevelScreenDLC::closeAch() {
    if (achCopBack) achCopBack->setVisible(false);
    for (auto* icon : achCop)
        if (icon) icon->setVisible(true);
    ScreenKit::gotoFrame(achCopPan, 1);
}
