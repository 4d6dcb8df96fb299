#pragma once
// Mission 17: a car drives along a mountain road under a plank of five stones. The shot breaks the
// plank and the stones fall; the first stone alone decides: on the road while the car passes below
// (its drawing in frames 124 to 141), the drawn car gives way to a physical one that the stones smash;
// earlier, the car stops short; if the car gets away (frame 209), the mission fails.
#include "kit/bodies/carSubaruImprezaBody.h"
#include "kit/bodies/carSubaruImprezaHost.h"
#include "levels/mission/SniperMission.h"
#include "runtime/physics/PhysicsBody.h"

#include <optional>

class Level14 : public SniperMission, public carSubaruImprezaHost {
  public:
    static constexpr double kBreakDelay = 0.3;
    static constexpr double kCarStart = 6;
    static constexpr int kWindowFrom = 124, kWindowTo = 141, kGetAway = 209;
    static constexpr double kWinDelay = 4, kFailDelay = 2.5;
    static constexpr double kCarPushX = -70, kCarPushY = 65;
    static constexpr double kCarTorque = -230, kWheelTorque = -65;

    explicit Level14(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> plank{this, "plankBrokeAnimMC"};
        rt::Need<rt::PhysicsBody> board{this, "boardForShoot"};
        rt::Need<rt::PhysicsBody> stone1{this, "stone1B"};
        rt::Need<rt::PhysicsBody> stone2{this, "stone2B"}, stone3{this, "stone3B"}, stone4{this, "stone4B"},
            stone5{this, "stone5B"};
        rt::Need<rt::PhysicsBody> carSens{this, "carSens"};
        rt::Need<rt::PhysicsBody> smoke1Sens{this, "smoke1Sens"}, smoke2Sens{this, "smoke2Sens"};
        rt::Need<rt::Clip> smoke1{this, "smoke1"}, smoke2{this, "smoke2"};
        rt::Need<rt::Clip> animCar{this, "animCar", rt::Frames{kWindowFrom, kWindowTo, kGetAway}};
        rt::Need<rt::Clip> animCarFront{this, "animCarFront"};
        rt::Need<carSubaruImprezaBody> car{this, "carSubaru"};
        rt::Need<rt::PhysicsBody> wheel1{this, "wheelSubaru1B"}, wheel2{this, "wheelSubaru2B"};
        rt::Need<rt::PhysicsBody> door{this, "dmcDoorBodyTwo"};
        rt::Need<rt::Clip> spark{this, "sparkL14"}, glass{this, "glassBroken"};
    };
    static rt::ChildDecls declaredChildren();
    const Children& named() const { return c_; }

    // The physical car's hook, on its first touch by the first stone (inside the step).
    void destroyCar() override;
    void visibleCar() override;

    bool KILL_2 = false;
    bool CAR_ALLOW = false, CAR_STOP = false, CAR_STOP_IS = false, CAR_END = false;

  private:
    void setUp() override;
    void onStart() override;
    bool onImpact(rt::Point impact) override;
    void judge(const Shot& s) override;
    void onFrame() override;
    void carPlay();
    void afterShoot();
    void handleContact(const rt::ContactReport& c);
    void activeCar();
    void stopCar();
    // The first decided outcome of a play is the one reported; later ones are dropped.
    void settle(Outcome o, double seconds);
    void showCar(bool on);

    Children c_;
    std::optional<Outcome> outcome_;
};
