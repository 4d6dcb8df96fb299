#pragma once
// A car seen from the side, one body on two wheel joints, that drives itself along a road: the level
// only writes START, STOP and the like, and the rig overwrites both wheels' spins on every frame tick,
// so a cruising car turns its wheels at its own spin whatever the road did between ticks. The four cars
// the art places are this one class with four rows, each registered as a kind of its own.
#include "runtime/art/Children.h"
#include "runtime/physics/ContactReport.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/physics/Vec2.h"
#include "runtime/physics/WorldChild.h"

#include <functional>

class SideCarRig : public rt::WorldChild {
  public:
    struct Tuning {
        const char* body; // instance names
        const char* wheel1;
        const char* wheel2;
        double cruise;               // rad/s, negative
        double brakeStep;            // added per tick while braking
        double startStep;            // subtracted per tick while starting
        double startLimit;           // starting ends once wheel 1 spins at this or faster
        bool disasterStop = false;   // honours STOP_DISAST
        bool stopHolds = false;      // a finished STOP sets the brake torque and sleeps the wheels
        bool wakesBody = false;      // starting and cruising wake the body too, and never release the brake
        bool explosReport = false;   // EXPLOS_CONTACT on boxSens1
        bool gameOverReport = false; // GAME_OVER_CONTACT on boxSens2
        bool sens1StopsFull = false; // boxSens1 sets STOP_FULL and sends GAME_OVER 2 s later
        bool breaksJoint1 = false, breaksJoint2 = false;
        rt::Vec2 breakImpulse1{}, breakImpulse2{};
    };
    // The road-bomb mission's three cars (the Audi also reports reaching the escape zone, boxSens2) and
    // the crane mission's car, which ends the mission itself when it reaches the end of the road.
    static const Tuning kDodge, kBuick, kAudi, kBmw;
    static constexpr double kBrakeTorque = 10;
    static constexpr double kGameOverDelay = 2;

    // What one tick acts on: the real wheels, or a test's stand-in.
    class Wheels {
      public:
        virtual ~Wheels() = default;
        virtual double spin(int wheel) const = 0; // 0 or 1
        virtual void setSpin(int wheel, double w) = 0;
        virtual void setBrakeTorque(double torque) = 0;
        virtual void setWheelsAwake(bool awake) = 0;
        virtual void setBodyAwake(bool awake) = 0;
    };

    SideCarRig(const rt::SymbolDef* symbol, const Tuning& tuning);
    ~SideCarRig() override;

    // The parts a tuning names, bound when the rig is set up.
    struct Parts : rt::ChildSet {
        explicit Parts(const Tuning& t);
        rt::Need<rt::PhysicsBody> body, wheel1, wheel2;
        // The hinges, until brokeCar() takes them off.
        rt::Maybe<rt::PhysicsJoint> joint1{this, "jCarWheel1"}, joint2{this, "jCarWheel2"};
    };
    // What a car kind declares: its parts, the hinges among them.
    static rt::ChildDecls declare(const Tuning& t);

    void create() override;

    bool START = false;
    bool STOP = false;
    bool ON_ENGINE = false;
    bool STOP_DISAST = false;
    bool STOP_FULL = false;
    bool EXPLOS_CONTACT = false;
    bool EXPLOS_CONTACT_TRIG = true;
    bool GAME_OVER_CONTACT = false;
    bool GAME_OVER_CONTACT_TRIG = true;
    // What the end on a boxSens1 does 2 s after the touch, for a level that judges the result itself;
    // without it the rig sends GAME_OVER.
    std::function<void()> onEscape;

    // No more drive or brake; the wheel joints of the tuning come off.
    void brokeCar();

    // One frame tick of the drive.
    void driveTick(Wheels& wheels);
    void driveTick();

    rt::PhysicsBody* bodyC() const;
    rt::PhysicsBody* carWheel1() const;
    rt::PhysicsBody* carWheel2() const;
    rt::PhysicsJoint* jointCarWheel1() const;
    rt::PhysicsJoint* jointCarWheel2() const;
    const Tuning& tuning() const { return tuning_; }

  private:
    class BodyWheels;
    void onContact(const rt::ContactReport& r, bool begins);
    void addSpins(Wheels& w, double delta);
    void setSpins(Wheels& w, double v);

    Tuning tuning_;
    Parts c_;
    // Fixture pairs of the body and bomb zones in touch: a body of several outline polygons is in the zone
    // while any of them is.
    int explosTouches_ = 0;
};
