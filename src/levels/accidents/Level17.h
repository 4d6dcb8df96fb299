#pragma once
// Mission 4, the tutorial of the staged accidents: the shot is for the car carrier's gate, not for the
// man. The freed car rolls off the carrier into the minivan's door, the man at the door falls as a
// ragdoll and a wheel that strikes his head bursts it. The gate shot wins 6 s after the gate opens;
// a shot beside it fails, and the man runs off.
#include "levels/accidents/tutTalkingL17.h"
#include "levels/mission/SniperMission.h"
#include "runtime/physics/PhysicsBody.h"

class Level17 : public SniperMission {
  public:
    static constexpr double kDecisionDelay = 1;
    static constexpr double kWinDelay = 6;  // from the gate opening
    static constexpr double kFailDelay = 3; // from the man's flight
    static constexpr int kRunFrom = 44;     // the flight waits for this frame of his drawing
    static constexpr int kLoopEnd = 124;    // his drawing's loading loop, back to frame 1
    static constexpr int kRunAnim = 125;    // where his drawing runs off

    explicit Level17(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> gate{this, "autovosWallMC"};
        rt::Need<rt::PhysicsBody> barrier{this, "barrierForShoot"};
        rt::Need<rt::Clip> spark{this, "sparkL17MC"};
        rt::Need<rt::DisplayNode> headArea1{this, "headArea1"};
        rt::Need<tutTalkingL17> talk{this, "tutTalkingMC"};
        rt::Need<rt::Clip> drawing{this, "animMan.mainAnim",
                                   rt::Frames{kRunFrom, kLoopEnd, kRunAnim}}; // the man's
        rt::Need<rt::PhysicsBody> wheel1{this, "carOnAvtovoz.carOnAvtovWheel1"};
        rt::Need<rt::PhysicsBody> door{this, "carChryslerVoyagMC.carChryslerDoor"};
        rt::Need<rt::Clip> doorClip{this, "carChryslerVoyagMC.chryslerDoorMC"};
        rt::Need<rt::DisplayNode> runBut{this, "runBut"};
        rt::Need<rt::DisplayNode> killButOld{this, "killButOld"};
        rt::Need<rt::DisplayNode> hole{this, "animMan.head.holeHB"};
    };
    static rt::ChildDecls declaredChildren();

    Figure& man() { return figure(0); }
    const Children& named() const { return c_; }
    bool gateOpen() const { return gateOpen_; }
    bool headBurst() const { return headBurst_; }

    // The outcome handlers of the decided shot.
    void killOne();
    void afterRun();

    bool BOOL_RUN = false;
    bool CAR_HIT = false;

  private:
    void setUp() override;
    void onStart() override;
    void judge(const Shot& s) override;
    void onFrame() override;
    void afterShoot();
    void burstHead();

    Children c_;
    bool gateOpen_ = false;
    bool headBurst_ = false;
};
