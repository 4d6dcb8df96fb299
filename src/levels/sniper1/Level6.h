#pragma once
// Mission 3: two painters on a scaffold. The one with the brush must die; the one with the roller must
// live. The first shot decides: the target's head wins, the bystander's head or a miss fails.
#include "levels/mission/SniperMission.h"

class Level6 : public SniperMission {
  public:
    static constexpr double kReportDelay = 3;
    static constexpr double kHeadImpulse = 4;

    explicit Level6(const rt::SymbolDef* symbol = nullptr);
    static rt::ChildDecls declaredChildren();

    Figure& target() { return figure(0); }
    Figure& bystander() { return figure(1); }

  private:
    void setUp() override;
    void onKill(Figure& f, Cause cause) override;
    void onFlee(Figure& f) override;
    void dropTool(Figure& f);
};
