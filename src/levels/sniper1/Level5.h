#pragma once
// Mission 9: the jumper. The target stands for 8 s, then leaps to the next roof; he must take a bullet
// in the head before he lands, aimed off for wind and distance, and the man beside him must live.
#include "levels/mission/SniperMission.h"

class Level5 : public SniperMission {
  public:
    static constexpr double kJumpDelay = 8;
    static constexpr double kKillDelay = 0.3;
    static constexpr double kWinDelay = 4;
    static constexpr double kFailDelay = 2.5;
    static constexpr double kHeadImpulse = 4;
    static constexpr int kJumpEndFrame = 91;

    explicit Level5(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> jump{this, "animMan1", rt::Frames{kJumpEndFrame}}; // the jumper's clip
    };
    static rt::ChildDecls declaredChildren();

    Figure& jumper() { return figure(0); }
    Figure& bystander() { return figure(1); }
    void manJump();
    // The bystander has been shot: no win may follow.
    bool KILL_2 = false;

  private:
    void setUp() override;
    void onStart() override;
    bool onImpact(rt::Point impact) override;
    void handleShootMain();
    void handleShootMain2();

    bool RUN2 = false;
    Children c_;
};
