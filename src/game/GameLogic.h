#pragma once
// The game host: the game being played (money, progress, dossiers, the next bet's choices) and its three
// layers, bottom to top: the level host, the mission HUD and the race HUD.
#include "runtime/display/Clip.h"

#include <cstdint>
#include <memory>

class HUD;
class HUDRace;
class PhysicsGame;

class GameLogic : public rt::Clip {
  public:
    static constexpr int32_t kStartMoney = 400;
    // A 32-bit whole number, as the save keeps it.
    static inline int32_t _money = kStartMoney;
    // Story or chapter: decides the title card's number, what a card's end starts and where the result
    // overlays and the HUD lead back to.
    enum class PlayMode { Story, Chapter };
    static inline PlayMode mode = PlayMode::Story;
    static bool inStory() { return mode == PlayMode::Story; }
    static inline bool ON_TRAINING = false;

    explicit GameLogic(const rt::SymbolDef* symbol = nullptr);
    ~GameLogic() override;

    std::shared_ptr<HUD> hud;
    std::shared_ptr<HUDRace> hudRace;
    std::shared_ptr<PhysicsGame> physicsGame;
    int _level = 0;
    int _levelPassed = 0;
    int _levelPassedDLC = 0;
    int _personBuy = 0;
    bool CAR1_SEL = false, CAR2_SEL = false, CAR3_SEL = false, CAR4_SEL = false;
    bool COIN1_SEL = false, COIN2_SEL = false;

    void startNewGame();
    void startDLC();
    void continueGame();
    void continueGameDLC();
    void loadNewLevel(bool START);
    void resetLevel();
    void inMenu();
    void introFinished(int n);
    void titleFinished(int p);
    void showHUD();
    void hideHUD();
    void showRaceHUD();
    void hideRaceHUD();
    void pauseGame();
    void resumeGame();

    // money + delta held within the 32-bit range of the money, so no sum wraps or outgrows the save.
    static int32_t sumMoney(int64_t money, int64_t delta);
    // Adds to the money held in memory, within its range.
    static int32_t addMoney(int64_t delta) { return _money = sumMoney(_money, delta); }

    // Back to the values of a fresh run (tests run several games in one process).
    static void resetStatics();

    // The level host, the HUD and the race HUD, in that order from the bottom.
    void attachChildren();
};
