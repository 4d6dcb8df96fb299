#pragma once
// Mission 3: two painters on a scaffold. The one with the brush must die; the one with the roller must
// live. The first shot decides: the target's head wins, the bystander's head or a miss fails.
#include "game/GameLevel.h"
#include "levels/mission/SniperShot.h"

namespace rt {
class Clip;
class PhysicsBody;
} // namespace rt

class Level6 : public GameLevel {
  public:
    static constexpr double kReportDelay = 3;
    static constexpr double kHeadImpulse = 4;

    explicit Level6(const rt::SymbolDef* symbol = nullptr);
    ~Level6() override;

    void create() override;

    void afterShoot();  // the target dies
    void afterShoot2(); // the bystander dies
    void afterRun();    // the target flees
    void afterRun2();   // the bystander flees
    void gameOverScreen();
    void levelCompleteScreen();

    SniperShot shot;
    SniperShot::Figure man1, man2;

  private:
    struct Tool {
        rt::PhysicsBody* body = nullptr;
        std::vector<std::string> joints;
    };
    void onShot(rt::Point impact);
    void kill(SniperShot::Figure& f, Tool& tool);
    void flee(SniperShot::Figure& f, Tool& tool);
    void dropTool(SniperShot::Figure& f, Tool& tool);

    Tool brush, roller;
    rt::Clip* blood = nullptr;
};
