/*
 * Runs a mission in which a shot plank and a falling stone must meet a passing car at the right
 * moment. The car is an animation whose current frame sets the timing flags, and the stone's
 * contact with a sensor reads them: inside the window the physics car replaces the animation and
 * the mission is won, before it the car stops and the mission is lost. A car that reaches its
 * getaway frame also loses. All endings go through settle, where the first one stands.
 */
#include "levels/accidents/Level14.h"

#include "kit/kinds/boxSens1.h"
#include "kit/kinds/boxSens2.h"
#include "kit/kinds/boxSens3.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/ContactReport.h"
#include "runtime/tween/Tweener.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level14, "Level14");

namespace {
const SniperMissionDef kMission17 = {
    .shot = {.scope = "aimL14",
             .panel = "aimInfoAnimL14",
             .equippedScope = true,
             .windOff = 51,
             .windScale = 1.5,
             .distanceOff = 1000,
             .distanceScale = 0.03,
             .durability = 1.2},
    .judgeDelay = Level14::kBreakDelay,
};
} // namespace

Level14::Level14(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission17, &c_) {}

rt::ChildDecls Level14::declaredChildren() {
    return declare(kMission17, Children());
}

void Level14::showCar(bool on) {
    for (rt::PhysicsBody* b :
         {static_cast<rt::PhysicsBody*>(c_.car.get()), c_.wheel1.get(), c_.wheel2.get(), c_.door.get()})
        b->setVisible(on);
}

void Level14::setUp() {
    c_.plank->stop();
    // The car gets a weak reference, so it does not keep the level that holds it alive.
    c_.car->levelParent = weak_from_this();
    c_.stone1->setReportBeginContact(true);
    listenWhileShown(c_.stone1->beginContact, [this](const rt::ContactReport& c) { handleContact(c); });
    for (rt::Clip* clip : {c_.glass.get(), c_.spark.get(), c_.smoke1.get(), c_.smoke2.get()}) {
        clip->stop();
        clip->setVisible(false);
    }
    for (rt::PhysicsBody* b :
         {static_cast<rt::PhysicsBody*>(c_.car.get()), c_.wheel1.get(), c_.wheel2.get(), c_.door.get()}) {
        // The physics car waits inactive, asleep and hidden while the animation plays; activeCar
        // swaps the two.
        b->setActive(false);
        b->setAwake(false);
    }
    showCar(false);
    c_.animCar->stop();
    c_.animCarFront->stop();
    // With no title to wait for, the car's delay counts from set-up; onStart begins the same delay
    // itself.
    if (!SHOW_TITLE) rt::Tweener::delayedCall(rt::Owner(*this), kCarStart, [this] { carPlay(); });
    shot().setWatches({{[this] { return c_.plank.get(); }, false, [this] { return !KILL_2; }}});
}

void Level14::onStart() {
    rt::Tweener::delayedCall(rt::Owner(*this), kCarStart, [this] { carPlay(); });
}

void Level14::carPlay() {
    // The stone may stop the car while the delayed start is still pending; without this check the
    // timer would set it moving again.
    if (CAR_STOP_IS) return;
    c_.animCar->play();
    c_.animCarFront->play();
}

bool Level14::onImpact(rt::Point impact) {
    // Only the plank takes a shot; any other decides nothing, and the rifle may try again.
    return !SniperShot::hits(c_.plank.get(), impact);
}

void Level14::judge(const Shot&) {
    afterShoot();
}

void Level14::afterShoot() {
    sounds::PlaySnd("shotWoodPlank");
    KILL_2 = true;
    c_.plank->play();
    c_.board->removeFromParent();
}

// The flags split the animation into three stretches: too early, inside the window (both ends
// included), and past it. In the last both are false, so the stone on the first sensor changes
// nothing and the getaway frame decides.
void Level14::onFrame() {
    const int at = c_.animCar->currentFrame();
    CAR_ALLOW = at >= kWindowFrom && at <= kWindowTo;
    CAR_STOP = at < kWindowFrom;
    if (at == kGetAway && !CAR_END) {
        CAR_END = true;
        settle(Outcome::Lost, kFailDelay);
    }
}

void Level14::handleContact(const rt::ContactReport& c) {
    if (dynamic_cast<boxSens1*>(c.otherOwner)) {
        if (CAR_ALLOW)
            activeCar();
        else if (CAR_STOP)
            stopCar();
    } else if (dynamic_cast<boxSens2*>(c.otherOwner)) {
        // The second and third sensors only add sound and smoke; they do not touch the outcome.
        sounds::PlaySnd("rockFall");
        c_.smoke1->setVisible(true);
        c_.smoke1->gotoAndPlay(1);
    } else if (dynamic_cast<boxSens3*>(c.otherOwner)) {
        sounds::PlaySnd("rockFall");
        c_.smoke2->setVisible(true);
        c_.smoke2->gotoAndPlay(1);
    }
}

void Level14::activeCar() {
    countSniper();
    // Settled at once, during the contact, so that no later event can turn the win into a loss.
    settle(Outcome::Won, kWinDelay);
    // Contacts are reported while the physics step runs, when bodies may not be activated, so the
    // swap waits for its end.
    runAfterStep(
        [this] {
            sounds::PlaySnd("carDeloreanCrash");
            for (rt::Clip* clip : {c_.spark.get(), c_.glass.get()}) {
                clip->setVisible(true);
                clip->gotoAndPlay(1);
            }
            for (rt::Clip* clip : {c_.animCar.get(), c_.animCarFront.get()}) {
                clip->stop();
                clip->setVisible(false);
            }
            showCar(true);
            for (rt::PhysicsBody* b : {static_cast<rt::PhysicsBody*>(c_.car.get()), c_.wheel1.get(),
                                       c_.wheel2.get(), c_.door.get()})
                b->setActive(true);
        },
        rt::Owner(*this));
}

void Level14::stopCar() {
    runAfterStep(
        [this] {
            c_.animCar->stop();
            c_.animCarFront->stop();
            settle(Outcome::Lost, kFailDelay);
            // Remembered for carPlay, whose delayed call may still be due.
            CAR_STOP_IS = true;
        },
        rt::Owner(*this));
}

void Level14::settle(Outcome o, double seconds) {
    // Later outcomes are ignored: a getaway after a win schedules no second report.
    if (outcome_) return;
    outcome_ = o;
    reportLater(o, seconds);
}

// The push and both torques are applied together after the step, so this can be called from a
// contact.
void Level14::destroyCar() {
    runAfterStep(
        [this] {
            c_.car->applyLinearImpulseAtCenter({kCarPushX, kCarPushY});
            c_.wheel2->applyTorque(kWheelTorque);
            c_.car->applyTorque(kCarTorque);
        },
        rt::Owner(*this));
}

// Shows the physics car without activating its bodies, unlike activeCar.
void Level14::visibleCar() {
    runAfterStep([this] { showCar(true); }, rt::Owner(*this));
}
