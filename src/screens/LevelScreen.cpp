/*
 * Drives a map whose buttons are built from the story table plus two shops. Callers hide
 * everything and then show the entries that are open, while pressLevel decides what a tap leads
 * to: a cutscene, a shop, a refusal or a mission. Accepted taps go through start, which sets
 * pending_, fades out and sends the requests after a delay. While pending_ is set the tap handlers
 * return at once, so only one departure can be under way.
 */
#include "screens/LevelScreen.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/StoryTable.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/OnClick.h"
#include "runtime/display/TextLabel.h"
#include "runtime/tween/Tweener.h"
#include "screens/ScreenKit.h"

#include <algorithm>

RT_REGISTER_CLASS(LevelScreen, "LevelScreen");
RT_DECLARE_CHILDREN("LevelScreenArt", LevelScreen::View);

namespace {
constexpr int kShops[] = {25, 26};

// Tells whether n has a button, which must hold before levelButton is called with it.
bool hasButton(int n) {
    const auto& e = LevelScreen::entries();
    return std::find(e.begin(), e.end(), n) != e.end();
}

bool saved(const std::string& key) {
    return GameStores::get(Keys::weapon(key)).value_or(false);
}
} // namespace

LevelScreen::LevelScreen(const rt::SymbolDef* symbol) : Screen(symbol, "LevelScreenArt", c) {}

const std::vector<int>& LevelScreen::entries() {
    // A button for each story mission, by class number, then the shops.
    static const std::vector<int> e = [] {
        std::vector<int> out;
        for (const StoryRow& r : StoryTable::rows())
            if (r.story) out.push_back(r.level);
        // Only the missions are sorted. The shops are appended afterwards, so 25 and 26 take the
        // last two places whatever the mission numbers are.
        std::sort(out.begin(), out.end());
        out.insert(out.end(), std::begin(kShops), std::end(kShops));
        return out;
    }();
    return e;
}

// Must follow the order of entries(), because levelButton uses a position in that list as the
// index into levelButtons.
std::vector<std::string> LevelScreen::View::names() {
    std::vector<std::string> out;
    for (int n : entries())
        out.push_back("level_" + std::to_string(n));
    return out;
}

rt::Clip& LevelScreen::levelButton(int n) const {
    const auto& e = entries();
    return *c.levelButtons[static_cast<size_t>(std::find(e.begin(), e.end(), n) - e.begin())];
}

void LevelScreen::onBuilt() {
    rt::Owner me(*this);
    for (int n : entries()) {
        levelButton(n).stop();
        rt::onClick(levelButton(n), me, [this, n] { pressLevel(n); });
    }
    for (rt::Clip* b :
         {c.raceButton.get(), c.casinoButton.get(), c.backButton.get(), c.componentWarning.get()})
        b->stop();
    c.freeCashExclamImg->setVisible(false);
    rt::onClick(*c.raceButton, me, [this] { onRace(); });
    rt::onClick(*c.casinoButton, me, [this] { onCasino(); });
    rt::onClick(*c.backButton, me, [this] { onBack(); });
    rt::onClick(*c.MenuBut, me, [this] { onMenu(); });
    rt::onClick(*c.freeCashB, me, [this] { onFreeCash(); });

    updateMoneyTxt();
    ScreenKit::send(*this, GameEvent::CACHE_APPLOVIN_VIDEO);
}

void LevelScreen::hideAllLevels() {
    for (const auto& b : c.levelButtons)
        b->setVisible(false);
    c.raceButton->setVisible(false);
    c.casinoButton->setVisible(false);
}

void LevelScreen::showLevelRace() {
    c.raceButton->setVisible(true);
}

void LevelScreen::showLevelCasino() {
    c.casinoButton->setVisible(true);
}

void LevelScreen::showLevel(int n) {
    if (hasButton(n)) levelButton(n).setVisible(true);
}

void LevelScreen::updateMoneyTxt() {
    c.moneyTxt->setText(std::to_string(GameLogic::_money) + "$");
}

// A tier counts only when it is both bought and equipped. A missing key reads as false, so an
// empty save holds no tier.
bool LevelScreen::scopeTierHeld(int tier) {
    const std::string t = std::to_string(tier);
    return saved("_scope" + t + "Equip") && saved("_scope" + t + "Buy");
}

bool LevelScreen::damageTierHeld(int tier) {
    const std::string t = std::to_string(tier);
    return saved("_damage" + t + "Equip") && saved("_damage" + t + "Buy");
}

// Checks run from the most general lack to the most specific, and the first one that fails picks
// the warning frame. Take a mission that needs scope 2 and damage 3. With scope 1 and damage 2
// fitted, both kinds are present, but no damage tier from 3 to 4 is held, so the result is 3. With
// damage 3 fitted, the scope check fails next and gives kBetterScope.
int LevelScreen::equipmentRefusal(int level) {
    const StoryRow* row = StoryTable::row(level);
    if (!row || !row->gear.scope) return 0; // not a gated mission
    // Higher tiers satisfy a lower need: the search runs from the needed tier up to 4.
    auto anyFrom = [](bool (*held)(int), int from) {
        for (int t = from; t <= 4; ++t)
            if (held(t)) return true;
        return false;
    };
    if (!anyFrom(scopeTierHeld, 1) || !anyFrom(damageTierHeld, 1)) return kNothingFitted;
    if (row->gear.damage > 1 && !anyFrom(damageTierHeld, row->gear.damage)) return row->gear.damage;
    if (row->gear.scope > 1 && !anyFrom(scopeTierHeld, row->gear.scope)) return kBetterScope;
    return 0;
}

void LevelScreen::pressAnim(rt::Clip& button) {
    // A clip with a single frame has no press animation to play, so it is left alone.
    if (button.totalFrames() > 1) button.gotoAndPlay(2);
}

void LevelScreen::start(rt::Clip& button, std::function<void()> afterDelay) {
    // Set before the delay begins, so taps during the fade cannot start a second departure.
    pending_ = true;
    pressAnim(button);
    fadeToBlack();
    rt::Tweener::delayedCall(rt::Owner(*this), kStartDelay, std::move(afterDelay));
}

void LevelScreen::missionStart(int n, rt::Clip& button) {
    ScreenKit::sound("click1");
    ScreenKit::stopMusic();
    start(button, [this, n] {
        ScreenKit::send(*this, GameEvent::SHOW_TITLE_SCREEN);
        ScreenKit::send(*this, GameEvent::HIDE_START_SCREEN);
        ScreenKit::send(*this, GameEvent::Family::StartLevel, n);
        ScreenKit::send(*this, GameEvent::CLOSE_LEVEL_SCREEN);
    });
}

// Missions 13 and 18 and the two shops are picked out by number first, so the equipment check
// applies only to the other entries.
void LevelScreen::pressLevel(int n) {
    if (pending_ || !hasButton(n)) return;
    rt::Clip& button = levelButton(n);
    // The mission itself is not requested here: IntroScreen sends START_LEVEL_13, with the title
    // screen, when cutscene 2 ends. Mission 18 works the same way through cutscene 3.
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
        // The shop's music starts inside the delayed step, after the fade has had its time, and
        // not at the tap.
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
        // A refusal leaves pending_ unset, so the map stays open and the player can tap another
        // entry.
        pressAnim(button);
        refuse(refusal);
    } else {
        missionStart(n, button);
    }
}

void LevelScreen::refuse(int frame) {
    ScreenKit::sound("buyErr");
    ScreenKit::slideWarning(*c.componentWarning, frame, kWarningShownY, kWarningHiddenY);
}

void LevelScreen::onRace() {
    if (pending_) return;
    ScreenKit::sound("click1");
    start(*c.raceButton, [this] {
        ScreenKit::music("race", 1);
        ScreenKit::send(*this, GameEvent::SHOW_RACE_SCREEN);
        ScreenKit::send(*this, GameEvent::CLOSE_LEVEL_SCREEN);
    });
}

void LevelScreen::onCasino() {
    if (pending_) return;
    ScreenKit::sound("click1");
    start(*c.casinoButton, [this] {
        ScreenKit::music("casino", 0.5);
        ScreenKit::send(*this, GameEvent::SHOW_CASINO_SCREEN);
        ScreenKit::send(*this, GameEvent::CLOSE_LEVEL_SCREEN);
    });
}

void LevelScreen::onBack() {
    if (pending_) return;
    ScreenKit::sound("click1");
    start(*c.backButton, [this] {
        ScreenKit::send(*this, GameEvent::START_LEVEL_28);
        ScreenKit::send(*this, GameEvent::CLOSE_LEVEL_SCREEN);
    });
}

// Leaves at once, without the fade or delay of start, so pending_ is only read here and not set.
void LevelScreen::onMenu() {
    if (pending_) return;
    ScreenKit::sound("click2");
    ScreenKit::music("level20", 0.7);
    ScreenKit::send(*this, GameEvent::SHOW_START_SCREEN);
    ScreenKit::send(*this, GameEvent::CLOSE_LEVEL_SCREEN);
}

// Sends no close request for the map, since the cash panel opens over it.
void LevelScreen::onFreeCash() {
    if (pending_) return;
    ScreenKit::sound("click1");
    ScreenKit::send(*this, GameEvent::SHOW_CASH_SCREEN);
}
