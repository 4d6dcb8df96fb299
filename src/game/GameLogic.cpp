#include "game/GameLogic.h"

#include "events/GameEvent.h"
#include "game/GameStores.h"
#include "game/HUD.h"
#include "game/HUDRace.h"
#include "game/PhysicsGame.h"
#include "runtime/core/Log.h"

namespace {
constexpr const char* kSave = "savegame";
constexpr const char* kSaveDLC = "savegameDLC";
} // namespace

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
    _money = 400;
    IN_GAME = true;
    IN_DLC = false;
    ON_TRAINING = false;
}

void GameLogic::attachChildren() {
    // Re-adding an attached child moves it to the top, so the order always ends level host, HUD, race HUD.
    addChild(physicsGame);
    addChild(hud);
    addChild(hudRace);
}

void GameLogic::startNewGame() {
    GameStores::put(kSave, "_scope1Buy", true);
    GameStores::put(kSave, "_recoil1Buy", true);
    GameStores::put(kSave, "_damage1Buy", true);
    GameStores::flush(kSave);
    attachChildren();
    physicsGame->_levelPassed = 0;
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
    if (const auto money = GameStores::getInt(kSave, "_money")) {
        _money = *money;
    } else {
        _money = 400;
        GameStores::put(kSave, "_money", 400);
        GameStores::flush(kSave);
    }
    _levelPassed = GameStores::getInt(kSave, "_levelPassed").value_or(0);
    _personBuy = GameStores::getInt(kSave, "_personBuy").value_or(0);
    physicsGame->checkWeapon();
    physicsGame->_levelPassed = _levelPassed;
    physicsGame->_personBuy = _personBuy;
    ON_TRAINING = false;
    loadNewLevel(true);
}

void GameLogic::continueGameDLC() {
    attachChildren();
    _levelPassedDLC = GameStores::getInt(kSaveDLC, "_levelPassedDLC").value_or(0);
}

void GameLogic::loadNewLevel(bool START) {
    physicsGame->_levelPassed = _levelPassed;
    physicsGame->_personBuy = _personBuy;
    physicsGame->loadLevel(_level, START);
}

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
