#pragma once
// Mission 12: the kissing couple. Only one bullet through both heads at once wins; a hit on one head
// kills that person or makes both run, by how far the scene has gone; a miss makes both run.
#include "game/GameLevel.h"
#include "levels/mission/SniperShot.h"

namespace rt {
class Clip;
} // namespace rt

class Level3 : public GameLevel {
  public:
    static constexpr double kOutcomeDelay = 1;
    static constexpr double kReportDelay = 3;
    static constexpr double kManImpulse = 6, kWomanImpulse = 7, kBothImpulse = 7;
    static constexpr int kManKillFrom = 66, kManKillTo = 204;
    static constexpr int kWomanKillFrom = 55, kWomanKillTo = 213;
    static constexpr int kPanelAfter = 50; // the panel opens over a person past this frame

    explicit Level3(const rt::SymbolDef* symbol = nullptr);
    ~Level3() override;

    void create() override;
    void startLevel() override;

    void afterShoot3(); // both die
    void afterShoot();  // the man dies alone
    void afterShoot2(); // the woman dies alone
    void afterRun();
    void afterRun2();
    void gameOverScreen();
    void levelCompleteScreen();

    bool killed() const { return KILL_2; }

    SniperShot shot;
    // Each person has a standing ragdoll and one in the kiss.
    SniperShot::Figure man, woman, manKiss, womanKiss;

  private:
    void onShot(rt::Point impact);
    void handleShootMain();
    void handleShootMainTwo();
    void afterRunAll();
    void bleedAt(const rt::DisplayNode* head);
    void stillBoth();
    static int frameOf(const SniperShot::Figure& f);

    bool KILL_2 = false;
    rt::Clip* blood = nullptr;
    rt::DisplayNode* txtL3 = nullptr;
};
