#pragma once
// Mission 1: the smoker on his balcony. A head shot once he smokes (figure frame 56 on) wins; an
// earlier head shot or a miss makes him run.
#include "levels/mission/SniperMission.h"

class Level1 : public SniperMission {
  public:
    static constexpr int kKillFrom = 56;
    static constexpr int kLoopFrom = 58;
    static constexpr int kLoopEnd = 116;
    static constexpr double kWinDelay = 3;
    static constexpr double kFailDelay = 1.5;

    explicit Level1(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::DisplayNode> cigarette{this, "animMan.siga"};
        rt::Need<rt::Clip> cigaretteFall{this, "sigaFallL1"};
        rt::Need<rt::DisplayNode> drawnHead{this, "animMan.headLev0"};
    };
    static rt::ChildDecls declaredChildren();

    Figure& smoker() { return figure(0); }

  private:
    void setUp() override;
    void onKill(Figure& f, Cause cause) override;
    void onFlee(Figure& f) override;
    void dropCigarette();

    Children c_;
};
