#include "game/PhysicsGame.h"

#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/StoryTable.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tweener.h"

namespace {

std::shared_ptr<rt::DisplayNode> makeFromArt(const std::string& name) {
    return rt::ArtLibrary::current().createIfKnown(name);
}
} // namespace

PhysicsGame::PhysicsGame(const rt::SymbolDef* symbol) : rt::Clip(symbol) {}

PhysicsGame::~PhysicsGame() = default;

PhysicsGame::LevelMaker& PhysicsGame::levelMaker() {
    static LevelMaker maker = makeFromArt;
    return maker;
}

void PhysicsGame::resetLevelMaker() {
    levelMaker() = makeFromArt;
}

void PhysicsGame::setGameParent(GameLogic& host) {
    gameParent_ = rt::Owner(host);
}

GameLogic* PhysicsGame::gameParent() const {
    return dynamic_cast<GameLogic*>(gameParent_.get());
}

int PhysicsGame::levelPassed() const {
    const GameLogic* g = gameParent();
    return g ? g->_levelPassed : 0;
}

void PhysicsGame::onAddedToStage() {
    rt::Clip::onAddedToStage();
    if (engineStarted_) return;
    // The physics engine and the keyboard are the stage's own; the first showing only marks the start.
    engineStarted_ = true;
    rt::Log::line("level", "level host on stage");
}

void PhysicsGame::unload() {
    if (!levelArt) return;
    // Keep the level alive through its own tear-down, even when the request came from inside it.
    const auto level = levelArt;
    const std::string name = heldClass_;
    levelArt.reset();
    heldClass_.clear();
    level->removeFromParent();
    cancelPendingCalls(*level);
    rt::Log::line("level", "unloaded " + name);
}

void PhysicsGame::cancelPendingCalls(rt::DisplayNode& level) {
    // Delayed calls, tweens and timers of an unloaded level would only act on a detached tree.
    rt::Tweener::cancelSubtree(level);
}

void PhysicsGame::clearLvl() {
    unload();
}

void PhysicsGame::loadLevel(int level, bool START) {
    unload();

    const std::string name = StoryTable::className(level);
    std::shared_ptr<rt::DisplayNode> node;
    try {
        node = levelMaker() ? levelMaker()(name) : nullptr;
    } catch (const std::exception& e) {
        rt::Log::warn("building " + name + " failed: " + e.what());
    }
    auto made = std::dynamic_pointer_cast<GameLevel>(node);
    if (!made) {
        rt::Log::warn(node ? name + " is not a level class: no level held"
                           : "no level class " + name + ": no level held");
        return;
    }

    made->scale = kPixelsPerMetre; // the physics scale; the level itself sits unscaled at the origin
    made->host_ = rt::Owner(*this);
    made->story_ = StoryTable::row(level);

    const unsigned sw = made->story_ ? made->story_->switches : StoryTable::None;
    if (sw & StoryTable::TitleWhenStart) made->SHOW_TITLE = START;
    if (sw & StoryTable::UpwardGravity) made->setGravity({0, -10});
    if (sw & StoryTable::CarChoice) {
        if (const auto* g = gameParent()) {
            if (g->CAR1_SEL)
                made->CAR1_SEL = true;
            else if (g->CAR2_SEL)
                made->CAR2_SEL = true;
            else if (g->CAR3_SEL)
                made->CAR3_SEL = true;
            else if (g->CAR4_SEL)
                made->CAR4_SEL = true;
        }
    }
    if (sw & StoryTable::CoinChoice) {
        if (const auto* g = gameParent()) {
            if (g->COIN1_SEL)
                made->COIN1_SEL = true;
            else if (g->COIN2_SEL)
                made->COIN2_SEL = true;
        }
    }
    if (sw & StoryTable::Dossiers) made->checkPerson(_personBuy);
    if (sw & StoryTable::TutorialOnNewGame) made->SHOW_TITLE = levelPassed() == 0;
    if ((sw & StoryTable::IntroHandOver) && INTRO1_FINISHED) {
        made->INTRO1_FINISHED = true;
        INTRO1_FINISHED = false;
    }

    levelArt = made;
    heldClass_ = name;
    rt::Log::line("level", "loaded " + name + (START ? " start" : ""));
    // The held level is the bottom child; layers a level moves into the host lie above it.
    addChildAt(made, 0);
}

void PhysicsGame::titleFinished(int p) {
    const StoryRow* started = StoryTable::startedByTitle(p);
    if (!started || !levelArt) return;
    // Start only the class the table names: a card that ends over another level starts nothing.
    if (const std::string cls = StoryTable::className(started->level); heldClass_ != cls) {
        if (p != 0)
            rt::Log::warn("title " + std::to_string(p) + " ended over " + heldClass_ + ", not " + cls);
        return;
    }
    const auto level = levelArt;
    level->startLevel();
}

void PhysicsGame::introFinished(int n) {
    if (n == 1) INTRO1_FINISHED = true;
}

void PhysicsGame::checkWeapon() {
    // A tier-one default is written only where nothing is stored: a damaged value is left alone.
    load([](const std::string& key) { return GameStores::get(Keys::weapon(key)); },
         [](const std::string& key, bool v) {
             if (!GameStores::has(Keys::weapon(key))) GameStores::put(Keys::weapon(key), v);
         });
    GameStores::flush(Store::Save);
}

void PhysicsGame::checkPersonBuy() {
    if (auto* g = gameParent()) g->_personBuy = _personBuy;
}

void PhysicsGame::pauseGame() {
    if (levelArt) levelArt->paused = true;
}

void PhysicsGame::resumeGame() {
    if (levelArt) levelArt->paused = false;
}
