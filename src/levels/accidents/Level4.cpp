/*
 * Runs three cars past a bomb on a fixed timetable and judges the blast by the car in its zone at
 * that instant. onStart schedules the cars; the phone leads through callPhone to afterShoot, which
 * stops them, opens the road and calls explode. explode asks carInZone: the Audi wins, while the
 * Dodge, the Buick or an empty zone loses. update runs beside this on each frame, matching the
 * phone to its slide and reporting the loss when the Audi raises its game-over contact.
 */
#include "levels/accidents/Level4.h"

#include "kit/gore/RadialBlast.h"
#include "kit/phone/cellphone.h"
#include "levels/mission/Figure.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/display/OnClick.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/tween/Tweener.h"
#include "services/ach.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level4, "Level4");

namespace {
const MissionDef kMission5 = {.hud = HudRequest::AtSetUp, .dragBodies = false, .failText = "txtL4"};
// The service code sets the bomb off, and the phone hangs up.
constexpr PhoneConnect kBombCall{.delay = 2, .step = PhoneConnect::Step::HangUp};
} // namespace

Level4::Level4(const rt::SymbolDef* symbol) : Mission(symbol, kMission5, &c_), cellphoneHost(kBombCall) {
    phoneNumber = kCode;
}

rt::ChildDecls Level4::declaredChildren() {
    rt::ChildDecls out = Children().decls();
    out.push_back({"txtL4"});
    return out;
}

// Collects plain pointers in the order of c_.pieces; the pieces stay owned by the level's
// children.
std::vector<rt::PhysicsBody*> Level4::debris() const {
    std::vector<rt::PhysicsBody*> out;
    for (const auto& p : c_.pieces)
        out.push_back(p.get());
    return out;
}

void Level4::setUp() {
    c_.explosAnim->stop();
    c_.explosAnim->setVisible(false);
    c_.roadHole->setVisible(false);
    c_.roadFront->setVisible(false);
    for (auto* piece : debris())
        piece->setVisible(false);
    c_.phone->setVisible(false);
    // A weak reference, so the phone, itself part of the level, does not keep the level alive.
    c_.phone->levelParent = weak_from_this();
    for (rt::Clip* clip : {c_.slide.get(), c_.paperSlide.get(), c_.paper.get()})
        clip->stop();
    // The rigs set themselves up after this and clear these again: they stand until the timetable.
    c_.dodge->ON_ENGINE = false;
    c_.dodge->STOP = true;
    // Without a title the level starts itself after kStartDelay; with one, this call is left out.
    if (!SHOW_TITLE) rt::Tweener::delayedCall(rt::Owner(*this), kStartDelay, [this] { startLevel(); });
    for (auto* wreck : {c_.dodgeWreck.get(), c_.buickWreck.get(), c_.audiWreck.get()})
        wreck->setVisible(false);

    const rt::Owner me(*this);
    rt::onClick(*c_.phoneBut, me, [this] { phoneButClick(); });
    rt::onClick(*c_.shootBut, me, [this] { afterShoot(); });
    rt::onClick(*c_.runBut, me, [] {});
    rt::onClick(*c_.car1Start, me, [this] { c_.dodge->START = true; });
    rt::onClick(*c_.car2Start, me, [this] { c_.buick->START = true; });
    rt::onClick(*c_.car3Start, me, [this] { c_.audi->START = true; });
    rt::onClick(*c_.car1Stop, me, [this] { c_.dodge->STOP = true; });
    rt::onClick(*c_.car2Stop, me, [this] { c_.buick->STOP = true; });
    rt::onClick(*c_.car3Stop, me, [this] { c_.audi->STOP = true; });
    for (SideCarRig* car : {c_.buick.get(), c_.audi.get()}) {
        car->ON_ENGINE = false;
        car->STOP = true;
    }
    // The listener needs a stage; without one update is not connected, so neither the phone nor
    // the Audi's contact would be followed.
    if (auto* st = stage())
        listenWhileShown(
            st->enterFrame, [this] { update(); }, 10);
}

void Level4::onStart() {
    // Never cancelled: a blast only keeps the Buick and the Audi from pulling away.
    c_.dodge->START = true;
    const rt::Owner owner(*this);
    // The four delays all count from the start of play, not from one another, so changing one does
    // not shift the rest.
    rt::Tweener::delayedCall(owner, kDodgeStops, [this] { carOneStop(); });
    rt::Tweener::delayedCall(owner, kDodgeGoesOn, [this] { carOneStart(); });
    rt::Tweener::delayedCall(owner, kBuickGoes, [this] { carTwoStart(); });
    rt::Tweener::delayedCall(owner, kAudiGoes, [this] { carThreeStart(); });
}

void Level4::carOneStop() {
    c_.dodge->STOP = true;
}
void Level4::carOneStart() {
    c_.dodge->START = true;
}
void Level4::carTwoStop() {
    c_.buick->STOP = true;
    // STOP_DISAST is set here and in carThreeStop but not in carOneStop, so the Dodge gets only a
    // plain stop.
    c_.buick->STOP_DISAST = true;
}
void Level4::carTwoStart() {
    c_.buick->START = true;
}
void Level4::carThreeStop() {
    c_.audi->STOP = true;
    c_.audi->STOP_DISAST = true;
}
void Level4::carThreeStart() {
    c_.audi->START = true;
}

// Accepts a click only while the slide rests: at frame 1 or kSlideOut to open, at kSlideIn to
// close. A click during the movement changes neither PHONE nor the clips. PHONE_SWITCH is cleared
// in any case, so update sets the button's face again at the next end position.
void Level4::phoneButClick() {
    PHONE_SWITCH = false;
    const int at = c_.slide->currentFrame();
    if (!PHONE && (at == 1 || at == kSlideOut)) {
        sounds::PlaySnd("phoneClick");
        PHONE = true;
        c_.slide->gotoAndPlay(1);
        c_.paperSlide->gotoAndPlay(1);
        PHONE_VIS = true;
    } else if (PHONE && at == kSlideIn) {
        sounds::PlaySnd("phoneClick");
        PHONE = false;
        // Hidden before the slide moves out, whereas on opening update shows the phone only when
        // the slide has arrived.
        c_.phone->setVisible(false);
        c_.slide->gotoAndPlay(kSlideOutFrom);
        c_.paperSlide->gotoAndPlay(kSlideOutFrom);
        PHONE_VIS = false;
    }
}

void Level4::cellphoneSwitchBut() {
    // update calls this on each frame at an end position; the flag limits the change of face to
    // once per click.
    if (PHONE_SWITCH) return;
    c_.phoneBut->gotoAndStop(PHONE ? PhoneSlide::kOpenFace : 1);
    PHONE_SWITCH = true;
}

void Level4::update() {
    const int at = c_.slide->currentFrame();
    if (PHONE_VIS && at == kSlideIn) c_.phone->setVisible(true);
    if (at == kSlideIn || at == kSlideOut) cellphoneSwitchBut();
    SideCarRig& audi = *c_.audi;
    // The trigger is cleared after the report, so the loss is not reported on each frame. throwCar
    // clears EXPLOS_CONTACT_TRIG, which also holds this test off for an Audi the blast has thrown.
    if (audi.GAME_OVER_CONTACT_TRIG && audi.GAME_OVER_CONTACT && audi.EXPLOS_CONTACT_TRIG) {
        report(Outcome::Lost);
        audi.GAME_OVER_CONTACT_TRIG = false;
    }
}

void Level4::callPhone() {
    afterShoot();
}

void Level4::afterShoot() {
    sounds::PlaySnd("sewerExplos");
    c_.dodge->STOP = true;
    carTwoStop();
    carThreeStop();
    c_.explosAnim->setVisible(true);
    c_.explosAnim->gotoAndPlay(1);
    // The ground can be removed only once, though the phone and the button can both bring the
    // blast here.
    if (!roadOpen_) {
        roadOpen_ = true;
        c_.groundRemove->removeFromParent();
    }
    for (auto* piece : debris()) {
        // The pieces are made active and awake before explode pushes them, so the impulses reach
        // bodies that take part in the simulation.
        piece->setActive(true);
        piece->setAwake(true);
        piece->setVisible(true);
    }
    c_.roadHole->setVisible(true);
    c_.roadFront->setVisible(true);
    explode(globalToLocal(stagePos(c_.sensExplos.get())));
}

// Returns the first match in the order Dodge, Buick, Audi. With the Buick and the Audi both in the
// zone the answer is the Buick, so the Audi wins only when no other car is caught. Null means an
// empty zone.
SideCarRig* Level4::carInZone() const {
    for (SideCarRig* car : {c_.dodge.get(), c_.buick.get(), c_.audi.get()})
        if (car->EXPLOS_CONTACT_TRIG && car->EXPLOS_CONTACT) return car;
    return nullptr;
}

void Level4::explode(rt::Point point) {
    // The debris is thrown whatever the zone holds; only the car and the verdict depend on
    // carInZone.
    RadialBlast::Params p{.point = point, .impulse = kDebrisImpulse};
    RadialBlast::apply(p, debris(), nullptr, std::vector<double>(5, kDebrisSpin));
    SideCarRig* car = carInZone();
    if (car == c_.dodge.get() || car == c_.buick.get()) {
        // Counted for the Dodge and the Buick only, whose destruction fails the mission.
        ach::incAchCnt("killCitiz");
        throwCar(*car, car == c_.dodge.get() ? *c_.dodgeWreck : *c_.buickWreck, point, kCivilianSpin);
        reportLater(Outcome::Lost, kOutcomeDelay);
    } else if (car == c_.audi.get()) {
        throwCar(*car, *c_.audiWreck, point, kAudiSpin);
        reportLater(Outcome::Won, kOutcomeDelay);
    } else {
        reportLater(Outcome::Lost, kOutcomeDelay);
    }
}

void Level4::throwCar(SideCarRig& car, rt::DisplayNode& wreck, rt::Point point, double spin) {
    // A rig without a body gets no push, but it is still broken, taken out of the zone test and
    // shown as a wreck.
    if (rt::PhysicsBody* body = car.bodyC()) {
        RadialBlast::Params p{.point = point, .impulse = kCarImpulse};
        RadialBlast::apply(p, {body}, nullptr, {spin});
    }
    car.brokeCar();
    // carInZone skips the car from now on, so a second blast does not pick it again.
    car.EXPLOS_CONTACT_TRIG = false;
    wreck.setVisible(true);
}
