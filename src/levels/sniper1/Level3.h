#pragma once
// Mission 12: the kissing couple. Only one bullet through both heads at once wins; a hit on one head
// kills that person or makes both run, by how far the scene has gone; a miss makes both run.
#include "levels/mission/SniperMission.h"

class Level3 : public SniperMission {
  public:
    static constexpr double kOutcomeDelay = 1;
    static constexpr double kReportDelay = 3;
    static constexpr double kManImpulse = 6, kWomanImpulse = 7, kBothImpulse = 7;
    static constexpr int kManKillFrom = 66, kManKillTo = 204;
    static constexpr int kWomanKillFrom = 55, kWomanKillTo = 213;
    static constexpr int kPanelAfter = 50; // the panel opens over a person past this frame

    explicit Level3(const rt::SymbolDef* symbol = nullptr);
    static rt::ChildDecls declaredChildren();

    // Each person has a standing ragdoll (the figure's) and one in the kiss.
    struct KissRagdoll {
        std::vector<rt::PhysicsBody*> parts;
        rt::PhysicsBody* head = nullptr;
    };
    Figure& man() { return figure(0); }
    Figure& woman() { return figure(1); }
    KissRagdoll manKiss, womanKiss;

    bool killed() const { return judged_; }

  private:
    void setUp() override;
    void judge(const Shot& s) override;
    void onKill(Figure& f, Cause cause) override;
    void killBoth();

    bool judged_ = false;
};
