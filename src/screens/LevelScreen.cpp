#include "screens/LevelScreen.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/StoryTable.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/TextLabel.h"
#include "runtime/tween/Tweener.h"
#include "screens/ScreenKit.h"

RT_REGISTER_CLASS(LevelScreen, "LevelScreen");
RT_REQUIRE_SYMBOL("LevelScreenArt");

namespace {
constexpr const char* kName = "LevelScreen";

bool hasButton(int n) {
    return (n >= 1 && n <= 20) || n == 25 || n == 26;
}

bool saved(const std::string& key) {
    return GameStores::get(Keys::weapon(key)).value_or(false);
}
} // namespace

LevelScreen::LevelScreen(const rt::SymbolDef* symbol) : Screen(symbol) {}

void LevelScreen::onAddedToStage() {
    rt::Clip::onAddedToStage();
    if (!built_) build();
}

void LevelScreen::build() {
    built_ = true;
    view = ScreenKit::buildView(*this, "LevelScreenArt");
    rt::Owner me(*this);
    for (int n = 1; n <= 26; ++n) {
        if (!hasButton(n)) continue;
        auto* b = ScreenKit::clip(view.get(), "level_" + std::to_string(n), kName);
        levelButtons[n] = b;
        if (b) b->stop();
        ScreenKit::onTap(b, me, [this, n] { pressLevel(n); });
    }
    raceButton = ScreenKit::clip(view.get(), "raceButton", kName);
    casinoButton = ScreenKit::clip(view.get(), "casinoButton", kName);
    backButton = ScreenKit::clip(view.get(), "backButton", kName);
    MenuBut = ScreenKit::node(view.get(), "MenuBut", kName);
    freeCashB = ScreenKit::node(view.get(), "freeCashB", kName);
    moneyTxt = dynamic_cast<rt::TextLabel*>(ScreenKit::node(view.get(), "moneyTxt", kName));
    componentWarning = ScreenKit::clip(view.get(), "componentWarning", kName);
    freeCashExclamImg = ScreenKit::node(view.get(), "freeCashExclamImg", kName);
    for (auto* c : {raceButton, casinoButton, backButton, componentWarning})
        if (c) c->stop();
    if (freeCashExclamImg) freeCashExclamImg->setVisible(false);
    ScreenKit::onTap(raceButton, me, [this] { onRace(); });
    ScreenKit::onTap(casinoButton, me, [this] { onCasino(); });
    ScreenKit::onTap(backButton, me, [this] { onBack(); });
    ScreenKit::onTap(MenuBut, me, [this] { onMenu(); });
    ScreenKit::onTap(freeCashB, me, [this] { onFreeCash(); });

    updateMoneyTxt();
    ScreenKit::send(*this, GameEvent::CACHE_APPLOVIN_VIDEO);
}

void LevelScreen::hideAllLevels() {
    for (auto* b : levelButtons)
        if (b) b->setVisible(false);
    if (raceButton) raceButton->setVisible(false);
    if (casinoButton) casinoButton->setVisible(false);
}

void LevelScreen::showLevelRace() {
    if (raceButton) raceButton->setVisible(true);
}

void LevelScreen::showLevelCasino() {
    if (casinoButton) casinoButton->setVisible(true);
}

void LevelScreen::showLevel(int n) {
    if (hasButton(n) && levelButtons[n]) levelButtons[n]->setVisible(true);
}

void LevelScreen::clearBlackScreen() {
    ScreenKit::removeBlackFade(*this, blackScreen);
}

void LevelScreen::updateMoneyTxt() {
    if (moneyTxt) moneyTxt->setText(std::to_string(GameLogic::_money) + "$");
}

bool LevelScreen::scopeTierHeld(int tier) {
    const std::string t = std::to_string(tier);
    return saved("_scope" + t + "Equip") && saved("_scope" + t + "Buy");
}

bool LevelScreen::damageTierHeld(int tier) {
    const std::string t = std::to_string(tier);
    return saved("_damage" + t + "Equip") && saved("_damage" + t + "Buy");
}

int LevelScreen::equipmentRefusal(int level) {
    const StoryRow* row = StoryTable::row(level);
    if (!row || !row->gear.scope) return 0; // not a gated mission
    auto anyFrom = [](bool (*held)(int), int from) {
        for (int t = from; t <= 4; ++t)
            if (held(t)) return true;
        return false;
    };
    // The warning's frames: 5 nothing fitted, 1 a better scope, 2 to 4 the damage tier missing.
    if (!anyFrom(scopeTierHeld, 1) || !anyFrom(damageTierHeld, 1)) return 5;
    if (row->gear.damage > 1 && !anyFrom(damageTierHeld, row->gear.damage)) return row->gear.damage;
    if (row->gear.scope > 1 && !anyFrom(scopeTierHeld, row->gear.scope)) return 1;
    return 0;
}

void LevelScreen::pressAnim(rt::Clip* button) {
    if (button && button->totalFrames() > 1) button->gotoAndPlay(2);
}

void LevelScreen::start(rt::Clip* button, std::function<void()> afterDelay) {
    pending_ = true;
    pressAnim(button);
    blackScreen = ScreenKit::addBlackFade(*this);
    rt::Tweener::delayedCall(rt::Owner(*this), kStartDelay, std::move(afterDelay));
}

void LevelScreen::missionStart(int n, rt::Clip* button) {
    ScreenKit::sound("click1");
    ScreenKit::stopMusic();
    start(button, [this, n] {
        ScreenKit::send(*this, GameEvent::SHOW_TITLE_SCREEN);
        ScreenKit::send(*this, GameEvent::HIDE_START_SCREEN);
        ScreenKit::send(*this, GameEvent::Family::StartLevel, n);
        ScreenKit::send(*this, GameEvent::CLOSE_LEVEL_SCREEN);
    });
}

void LevelScreen::pressLevel(int n) {
    if (pending_ || !hasButton(n)) return;
    rt::Clip* button = levelButtons[n];
    if (n == 13) {
        ScreenKit::sound("click1");
        start(button, [this] {
            ScreenKit::music("level6", 0.7);
            ScreenKit::send(*this, GameEvent::SHOW_INTRO_2);
            ScreenKit::send(*this, GameEvent::HIDE_START_SCREEN);
            ScreenKit::send(*this, GameEvent::CLOSE_LEVEL_SCREEN);
        });
    } else if (n == 18) {
        ScreenKit::sound("click1");
        ScreenKit::stopMusic();
        start(button, [this] {
            ScreenKit::music("level10", 0.7);
            ScreenKit::send(*this, GameEvent::SHOW_INTRO_3);
            ScreenKit::send(*this, GameEvent::HIDE_START_SCREEN);
            ScreenKit::send(*this, GameEvent::CLOSE_LEVEL_SCREEN);
        });
    } else if (n == 25 || n == 26) {
        ScreenKit::sound("click1");
        ScreenKit::stopMusic();
        start(button, [this, n] {
            if (n == 25)
                ScreenKit::music("information", 1.3);
            else
                ScreenKit::music("weapon", 0.7);
            ScreenKit::send(*this, GameEvent::HIDE_START_SCREEN);
            ScreenKit::send(*this, GameEvent::Family::StartLevel, n);
            ScreenKit::send(*this, GameEvent::CLOSE_LEVEL_SCREEN);
        });
    } else if (const int refusal = equipmentRefusal(n); refusal != 0) {
        pressAnim(button);
        refuse(refusal);
    } else {
        missionStart(n, button);
    }
}

void LevelScreen::refuse(int frame) {
    ScreenKit::sound("buyErr");
    if (componentWarning) ScreenKit::slideWarning(*componentWarning, frame, kWarningShownY, kWarningHiddenY);
}

void LevelScreen::onRace() {
    if (pending_) return;
    ScreenKit::sound("click1");
    start(raceButton, [this] {
        ScreenKit::music("race", 1);
        ScreenKit::send(*this, GameEvent::SHOW_RACE_SCREEN);
        ScreenKit::send(*this, GameEvent::CLOSE_LEVEL_SCREEN);
    });
}

void LevelScreen::onCasino() {
    if (pending_) return;
    ScreenKit::sound("click1");
    start(casinoButton, [this] {
        ScreenKit::music("casino", 0.5);
        ScreenKit::send(*this, GameEvent::SHOW_CASINO_SCREEN);
        ScreenKit::send(*this, GameEvent::CLOSE_LEVEL_SCREEN);
    });
}

void LevelScreen::onBack() {
    if (pending_) return;
    ScreenKit::sound("click1");
    start(backButton, [this] {
        ScreenKit::send(*this, GameEvent::START_LEVEL_28);
        ScreenKit::send(*this, GameEvent::CLOSE_LEVEL_SCREEN);
    });
}

void LevelScreen::onMenu() {
    if (pending_) return;
    ScreenKit::sound("click2");
    ScreenKit::music("level20", 0.7);
    ScreenKit::send(*this, GameEvent::SHOW_START_SCREEN);
    ScreenKit::send(*this, GameEvent::CLOSE_LEVEL_SCREEN);
}

void LevelScreen::onFreeCash() {
    if (pending_) return;
    ScreenKit::sound("click1");
    ScreenKit::send(*this, GameEvent::SHOW_CASH_SCREEN);
}
