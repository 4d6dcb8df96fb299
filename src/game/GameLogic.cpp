/*
 * Starts, continues and restarts a game, passing level, title and pause calls on to the level
 * host, which it holds together with the two HUD layers. The two story starts attach the layers,
 * set the state up and then load a level through loadNewLevel(); the DLC ones load none
 * themselves. Money, play mode and the training flag are static and so outlast any one instance.
 */
#include "game/GameLogic.h"

#include "events/GameEvent.h"
#include "game/GameStores.h"
#include "game/HUD.h"
#include "game/HUDRace.h"
#include "game/PhysicsGame.h"
#include "runtime/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <limits>

GameLogic::GameLogic(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    physicsGame = std::make_shared<PhysicsGame>();
    physicsGame->setGameParent(*this);
    hud = std::make_shared<HUD>();
    hudRace = std::make_shared<HUDRace>();
    hudRace->setVisible(false);
    hud->addEventListener(
        kResetLevelEvent, [this](rt::TreeEvent&) { resetLevel(); }, rt::Owner(*this));
}

GameLogic::~GameLogic() = default;

void GameLogic::resetStatics() {
    _money = kStartMoney;
    mode = PlayMode::Story;
    ON_TRAINING = false;
}

int32_t GameLogic::sumMoney(int64_t money, int64_t delta) {
    using Limits = std::numeric_limits<int32_t>;
    int64_t sum = 0;
    // Overflow needs both operands to have the same sign, so the sign of delta tells which end to
    // hold the sum at. The clamp below then narrows it: 2147483647 + 1 fits 64 bits and comes back
    // as 2147483647.
    if (__builtin_add_overflow(money, delta, &sum))
        sum = delta > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return static_cast<int32_t>(std::clamp<int64_t>(sum, Limits::min(), Limits::max()));
}

void GameLogic::attachChildren() {
    // Re-adding an attached child moves it to the top, so the order always ends level host, HUD, race HUD.
    addChild(physicsGame);
    addChild(hud);
    addChild(hudRace);
}

void GameLogic::startNewGame() {
    for (const char* key : {"_scope1Buy", "_recoil1Buy", "_damage1Buy"})
        GameStores::put(Keys::weapon(key), true);
    GameStores::flush(Store::Save);
    attachChildren();
    physicsGame->_personBuy = 0;
    physicsGame->CHECKPOINT_LEV_20 = false;
    physicsGame->resetToDefaults();
    _level = 27;
    ON_TRAINING = true;
    loadNewLevel(true);
}

void GameLogic::startDLC() {
    attachChildren();
}

void GameLogic::continueGame() {
    attachChildren();
    _level = 28;
    // An empty result means either a missing key or a value of the wrong type, such as a string;
    // has() below tells the two apart. A number out of range does come back, already held within 0
    // to 2147483647.
    if (const auto money = GameStores::get(Keys::money)) {
        _money = static_cast<int32_t>(*money); // the key's range is the money's
    } else {
        _money = kStartMoney;
        // Only a missing key is written: a damaged one stays for the player's next change to replace.
        if (!GameStores::has(Keys::money)) {
            GameStores::put(Keys::money, kStartMoney);
            GameStores::flush(Store::Save);
        }
    }
    _levelPassed = GameStores::get(Keys::levelPassed).value_or(0);
    _personBuy = GameStores::get(Keys::personBuy).value_or(0);
    physicsGame->checkWeapon();
    physicsGame->_personBuy = _personBuy;
    ON_TRAINING = false;
    loadNewLevel(true);
}

// Reads the chapter progress only; picking and loading a level is left to the caller.
void GameLogic::continueGameDLC() {
    attachChildren();
    _levelPassedDLC = GameStores::get(Keys::levelPassedDLC).value_or(0);
}

void GameLogic::loadNewLevel(bool START) {
    // Handed over before the load, so the level host has the current count when it builds the
    // level.
    physicsGame->_personBuy = _personBuy;
    physicsGame->loadLevel(_level, START);
}

// Loads the held _level again with START false, marking it as a restart; the HUD's reset event
// ends here.
void GameLogic::resetLevel() {
    loadNewLevel(false);
}

void GameLogic::inMenu() {
    physicsGame->clearLvl();
}

void GameLogic::introFinished(int n) {
    physicsGame->introFinished(n);
}

void GameLogic::titleFinished(int p) {
    physicsGame->titleFinished(p);
}

void GameLogic::showHUD() {
    hud->setVisible(true);
}

void GameLogic::hideHUD() {
    hud->setVisible(false);
}

void GameLogic::showRaceHUD() {}

void GameLogic::hideRaceHUD() {
    hudRace->setVisible(false);
}

void GameLogic::pauseGame() {
    physicsGame->pauseGame();
}

void GameLogic::resumeGame() {
    physicsGame->resumeGame();
}
