#pragma once
// Mission 9: the jumper. The target stands for 8 s, then leaps to the next roof; he must take a bullet
// in the head before he lands, aimed off for wind and distance, and the man beside him must live.
#include "game/GameLevel.h"
#include "levels/mission/SniperShot.h"

namespace rt {
class Clip;
} // namespace rt

class Level5 : public GameLevel {
  public:
    static constexpr double kJumpDelay = 8;
    static constexpr double kKillDelay = 0.3;
    static constexpr double kWinDelay = 4;
    static constexpr double kFailDelay = 2.5;
    static constexpr double kHeadImpulse = 4;
    static constexpr int kJumpEndFrame = 91;

    explicit Level5(const rt::SymbolDef* symbol = nullptr);
    ~Level5() override;

    void create() override;
    void startLevel() override;

    void manJump();
    // Called by the target's figure on the frame his jump ends.
    void jumpEnd();
    void handleShootMain();  // the target's kill
    void handleShootMain2(); // the bystander's kill
    void gameOverScreen();
    void levelCompleteScreen();

    SniperShot shot;
    SniperShot::Figure man1, man2;
    bool RUN2 = false;
    bool KILL_2 = false;
    bool KILL_3 = false;

  private:
    void onShot(rt::Point impact);
    void bleedAt(const rt::DisplayNode* head);

    rt::Clip* blood = nullptr;
};
