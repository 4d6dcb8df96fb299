#pragma once
// Mission 1: the smoker on his balcony. A head shot once he smokes (figure frame 56 on) wins; an
// earlier head shot or a miss makes him run.
#include "game/GameLevel.h"
#include "levels/mission/SniperShot.h"

#include <vector>

namespace rt {
class Clip;
class PhysicsBody;
} // namespace rt

class Level1 : public GameLevel {
  public:
    static constexpr int kKillFrom = 56;
    static constexpr int kLoopFrom = 58;
    static constexpr int kLoopEnd = 116;
    static constexpr double kWinDelay = 3;
    static constexpr double kFailDelay = 1.5;

    explicit Level1(const rt::SymbolDef* symbol = nullptr);
    ~Level1() override;

    void create() override;
    void startLevel() override;

    void afterShoot();
    void afterRun();
    void gameOverScreen();
    void levelCompleteScreen();

    SniperShot shot;
    bool BOOL_ANIM = false;
    rt::Clip* animMan = nullptr;

  private:
    void onShot(rt::Point impact);
    void handleShootMain();
    void parseInput();
    void dropCigarette();

    rt::Clip* mainAnim = nullptr;
    rt::Clip* runAnim = nullptr;
    rt::DisplayNode* headArea = nullptr;
    rt::DisplayNode* siga = nullptr;
    rt::Clip* sigaFall = nullptr;
    rt::Clip* blood = nullptr;
    std::vector<rt::PhysicsBody*> ragdoll;
};
