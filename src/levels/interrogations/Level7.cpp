/*
 * Turns two pedals into pull on a tied man and reads that pull back as his answers. The pedal
 * handlers just set UP and DOWN; onFrame turns those into wheel spin and takes the strain on the
 * torso joint as the tension. judgeTension passes it to the tear, the sound, the bar and three
 * pairs of flags, which pressureHeld reports by stage. The tear and both contact handlers end in
 * outcome(), which sets MAN_DIE and so stops further answers. setUp must have built the rope
 * before the first onFrame, which uses w unchecked.
 */
#include "levels/interrogations/Level7.h"

#include "engines/Strova/StrovaWorld.h"
#include "game/Utilities.h"
#include "kit/controls/HoldButton.h"
#include "kit/gore/headFullBodyLev1.h"
#include "kit/gore/manAllGuts.h"
#include "kit/kinds/circleDyn.h"
#include "kit/rigs/SceneOrder.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/tween/Tweener.h"
#include "services/sounds.h"

#include <algorithm>

RT_REGISTER_CLASS(Level7, "Level7");
RT_REQUIRE_SYMBOL("headFullBodyLev1");
RT_REQUIRE_SYMBOL("manAllGuts");

namespace {
using P = HeroSpeechPanel;

// Each stage's lead-in has two phases: a pull plays the first, the let-go after it the second.
const InterrogationDef kDef{.mission = {.hud = HudRequest::AtSetUp, .dragBodies = false},
                            .panel = "heroSpeechPanelMCL7",
                            .stages = {{&P::INTERROG_STEP_1, &P::INTERROG_STAGE_1_INTRO, "quest2_intro"},
                                       {&P::STOP_STEP_1, &P::INTERROG_STAGE_1, "quest2", true},
                                       {&P::INTERROG_STEP_2, &P::INTERROG_STAGE_2_INTRO, "quest4Intro"},
                                       {&P::STOP_STEP_2, &P::INTERROG_STAGE_2, "quest4Intro2"},
                                       {&P::INTERROG_STEP_3, &P::INTERROG_STAGE_3_INTRO, "quest5Intro"},
                                       {&P::STOP_STEP_3, &P::INTERROG_STAGE_3, "quest5Intro2"}},
                            .told = &P::INTERROG_STEP_TRUE,
                            .comments = {comment::end, comment::failDead}};

const std::vector<std::string> kLimbs = {"armB1", "armB2L7", "armT1",    "armT2L7", "foot1",
                                         "foot2", "footB1",  "footB2L7", "footT1",  "footT2L7"};

using RP = RopeParticle;
// The truck rope from its base to the truck, then the second rope from the post to the man.
constexpr RopeParticle kParticles[] = {
    RP::pinned("jropeCarBase"), RP::loose(265, 248),    RP::loose(289, 248),
    RP::loose(299, 227),        RP::pinned("jropeCar"), RP::placed("jrope"),
    RP::loose(42, 202),         RP::loose(63, 215),     RP::pinned("jRopeMan")};
// The numbers are positions in kParticles. No link joins 4 to 5, which is what makes two separate
// ropes; inserting a particle shifts the numbers after it.
constexpr RopeLink kLinks[] = {{0, 1, "ropeText1"}, {1, 2, "ropeText2"}, {2, 3, "ropeText3"},
                               {3, 4, "ropeText4"}, {5, 6, "ropeText5"}, {6, 7, "ropeText6"},
                               {7, 8, "ropeText7"}};
const RopeDef kRope{.clipBounds = rt::Rect{-50, 0, 580, 255},
                    .grav = {0, 0.45},
                    .iterations = 1,
                    .particles = kParticles,
                    .links = kLinks};

// Gives null when the node is gone or is not a T, so a stored joint or head can be tested after
// its removal.
template <class T> T* alive(const std::weak_ptr<rt::DisplayNode>& w) {
    return dynamic_cast<T*>(w.lock().get());
}
} // namespace

Level7::Children::Children() : limbs(this, kLimbs), rope(this, kRope) {}

Level7::Level7(const rt::SymbolDef* symbol) : Interrogation(symbol, kDef, &c_) {}

Level7::~Level7() = default;

rt::ChildDecls Level7::declaredChildren() {
    return declare(kDef, Children());
}

void Level7::setUp() {
    UP = DOWN = CHANGE_ROPE = DELETE_ROPE = MAN_DIE = HEAD_EXPLOS = ROPE_STRETCH_S = false;
    READY_RESPOND = READY_RESPOND_TRIG = READY_RESPOND2 = READY_RESPOND_TRIG2 = false;
    READY_RESPOND3 = READY_RESPOND_TRIG3 = false;

    carLoop.start("carLoop", 0);
    ropeStretchLoop.start("ropeStretchLoop", 0);
    for (rt::Clip* blood : {c_.blood1L1MC.get(), c_.blood2L1MC.get(), c_.blood3L1MC.get(),
                            c_.blood1GroundL1MC.get(), c_.blood2GroundL1MC.get()}) {
        blood->stop();
        blood->setVisible(false);
    }
    // Faded out, not hidden: these areas still have to take the touches wired below.
    c_.gasBut->setAlpha(0);
    c_.breakBut->setAlpha(0);
    c_.buttonGroupTwoMC->setScale(Utilities::buttonScale());
    c_.buttonGroupTwoMC->setX(c_.buttonGroupTwoMC->x() + Utilities::_buttOffsetX);

    c_.holeHB->setVisible(false);
    // Weak, because play removes these three: the tear takes both joints, a hit on the head takes
    // the head.
    head_ = c_.headLev7->weak_from_this();
    mouse_ = c_.jMouseAnim1->weak_from_this();
    torsoJoint_ = c_.jBody->weak_from_this();
    onContacts({{*c_.bodyB, Touch::kind<circleDyn>(), [this] { handleBodyCollide(); }},
                {*c_.bodyT, Touch::kind<circleDyn>(), [this] { handleBodyCollide(); }},
                {*c_.headLev7, Touch::kind<circleDyn>(), [this] { handleHeadCollide(); }}});

    c_.rope.build(w, *this, c_.carBody.get());

    HoldButton::attach(*c_.gasBut, rt::Owner(*this), [this](bool held) { gas(held); });
    HoldButton::attach(*c_.breakBut, rt::Owner(*this), [this](bool held) { brake(held); });
}

void Level7::destroy() {
    if (w) w->clearEverything();
    carLoop.stop();
    ropeStretchLoop.stop();
    Interrogation::destroy();
}

void Level7::gas(bool held) {
    if (held) {
        UP = true;
        c_.gasButImg->gotoAndStop(HoldButton::kHeld);
        // A wheel at rest may be asleep in the physics, so it is woken here; its speed changes
        // later, in driveWheels.
        c_.carWheel1->setAwake(true);
        sounds::PlaySnd("carGas");
        carLoop.fadeTo(1, 1);
    } else {
        c_.gasButImg->gotoAndStop(1);
        UP = false;
        carLoop.fadeTo(0, 0.3);
    }
}

// Works as reverse, not as a stop: DOWN drives the spin toward -maxWheelSpeed.
void Level7::brake(bool held) {
    if (held) {
        DOWN = true;
        c_.breakButImg->gotoAndStop(HoldButton::kHeld);
        c_.carWheel2->setAwake(true);
        sounds::PlaySnd("carGasReverse");
    } else {
        c_.breakButImg->gotoAndStop(1);
        DOWN = false;
    }
}

void Level7::onFrame() {
    c_.rope.frame(*w);
    const rt::Point base = SceneOrder::at(*c_.jropeCarBase);
    c_.ropeTextBody->setPosition(base.x, base.y);

    // Runs before this frame's tension is judged, so a flag that cycle() raises now is first seen
    // here on the next frame.
    pressOn();

    if (!DELETE_ROPE)
        if (auto* j = alive<rt::PhysicsJoint>(torsoJoint_)) reactionJoint = j->reactionForce(1);
    judgeTension(tension());
    if (!CHANGE_ROPE) {
        CHANGE_ROPE = true;
        c_.jropeCarBase->setMaxLength(kTruckRope);
    }
    driveWheels();
    stretchPictures();
}

void Level7::judgeTension(double t) {
    // DELETE_ROPE lets this run a single time; the tension stays frozen at 20 or more afterwards
    // and would trigger it again.
    if (!DELETE_ROPE && t >= kTear) {
        sounds::PlaySnd("carBodyExpl");
        ropeStretchLoop.stop();
        // Must come before the removals, because createGuts reads the place of jBody.
        createGuts();
        if (auto* j = alive<rt::PhysicsJoint>(torsoJoint_)) j->remove();
        if (auto* j = alive<rt::PhysicsJoint>(mouse_)) j->remove();
        c_.bPartSpriteMC->setVisible(false);
        DELETE_ROPE = true;
    }
    if (t >= kStretchHeard) {
        // The flag marks that the fade-in was already asked for, so a long pull does not restart
        // it on each frame.
        if (!ROPE_STRETCH_S) {
            ROPE_STRETCH_S = true;
            ropeStretchLoop.fadeTo(1, 1);
        }
    } else {
        ROPE_STRETCH_S = false;
        ropeStretchLoop.fadeTo(0, 0.3);
    }
    const P& p = panel();
    // The first cycle counts from the start; the later two wait for their step, or one early pull
    // would arm all three together.
    cycle(READY_RESPOND, READY_RESPOND_TRIG, t, true);
    cycle(READY_RESPOND2, READY_RESPOND_TRIG2, t, p.INTERROG_STEP_2);
    cycle(READY_RESPOND3, READY_RESPOND_TRIG3, t, p.INTERROG_STEP_3);
    c_.spineHBarIndicatorMC->setX(barAt(t));
}

void Level7::cycle(bool& armed, bool& released, double t, bool counts) {
    if (!counts) return;
    // With t going 5, 17, 9, 1: armed turns true at 17, holds through 9, and at 1 gives way to
    // released. The wide gap keeps a tension that wavers near one limit from counting as several
    // pulls.
    if (!armed && t >= kArm) armed = true;
    if (armed && t <= kRelease && !released) {
        released = true;
        armed = false;
    }
}

double Level7::barAt(double t) {
    // A tension of 10 puts the indicator at 50 and the tearing tension of 20 at 100; a negative
    // reaction stays at 0.
    return std::clamp(kBarPerTension * t, 0.0, kBarEnd);
}

bool Level7::pressureHeld(size_t stage) const {
    if (MAN_DIE) return false;
    // The order must match the stage rows of kDef: even entries are pulls, odd ones let-goes, so
    // stage 3 reads READY_RESPOND_TRIG2.
    static constexpr std::array<bool Level7::*, 6> kHeld = {
        &Level7::READY_RESPOND,       &Level7::READY_RESPOND_TRIG, &Level7::READY_RESPOND2,
        &Level7::READY_RESPOND_TRIG2, &Level7::READY_RESPOND3,     &Level7::READY_RESPOND_TRIG3};
    return stage < kHeld.size() && this->*kHeld[stage];
}

// Changing direction drops the old spin at once: from -40 the gas gives 10, not -30. Near the
// limit 195 becomes 200, while 230 is left at 230. With both pedals held the brake has the last
// word: 50 goes to 60, then 0, then -10, and later frames end at -10 again.
double Level7::nextSpin(double s, bool up, bool down) {
    if (up) {
        if (s < 0) s = 0;
        if (s <= maxWheelSpeed) s = std::min(maxWheelSpeed, s + wheelSpeedInc);
    }
    if (down) {
        if (s > 0) s = 0;
        if (s >= -maxWheelSpeed) s = std::max(-maxWheelSpeed, s - wheelSpeedInc);
    }
    return s;
}

void Level7::driveWheels() {
    // Pedals or not, both wheels turn alike.
    const double s = nextSpin(c_.carWheel2->angularVelocity(), UP, DOWN);
    c_.carWheel1->setAngularVelocity(s);
    c_.carWheel2->setAngularVelocity(s);
}

void Level7::stretchPictures() {
    SceneOrder::stretch(*c_.bPartSpriteMC, SceneOrder::at(*c_.jBody1), SceneOrder::at(*c_.jBody2));
    SceneOrder::stretch(*c_.bBPartSpriteMC, SceneOrder::at(*c_.jBodyBot1), SceneOrder::at(*c_.jBodyBot2));
    SceneOrder::stretch(*c_.fPartSpriteMC, SceneOrder::at(*c_.jFootPos1), SceneOrder::at(*c_.jFootPos2));
}

void Level7::handleBodyCollide() {
    // A body rolling over him can touch more than once; the first touch sets MAN_DIE through
    // outcome() and the rest return here.
    if (MAN_DIE) return;
    if (auto* j = alive<rt::PhysicsJoint>(mouse_)) j->remove();
    outcome();
}

// The head can still burst after his death, so MAN_DIE does not stop this function but skips the
// joint and the verdict. HEAD_EXPLOS keeps it to one burst.
void Level7::handleHeadCollide() {
    auto* head = alive<rt::PhysicsBody>(head_);
    if (!head || HEAD_EXPLOS) return;
    HEAD_EXPLOS = true;
    sounds::PlaySnd("headExplos");
    if (!MAN_DIE)
        if (auto* j = alive<rt::PhysicsJoint>(mouse_)) j->remove();
    if (auto burst = rt::ArtLibrary::current().createAs<headFullBodyLev1>("headFullBodyLev1")) {
        burst->setPosition(head->x(), head->y());
        SceneOrder::insertBelow(*this, burst, c_.carBody.get(), 1);
        burst->explode({burst->x(), burst->y()});
    }
    head->removeFromParent();
    if (!MAN_DIE) outcome();
}

void Level7::createGuts() {
    const rt::Point at = SceneOrder::at(*c_.jBody);
    c_.blood2L1MC->setPosition(at.x - 1, at.y - 3.5);
    c_.blood3L1MC->setPosition(at.x + 9, at.y + 1);
    c_.blood1GroundL1MC->setX(at.x);
    c_.blood2GroundL1MC->setX(at.x - 16);
    for (rt::Clip* blood :
         {c_.blood2L1MC.get(), c_.blood3L1MC.get(), c_.blood1GroundL1MC.get(), c_.blood2GroundL1MC.get()}) {
        blood->setVisible(true);
        blood->gotoAndPlay(1);
    }
    c_.blood1L1MC->setPosition(at.x, at.y);
    rt::Clip* late = c_.blood1L1MC.get();
    rt::Tweener::delayedCall(rt::Owner(*late), kLateBlood, [late] {
        late->setVisible(true);
        late->gotoAndPlay(1);
    });
    if (auto guts = rt::ArtLibrary::current().createAs<manAllGuts>("manAllGuts")) {
        guts->setPosition(c_.bPartSpriteMC->x(), c_.bPartSpriteMC->y());
        // The insertion waits until the physics step is over, and explode() follows it. The
        // position was set beforehand, so the burst starts where the torso picture was at the
        // tear.
        runAfterStep(
            [this, guts] {
                SceneOrder::insertBelow(*this, guts, c_.buttonGroupTwoMC.get(), 1);
                guts->explode({guts->x(), guts->y()});
            },
            rt::Owner(*this));
    }
    if (!MAN_DIE) outcome();
}

// MAN_DIE is set whether or not decide() grants a verdict. It is set last, so the callers' own
// tests of it still see the state before this death.
void Level7::outcome() {
    if (decide()) closeTalk(comment::end, comment::failDead, kResultDelay);
    MAN_DIE = true;
}
