/*
 * Drives a side-view car by setting the spin of its two wheels once a frame. The level raises
 * START, STOP or other command flags; driveTick turns them into speed steps over several ticks and
 * clears them when the goal is reached. Contacts with the sensor boxes come in through onContact,
 * which mostly sets flags that the level or the next tick reads. One class serves four cars, each
 * with its own Tuning row of child names, speeds and switches. Forward is negative spin
 * throughout.
 */
#include "kit/cars/SideCarRig.h"

#include "events/GameEvent.h"
#include "kit/kinds/boxSens1.h"
#include "kit/kinds/boxSens2.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/tween/Tweener.h"

#include <algorithm>

// Starting from rest, spin goes 0, -1.5, -3, -4.5; that is past startLimit, so the engine takes
// over and sets -7.5 a tick later. Braking climbs back by 1.5 a tick until the spin is above 0.
const SideCarRig::Tuning SideCarRig::kDodge = {.body = "carDodge",
                                               .wheel1 = "carDodgeWheel1",
                                               .wheel2 = "carDodgeWheel2",
                                               .cruise = -7.5,
                                               .brakeStep = 1.5,
                                               .startStep = 1.5,
                                               .startLimit = -3.5,
                                               .stopHolds = true,
                                               .explosReport = true,
                                               .breaksJoint2 = true};
// The brake step is larger than the cruise speed: one tick takes -10.5 to 3, and the next finds it
// above 0 and stops the car.
const SideCarRig::Tuning SideCarRig::kBuick = {.body = "carBuick",
                                               .wheel1 = "carBuickWheel1",
                                               .wheel2 = "carBuickWheel2",
                                               .cruise = -10.5,
                                               .brakeStep = 13.5,
                                               .startStep = 3.5,
                                               .startLimit = -3.5,
                                               .disasterStop = true,
                                               .stopHolds = true,
                                               .explosReport = true,
                                               .breaksJoint1 = true};
// The only row that reports boxSens2 contacts. Its brake also needs just one step, from -9.5 to
// 16, before the stop.
const SideCarRig::Tuning SideCarRig::kAudi = {.body = "carAudi",
                                              .wheel1 = "carAudiTTWheel1",
                                              .wheel2 = "carAudiTTWheel2",
                                              .cruise = -9.5,
                                              .brakeStep = 25.5,
                                              .startStep = 3.5,
                                              .startLimit = -3.5,
                                              .disasterStop = true,
                                              .stopHolds = true,
                                              .explosReport = true,
                                              .gameOverReport = true,
                                              .breaksJoint2 = true};
// startLimit lies beyond cruise, so a start overshoots: 0, -4, -8, -12, -16, and then the engine
// settles it at -12.
const SideCarRig::Tuning SideCarRig::kBmw = {.body = "carBMWSide",
                                             .wheel1 = "carBMWSideWheel1",
                                             .wheel2 = "carBMWSideWheel2",
                                             .cruise = -12,
                                             .brakeStep = 4,
                                             .startStep = 4,
                                             .startLimit = -15,
                                             .wakesBody = true,
                                             .sens1StopsFull = true,
                                             .breaksJoint1 = true,
                                             .breaksJoint2 = true,
                                             .breakImpulse1 = {-0.1, -0.3},
                                             .breakImpulse2 = {0.04, -0.14}};

// The same class is registered under four names; the row decides which car it becomes.
RT_REGISTER_ROW(SideCarRig, "carDodgeScrollChild", SideCarRig::kDodge);
RT_REGISTER_ROW(SideCarRig, "carBuickScrollChild", SideCarRig::kBuick);
RT_REGISTER_ROW(SideCarRig, "carAudiScrollChild", SideCarRig::kAudi);
RT_REGISTER_ROW(SideCarRig, "carBMWSideScrollChild", SideCarRig::kBmw);

// Connects the drive rules to the real bodies and joints. driveTick sees only the Wheels
// interface, so the rules themselves don't depend on physics objects.
class SideCarRig::BodyWheels : public SideCarRig::Wheels {
  public:
    explicit BodyWheels(SideCarRig& rig) : rig_(rig) {}
    double spin(int i) const override { return wheel(i)->angularVelocity(); }
    void setSpin(int i, double v) override { wheel(i)->setAngularVelocity(v); }
    void setBrakeTorque(double t) override {
        for (rt::PhysicsJoint* j : {rig_.jointCarWheel1(), rig_.jointCarWheel2()})
            if (j) j->setMaxMotorTorque(t); // none once broken
    }
    void setWheelsAwake(bool on) override {
        for (int i = 0; i < 2; ++i)
            wheel(i)->setAwake(on);
    }
    void setBodyAwake(bool on) override { rig_.bodyC()->setAwake(on); }

  private:
    // Index 0 is the first wheel and any other value the second; callers use just 0 and 1.
    rt::PhysicsBody* wheel(int i) const { return i == 0 ? rig_.carWheel1() : rig_.carWheel2(); }
    SideCarRig& rig_;
};

SideCarRig::Parts::Parts(const Tuning& t)
    : body(this, t.body), wheel1(this, t.wheel1), wheel2(this, t.wheel2) {}

// Builds a throwaway Parts to collect the child declarations for one tuning, then marks each as
// required, whatever Parts itself asks for.
rt::ChildDecls SideCarRig::declare(const Tuning& t) {
    rt::ChildDecls out = Parts(t).decls();
    for (auto& d : out)
        d.required = true;
    return out;
}

// c_ takes its child names from tuning_, so tuning_ has to be declared before c_ in the class.
SideCarRig::SideCarRig(const rt::SymbolDef* symbol, const Tuning& tuning)
    : rt::WorldChild(symbol), tuning_(tuning), c_(tuning_) {}

SideCarRig::~SideCarRig() = default;

void SideCarRig::create() {
    rt::WorldChild::create();
    // A command the level wrote during its own set-up is replaced here: levels command from later calls.
    START = STOP = ON_ENGINE = STOP_DISAST = STOP_FULL = false;
    EXPLOS_CONTACT = GAME_OVER_CONTACT = false;
    EXPLOS_CONTACT_TRIG = GAME_OVER_CONTACT_TRIG = true;
    // A count left over from before would keep EXPLOS_CONTACT raised with nothing touching.
    explosTouches_ = 0;
    // The children must be bound before the body is used below.
    c_.bind(*this, symbolName());
    // Without a stage there is no frame event to listen to, and the car isn't driven.
    if (rt::Stage* s = stage()) listenWhileShown(s->enterFrame, [this] { driveTick(); });
    rt::PhysicsBody& b = *c_.body;
    b.setReportBeginContact(true);
    b.setReportEndContact(true);
    // Begin and end share one handler so that it can keep a count of touches.
    listenWhileShown(b.beginContact, [this](const rt::ContactReport& r) { onContact(r, true); });
    listenWhileShown(b.endContact, [this](const rt::ContactReport& r) { onContact(r, false); });
}

rt::PhysicsBody* SideCarRig::bodyC() const {
    return c_.body;
}
rt::PhysicsBody* SideCarRig::carWheel1() const {
    return c_.wheel1;
}
rt::PhysicsBody* SideCarRig::carWheel2() const {
    return c_.wheel2;
}
rt::PhysicsJoint* SideCarRig::jointCarWheel1() const {
    return c_.joint1.get();
}
rt::PhysicsJoint* SideCarRig::jointCarWheel2() const {
    return c_.joint2.get();
}

// Each wheel is changed from its own speed, so a difference between the two remains; setSpins
// makes them equal.
void SideCarRig::addSpins(Wheels& w, double delta) {
    for (int i = 0; i < 2; ++i)
        w.setSpin(i, w.spin(i) + delta);
}

void SideCarRig::setSpins(Wheels& w, double v) {
    for (int i = 0; i < 2; ++i)
        w.setSpin(i, v);
}

void SideCarRig::driveTick() {
    BodyWheels w(*this);
    driveTick(w);
}

void SideCarRig::driveTick(Wheels& w) {
    // Taken from the first wheel before anything is written, so every decision in this tick rests
    // on the speed the last physics step left, not on the cruise speed set just below.
    const double measured = w.spin(0);
    if (ON_ENGINE) {
        if (tuning_.wakesBody) {
            w.setBodyAwake(true);
            w.setWheelsAwake(true);
        }
        setSpins(w, tuning_.cruise);
    }
    // STOP before START: both in one tick end in a stop.
    if (STOP) {
        ON_ENGINE = START = false;
        // Still rolling forward or at rest: keep adding the brake step. Only a spin that has
        // passed zero ends the braking, so a car at rest gets one step backwards before it is
        // stopped.
        if (measured <= 0) {
            addSpins(w, tuning_.brakeStep);
        } else {
            setSpins(w, 0);
            if (tuning_.stopHolds) {
                // The joint motors and the sleeping wheels hold the car in place; a later START
                // sets the torque back to 0 and wakes the wheels.
                w.setBrakeTorque(kBrakeTorque);
                w.setWheelsAwake(false);
            }
            STOP = false;
        }
    }
    // Brakes like STOP, but at the end puts the body to sleep as well. The flag stays up until
    // then, since the braking takes several ticks.
    if (tuning_.sens1StopsFull && STOP_FULL) {
        ON_ENGINE = START = false;
        if (measured <= 0) {
            addSpins(w, tuning_.brakeStep);
        } else {
            setSpins(w, 0);
            w.setBrakeTorque(kBrakeTorque);
            w.setBodyAwake(false);
            w.setWheelsAwake(false);
            STOP_FULL = false;
        }
    }
    // While STOP_DISAST blocks it, START stays set, so the car moves off once the block is lifted.
    if (START && !(tuning_.disasterStop && STOP_DISAST)) {
        STOP = false;
        if (measured > tuning_.startLimit) {
            if (tuning_.wakesBody) {
                w.setBodyAwake(true);
            } else {
                w.setBrakeTorque(0);
            }
            w.setWheelsAwake(true);
            addSpins(w, -tuning_.startStep);
        } else {
            // The cruise block has already been passed in this tick, so cruise speed is first set
            // in the next one.
            START = false;
            ON_ENGINE = true;
        }
    }
}

void SideCarRig::onContact(const rt::ContactReport& r, bool begins) {
    if (dynamic_cast<boxSens1*>(r.otherOwner)) {
        if (tuning_.explosReport) {
            // Touches are counted because they can overlap: begin, begin, end leaves 1 and the
            // contact still stands. The floor at 0 keeps an end without a begin from upsetting
            // later counts.
            explosTouches_ = std::max(0, explosTouches_ + (begins ? 1 : -1));
            EXPLOS_CONTACT = explosTouches_ > 0;
        }
        if (tuning_.sens1StopsFull && begins) {
            // Only a flag is set here; the braking itself happens in the following driveTick
            // calls.
            STOP_FULL = true;
            // Each touch sends its own game over; nothing cancels one.
            rt::Tweener::delayedCall(rt::Owner(static_cast<rt::Lifetime&>(*this)), kGameOverDelay, [this] {
                // Checked when the delay runs out, so a handler set during the wait is still used
                // in place of the event.
                if (onEscape)
                    onEscape();
                else
                    dispatchEvent(GameEvent(GameEvent::GAME_OVER));
            });
        }
    }
    // Stays set when the touch ends; here, only create lowers it.
    if (tuning_.gameOverReport && begins && dynamic_cast<boxSens2*>(r.otherOwner)) GAME_OVER_CONTACT = true;
}

// Breaks the car apart: the commands are dropped first so that driveTick doesn't go on spinning
// loose wheels, then the chosen joints are removed.
void SideCarRig::brokeCar() {
    ON_ENGINE = START = STOP = false;
    if (tuning_.breaksJoint1)
        if (rt::PhysicsJoint* j = jointCarWheel1()) j->remove();
    if (tuning_.breaksJoint2)
        if (rt::PhysicsJoint* j = jointCarWheel2()) j->remove();
    // Comes after the joints are removed, so the push moves a free wheel instead of the whole car.
    // A zero impulse in the tuning means no push.
    if (rt::Vec2 i = tuning_.breakImpulse1; i.x != 0 || i.y != 0) carWheel1()->applyLinearImpulseAtCenter(i);
    if (rt::Vec2 i = tuning_.breakImpulse2; i.x != 0 || i.y != 0) carWheel2()->applyLinearImpulseAtCenter(i);
}
