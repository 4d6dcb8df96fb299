#include "levels/chapter/Level34.h"

#include "kit/cars/SideCarRig.h"
#include "kit/kinds/boxDyn.h"
#include "kit/kinds/boxStatic.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/ContactReport.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/tween/Tweener.h"
#include "services/ach.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level34, "Level34");

namespace {
// No finger may carry the container onto the car, or the car under it.
const SniperMissionDef kMission = {
    .mission = {.hud = HudRequest::AtSetUp, .dragBodies = false},
    .shot = {.scope = "aimL1",
             .panel = "aimInfoAnimL34",
             .scopeFrame = 4,
             .windOff = -10,
             .windScale = 1.5,
             .distanceOff = 500,
             .distanceScale = 0.03,
             .durability = Level34::kManDurability,
             .panelMoves = true,
             .markAtAim = true},
    .blood = "bloodL34MC",
};
} // namespace

Level34::Level34(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission, &c_) {}

rt::ChildDecls Level34::declaredChildren() {
    return declare(kMission, Children());
}

void Level34::setUp() {
    c_.hookArea->setVisible(false);
    c_.manHead->setVisible(false);
    SideCarRig& car = *c_.car;
    car.ON_ENGINE = false;
    car.STOP = true;
    c_.carWreck->setVisible(false);
    // The escape is one of the mission's results: it counts only when nothing has decided the play yet,
    // so a crushed car that slides into the zone never turns the win into a game over.
    car.onEscape = [this] {
        if (decide()) gameOverScreen();
    };

    rt::PhysicsBody& box = *c_.container;
    box.setReportBeginContact(true);
    listenWhileShown(box.beginContact, [this, ground = Touch::kind<boxStatic>(),
                                        body = Touch::kind<boxDyn>()](const rt::ContactReport& c) {
        const Party p = ground.test(c)  ? Party::Ground
                        : !body.test(c) ? Party::Other
                        : fromAbove(c)  ? Party::CarBeneath
                                        : Party::CarBeside;
        if (p == Party::Other) return;
        // Judged after the step, in the order the contacts came.
        runAfterStep([this, p] { onContainerTouch(p); }, rt::Owner(*this));
    });

    c_.spark->stop();
    c_.spark->setVisible(false);
    c_.hook->stop();
    shot().setWatches({{.area = [this] { return c_.hookArea.get(); },
                        .mirror = false,
                        .when = [this] { return MAN_ACTIVE1; },
                        .durability = kHookDurability},
                       {.area = [this] { return c_.manHead.get(); },
                        .mirror = true,
                        .when = [this] { return MAN_ACTIVE2; },
                        .durability = kManDurability}});
    onShortcut(*c_.shootBut1, [this] { breakHook(); });
    onShortcut(*c_.shootBut2, [] {});
    if (!SHOW_TITLE) scheduleCar();
}

void Level34::onStart() {
    scheduleCar();
}

void Level34::scheduleCar() {
    rt::Tweener::delayedCall(rt::Owner(*this), kCarWait, [this] { c_.car->START = true; });
}

void Level34::levelCompleteScreen() {
    report(Outcome::Won);
}

void Level34::gameOverScreen() {
    report(Outcome::Lost);
}

// A miss decides nothing: reload and try again.
bool Level34::onImpact(rt::Point impact) {
    if (RUN) return true;
    if (SniperShot::hits(c_.hookArea.get(), impact)) {
        RUN = true;
        rt::Tweener::delayedCall(rt::Owner(*this), kOutcomeDelay, [this] { handleShootMain(); });
    } else if (SniperShot::hits(c_.manHead.get(), impact)) {
        RUN = true;
        rt::Tweener::delayedCall(rt::Owner(*this), kOutcomeDelay, [this] { handleShootMain2(); });
    }
    return true;
}

void Level34::handleShootMain() {
    MAN_ACTIVE1 = false;
    removeAreas({c_.hookArea.get(), c_.manHead.get()});
    sounds::PlaySnd("shootMetall");
    breakHook();
}

void Level34::breakHook() {
    c_.spark->setVisible(true);
    c_.spark->gotoAndPlay(1);
    c_.hook->play();
    c_.container->setAwake(true);
}

void Level34::handleShootMain2() {
    MAN_ACTIVE2 = false;
    removeAreas({c_.hookArea.get(), c_.manHead.get()});
    sounds::PlaySnd("headExplos");
    c_.man->gotoAndPlay(kShoot);
    bleedAt(std::nullopt);
    if (decide()) reportLater(Outcome::Lost, kResultDelay);
}

// The touch is the container's underside coming down on the car, not a side of it that the car's nose
// ran into: from the container the car lies below the face that touched.
bool Level34::fromAbove(const rt::ContactReport& c) {
    return c.normal.y >= kCrushNormal;
}

void Level34::onContainerTouch(Party p) {
    if (p == Party::Ground) {
        if (!GROUND_CONT) sounds::PlaySnd("billboardFall");
        GROUND_CONT = true;
        return;
    }
    // The car body: crushed only when the container falls on it first; a car that runs into its side,
    // even as it lands beside it, has met a container on the road.
    if (CAR_CONT || GROUND_CONT || p == Party::CarBeside) {
        if (decide()) reportLater(Outcome::Lost, kResultDelay);
        return;
    }
    CAR_CONT = true;
    crushCar();
    if (!decide()) return;
    ach::getAch("cop3");
    reportLater(Outcome::Won, kResultDelay);
}

void Level34::crushCar() {
    sounds::PlaySnd("carTestarossaCrash");
    c_.carWreck->setVisible(true);
    c_.carWhole->setVisible(false);
    SideCarRig& car = *c_.car;
    car.brokeCar();
    // The wheels get the kick of the broken car once more.
    rt::PhysicsBody* w1 = car.carWheel1();
    rt::PhysicsBody* w2 = car.carWheel2();
    if (w1) {
        w1->setRestitution(kWheelBounce);
        w1->applyLinearImpulseAtCenter(car.tuning().breakImpulse1);
    }
    if (w2) w2->applyLinearImpulseAtCenter(car.tuning().breakImpulse2);
}
