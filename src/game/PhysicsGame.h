#pragma once
// The level host: holds at most one level, builds it by number with the switches it reads at set-up,
// unloads it, starts a level that waits for its title card, and keeps what levels share across loads.
#include "game/WeaponFlags.h"
#include "runtime/display/Clip.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

class GameLevel;
class GameLogic;

class PhysicsGame : public rt::Clip, public WeaponFlags {
  public:
    explicit PhysicsGame(const rt::SymbolDef* symbol = nullptr);
    ~PhysicsGame() override;

    std::shared_ptr<GameLevel> levelArt; // the level held, or none
    int _personBuy = 0;
    bool INTRO1_FINISHED = false;
    bool CHECKPOINT_LEV_20 = false;
    nlohmann::json scopeArray = nlohmann::json::array(); // the weapon shop's item table

    void setGameParent(GameLogic& host);
    // Null once the game host is gone.
    GameLogic* gameParent() const;
    // The story progress: the game host's `_levelPassed`, held there alone; 0 without a game host.
    int levelPassed() const;

    void loadLevel(int level, bool START);
    void clearLvl();
    void titleFinished(int p);
    void introFinished(int n);
    void checkWeapon();
    void checkPersonBuy();
    void pauseGame();
    void resumeGame();

    // The class name of the level held ("" when none).
    const std::string& heldClass() const { return heldClass_; }

    // How a level class is built from its name. The default asks the art library (a registered class or
    // a symbol); tests put small levels of their own here.
    using LevelMaker = std::function<std::shared_ptr<rt::DisplayNode>(const std::string& className)>;
    static LevelMaker& levelMaker();
    static void resetLevelMaker();

    static constexpr double kPixelsPerMetre = 30;

  protected:
    void onAddedToStage() override;

  private:
    void unload();
    void cancelPendingCalls(rt::DisplayNode& level);

    rt::Owner gameParent_;
    std::string heldClass_;
    bool engineStarted_ = false;
};
