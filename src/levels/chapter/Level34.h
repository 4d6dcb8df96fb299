#pragma once
// Chapter mission 5: the boss's car drives off 10 s after the action starts, under a container that
// hangs from a crane hook. Shooting the hook drops the container: the mission is won only when its first
// touch of car or ground comes down on the car. Shooting the docker loses, a miss costs nothing, and the car
// reaching its escape zone loses. Shots land 15 px left of and 15 px below the crosshair.
#include "levels/mission/SniperMission.h"

class SideCarRig;

class Level34 : public SniperMission {
  public:
    static constexpr double kOutcomeDelay = 0.5;
    static constexpr double kResultDelay = 3;
    static constexpr double kCarWait = 10;
    static constexpr double kHookDurability = 1.5, kManDurability = 0.4;
    static constexpr double kWheelBounce = 5; // wheel 1's restitution once the car is crushed
    // How nearly straight down, from the container, the car must lie at a touch for it to be crushed.
    static constexpr double kCrushNormal = 0.7;
    static constexpr const char* kShoot = "shoot"; // the docker's act: shot, he falls

    explicit Level34(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> man{this, "animManL34", rt::Labels{kShoot}};
        rt::Need<rt::DisplayNode> hookArea{this, "headArea1"};
        rt::Need<rt::DisplayNode> manHead{this, "headArea2"};
        rt::Need<rt::Clip> spark{this, "sparkL34"};
        rt::Need<rt::Clip> hook{this, "hookDestrL34"};
        rt::Need<rt::PhysicsBody> container{this, "contPort"};
        rt::Need<SideCarRig> car{this, "carBMWSideSC"};
        rt::Need<rt::DisplayNode> carWhole{this, "carBMWSideSC.carBMWSide.fullImg"};
        rt::Need<rt::DisplayNode> carWreck{this, "carBMWSideSC.carBMWSide.explosImg"};
        rt::Need<rt::DisplayNode> shootBut1{this, "shootBut1"};
        rt::Need<rt::DisplayNode> shootBut2{this, "shootBut2"};
    };
    static rt::ChildDecls declaredChildren();
    const Children& parts() const { return c_; }

    bool RUN = false;         // a shot has hit the hook or the man
    bool CAR_CONT = false;    // the container has crushed the car
    bool GROUND_CONT = false; // the container has touched the ground
    bool MAN_ACTIVE1 = true;  // the hook can still be shot and watched
    bool MAN_ACTIVE2 = true;  // the man likewise
    bool KILL_SCREEN() const { return reported(); }

    void levelCompleteScreen();
    void gameOverScreen();
    void handleShootMain();  // the hook breaks and the container falls
    void handleShootMain2(); // the man is shot

  private:
    enum class Party { Ground, CarBeneath, CarBeside, Other };
    static bool fromAbove(const rt::ContactReport& c);

    void setUp() override;
    void onStart() override;
    bool onImpact(rt::Point impact) override;
    void scheduleCar();
    void breakHook();
    void onContainerTouch(Party p);
    void crushCar();

    Children c_;
};
