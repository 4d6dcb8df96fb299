/*
 * Contacts and the joysticks' flags set the state, and update() reads it on each frame: it draws
 * the chains, pulls the car to the magnet, drives the crane's motors and then decides whether the
 * guard sees anything. Changes to the weld and to the struck guard are put off with runAfterStep.
 * Endings come as delayed calls to gameOverScreen() or levelCompleteScreen(), which check the
 * state again when they fire.
 */
#include "levels/accidents/Level8.h"

#include "game/Utilities.h"
#include "kit/kinds/BoxCar.h"
#include "kit/kinds/boxDynX.h"
#include "kit/kinds/circleHead.h"
#include "levels/mission/Figure.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/audio/AudioOut.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/ContactReport.h"
#include "runtime/tween/Tweener.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level8, "Level8");

namespace {
const MissionDef kMission19 = {.hud = HudRequest::AtSetUp, .dragBodies = false};

using RP = RopeParticle;
// One chain from the anchor through particles 1 to 3 to the magnet's first end, the other through 5 to 7
// to its second end. Chain links turn but keep their length.
constexpr RopeParticle kParticles[] = {
    RP::pinned("ancJoint"),          RP::loose(181, 101), RP::loose(175, 110), RP::loose(168, 119),
    RP::pinned("magnetExtraJoint1"), RP::loose(195, 101), RP::loose(200, 110), RP::loose(208, 119),
    RP::pinned("magnetExtraJoint2")};
// The numbers index kParticles: {3, 4} ties the loose particle at (168, 119) to magnetExtraJoint1.
// A particle inserted in the middle shifts the numbers of those after it.
constexpr RopeLink kLinks[] = {{1, 2, "chainText3"}, {3, 4, "chainText1"}, {0, 1, "chainText4"},
                               {2, 3, "chainText2"}, {5, 6, "chainText5"}, {7, 8, "chainText7"},
                               {0, 5, "chainText6"}, {6, 7, "chainText8"}};
const RopeDef kChains{.clipBounds = rt::Rect{-200, -200, 880, 520},
                      .grav = {0, 0.15},
                      .iterations = 1,
                      .stretchSkins = false,
                      .particles = kParticles,
                      .links = kLinks};

// Goes by the owner's class alone, so any boxDynX or circleHead counts as the guard; a null owner
// gives false.
bool isGuard(const rt::ContactReport& c) {
    return dynamic_cast<boxDynX*>(c.otherOwner) || dynamic_cast<circleHead*>(c.otherOwner);
}
} // namespace

Level8::Children::Children() : chains(this, kChains) {}

Level8::Level8(const rt::SymbolDef* symbol) : Mission(symbol, kMission19, &c_) {}

Level8::~Level8() = default;

// A temporary Children supplies the named entries. The limbs and the head are added by path, since
// no member names them.
rt::ChildDecls Level8::declaredChildren() {
    rt::ChildDecls out = Children().decls();
    for (const char* limb : limbs::standard)
        out.push_back({std::string("animMan.rag.") + limb});
    out.push_back({"animMan.head"});
    return out;
}

// Answers just to "volume", the key fadeTo() uses; tweenSet ignores other names too.
std::optional<double> Level8::Volume::tweenGet(const std::string& p) const {
    return p == "volume" ? std::optional<double>(volume) : std::nullopt;
}
void Level8::Volume::tweenSet(const std::string& p, double v) {
    if (p == "volume") volume = v;
}

// The wanted volume, which keeps following the fades even when there is no audio and hum_ is null.
double Level8::humVolume() const {
    return volume_->volume;
}

void Level8::setUp() {
    c_.txtL8->setVisible(false);
    // The hum runs silently from the start; the crane's moves fade it in and out.
    if (auto* audio = rt::AudioOut::current()) hum_ = audio->loop("magnetMoveS", kHumRepeats, 0);
    c_.heroDie->stop();

    // weak_from_this() needs a shared_ptr that already owns the level, so this can't move to the
    // constructor.
    c_.joyHor->levelParent = weak_from_this();
    c_.joyVer->levelParent = weak_from_this();
    c_.magnet->setReportBeginContact(true);
    c_.magnet->setReportEndContact(true);
    listenWhileShown(c_.magnet->beginContact,
                     [this](const rt::ContactReport& c) { onMagnetContact(c, true); });
    listenWhileShown(c_.magnet->endContact,
                     [this](const rt::ContactReport& c) { onMagnetContact(c, false); });
    c_.seeArea->setReportBeginContact(true);
    c_.seeArea->setReportEndContact(true);
    listenWhileShown(c_.seeArea->beginContact, [this](const rt::ContactReport& c) { onSeeContact(c, true); });
    listenWhileShown(c_.seeArea->endContact, [this](const rt::ContactReport& c) { onSeeContact(c, false); });
    // The wheels are bodies of their own, so a wheel that strikes the guard kills him as the car's
    // body does.
    for (rt::PhysicsBody* b : {c_.car.get(), c_.wheel1.get(), c_.wheel2.get()}) {
        b->setReportBeginContact(true);
        listenWhileShown(b->beginContact, [this](const rt::ContactReport& c) { onCarContact(c); });
    }
    c_.sensFall->setReportBeginContact(true);
    listenWhileShown(c_.sensFall->beginContact, [this](const rt::ContactReport& c) { onRiver(c); });

    c_.hitAreaMagnet->setVisible(false);
    c_.sigaFall->stop();
    c_.splash->stop();
    // The guard's ragdoll rests where he stands, hidden, until something strikes it.
    guardParts_ = ragdoll::of(*c_.guard, FigureDef{});
    for (rt::PhysicsBody* part : guardParts_) {
        part->setVisible(false);
        part->setAwake(false);
    }
    c_.guardHole->setVisible(false);

    // With an offset of 40, the switch and the vertical stick move 40 to the right and the
    // horizontal stick 40 to the left.
    const double wide = Utilities::_buttOffsetX;
    c_.magnetOn->setX(c_.magnetOn->x() + wide);
    c_.joyVer->setX(c_.joyVer->x() + wide);
    c_.joyHor->setX(c_.joyHor->x() - wide);

    // One hidden joint serves every pickup: onMagnetContact() sets it up and creates it,
    // magnetSwitch() destroys it.
    jointR_ = std::make_shared<rt::PhysicsJoint>();
    jointR_->setVisible(false);
    addChild(jointR_);
    // Fills w_, which update() dereferences, so it comes before the enterFrame listener.
    buildChains();

    const rt::Owner owner(*this);
    auto hold = [&](rt::DisplayNode& button, bool craneJoystickHost::*flag) {
        button.addEventListener(
            rt::ev::MouseDown, [this, flag](rt::TreeEvent&) { this->*flag = true; }, owner);
        button.addEventListener(
            rt::ev::MouseUp, [this, flag](rt::TreeEvent&) { this->*flag = false; }, owner);
    };
    hold(*c_.butDown, &craneJoystickHost::BOOL_BUTT_DOWN);
    hold(*c_.butUp, &craneJoystickHost::BOOL_BUTT_UP);
    hold(*c_.butLeft, &craneJoystickHost::BOOL_BUTT_LEFT);
    hold(*c_.butRight, &craneJoystickHost::BOOL_BUTT_RIGHT);
    c_.magnetOn->addEventListener(
        rt::ev::TouchTap, [this](rt::TreeEvent&) { magnetSwitch(); }, owner);
    if (auto* st = stage())
        listenWhileShown(
            st->enterFrame, [this] { update(); }, 10);
}

void Level8::buildChains() {
    // Under the magnet and under what lay right below it, both of which cover the chains.
    c_.chains.build(w_, *this, c_.magnet.get());
}

void Level8::destroy() {
    if (w_) w_->clearEverything();
    if (hum_) hum_->stop();
    hum_.reset();
    Mission::destroy();
}

// Switching on makes no joint: the pull in update() draws the car in, and its next begin contact
// welds it.
void Level8::magnetSwitch() {
    sounds::PlaySnd("controlPanClick");
    if (!BOOL_MAGNET_ON) {
        BOOL_MAGNET_ON = true;
        c_.magnetOn->gotoAndStop(kMagnetOn);
        return;
    }
    // The flags drop at once, the joint after the physics step. BOOL_MAGNET_BODY stays, as it
    // follows the contact and clears when the car leaves the magnet.
    BOOL_MAGNET_ON = false;
    BOOL_ROPE_JOINT = false;
    runAfterStep([this] { jointR_->destroyJoint(); }, rt::Owner(*this));
    c_.magnetOn->gotoAndStop(1);
}

// The car counts only as both body and owner. Anything else falls through to the guard test, which
// looks at begin contacts alone.
void Level8::onMagnetContact(const rt::ContactReport& c, bool begins) {
    if (c.otherBody == c_.car.get() && c.otherOwner == c_.car.get()) {
        if (!begins) {
            BOOL_MAGNET_BODY = false;
            return;
        }
        sounds::PlaySnd("magnetCarContact");
        BOOL_MAGNET_BODY = true;
        if (BOOL_MAGNET_ON && !BOOL_ROPE_JOINT) {
            // Raised before the joint exists, so a second contact in the same step can't queue
            // another weld.
            BOOL_ROPE_JOINT = true;
            runAfterStep(
                [this] {
                    // Held as they lie at this moment.
                    jointR_->setKind(rt::JointKind::Weld);
                    jointR_->setBodies(c_.magnet.get(), c_.car.get());
                    // One point serves as both anchors, so the weld has no gap to close and
                    // doesn't tug the car towards the magnet.
                    const rt::Point m = c_.magnet->positionPx();
                    jointR_->setPosition(m.x, m.y);
                    jointR_->props().anchorA = m;
                    jointR_->props().anchorB = m;
                    jointR_->createJoint();
                },
                rt::Owner(*this));
        }
        return;
    }
    if (begins && isGuard(c)) guardDies();
}

void Level8::onCarContact(const rt::ContactReport& c) {
    if (isGuard(c)) guardDies();
}

// Each flag holds the latest begin or end, not a count. The tests are independent, so one contact
// may set both.
void Level8::onSeeContact(const rt::ContactReport& c, bool begins) {
    if (c.otherOwner == c_.car.get()) SEE_CAR = begins;
    if (dynamic_cast<BoxCar*>(c.otherOwner)) SEE_MAGNET = begins;
}

void Level8::guardDies() {
    if (MAN_DEATH) return;
    // Raised at once, so more hits in the same step do nothing; the visible change waits until the
    // step is over.
    MAN_DEATH = true;
    runAfterStep(
        [this] {
            sounds::PlaySnd("magnetBodyHit");
            c_.seeImg->setVisible(false);
            c_.guardAnim->setVisible(false);
            c_.guardAnim->stop();
            c_.guard->stop();
            for (rt::PhysicsBody* part : guardParts_)
                part->setVisible(true);
            dropCigarette();
            rt::Tweener::delayedCall(rt::Owner(*this), kKilledDelay, [this] { gameOverScreen(); });
        },
        rt::Owner(*this));
}

void Level8::dropCigarette() {
    // The cigarette sits inside the guard's animation, so its stage position is converted to the
    // space of sigaFall's parent.
    const rt::Point p = c_.sigaFall->parent()->globalToLocal(stagePos(c_.siga.get()));
    c_.sigaFall->setPosition(p.x, p.y);
    c_.sigaFall->gotoAndPlay(1);
}

void Level8::onRiver(const rt::ContactReport& c) {
    const bool carIn = c.otherOwner == c_.car.get();
    if (!carIn && !dynamic_cast<boxDynX*>(c.otherOwner)) return;
    sounds::PlaySnd("splashWater");
    // setUp() stopped the splash on frame 1; once it has moved on, later arrivals leave it alone.
    if (c_.splash->currentFrame() == 1) c_.splash->play();
    if (!carIn) {
        rt::Tweener::delayedCall(rt::Owner(*this), kSplashFailDelay, [this] { gameOverScreen(); });
        return;
    }
    const int lookDown = c_.guardAnim->frameOfLabel(kLookDown);
    // Skipped when he already stands on the label's frame, so two car contacts in one frame don't
    // drop the cigarette twice.
    if (c_.guardAnim->currentFrame() != lookDown) {
        c_.guardAnim->gotoAndPlay(kLookDown);
        c_.guard->stop();
        dropCigarette();
    }
    c_.seeImg->setVisible(false);
    rt::Tweener::delayedCall(rt::Owner(*this), kSplashWinDelay, [this] { levelCompleteScreen(); });
}

// The tween moves volume_, and each step copies it to the channel. crane() calls this twice a
// frame, even when nothing moves.
void Level8::fadeTo(double volume, double seconds) {
    rt::Tweener::addTween(volume_, {.to = {{"volume", volume}},
                                    .time = seconds,
                                    .onUpdate = [this] { fadeSound(); },
                                    .owner = rt::Owner(*this)});
}

void Level8::fadeSound() {
    if (hum_) hum_->setVolume(volume_->volume);
}

void Level8::update() {
    // BOOL_MAGNET means the car is within reach by overlap on screen; BOOL_MAGNET_BODY means the
    // bodies touch.
    BOOL_MAGNET = c_.hitAreaMagnet->hitTestObject(*c_.car);

    // Drawn first, so the chains show the anchors of the frame before.
    c_.chains.frame(*w_);

    // The force grows with distance: centres 0.5 m apart give 50, 0.2 m apart 20. Once the weld is
    // requested, the pull ends.
    if (BOOL_MAGNET_ON && !BOOL_ROPE_JOINT && BOOL_MAGNET)
        c_.car->applyForce((c_.magnet->worldCenter() - c_.car->worldCenter()) * kPull);

    // Both clips restart together, so animMan and the animation inside it stay in step.
    if (c_.guardAnim->currentFrame() == kLoopEnd) {
        c_.guard->gotoAndPlay(1);
        c_.guardAnim->gotoAndPlay(1);
    }

    // Runs before the sight test, which needs this frame's BOOL_MOVING and BOOL_MOVING2.
    crane();

    const int look = c_.guardAnim->currentFrame();
    // At frame 75, a still crane with an empty magnet goes unseen, but a car touching the magnet
    // in his view is seen even if nothing moves.
    const bool seen = ((BOOL_MOVING || BOOL_MOVING2) && SEE_MAGNET) || (SEE_CAR && BOOL_ROPE_JOINT) ||
                      (SEE_CAR && BOOL_MAGNET_BODY);
    if (look >= kLookFrom && look <= kLookTo && seen && !BOOL_SHOOT_ANIM) {
        c_.guardAnim->gotoAndPlay(kShoot);
        c_.guard->stop();
        c_.heroDie->gotoAndPlay(1);
        rt::Tweener::delayedCall(rt::Owner(*this), kSeenDelay, [this] { gameOverScreen(); });
        // Makes this happen once. From the next frame crane() holds both motors at 0, and
        // levelCompleteScreen() refuses a win.
        BOOL_SHOOT_ANIM = true;
    }
}

void Level8::crane() {
    // Each axis fades the hum its own way every frame; the horizontal one, second, has the last word.
    auto drive = [this](rt::PhysicsJoint& joint, double speed, bool& moving) {
        joint.setMotorSpeed(speed);
        moving = speed != 0;
        fadeTo(moving ? 1 : 0, moving ? kHumUp : kHumDown);
    };
    // Driving at speed 0, rather than just returning, stops the motors, clears the moving flags
    // and fades the hum out.
    if (BOOL_SHOOT_ANIM || KILL_3 || KILL_4) {
        drive(*c_.jScrapCar1, 0, BOOL_MOVING);
        drive(*c_.jScrapCar2, 0, BOOL_MOVING2);
        return;
    }
    // At 85 degrees down is refused and up still works; at 15 it is the reverse. Up wins over down
    // and left over right, and the second joint has no angle limit here.
    const double arm = c_.scrapHand1->rotation();
    const bool down = BOOL_BUTT_DOWN && arm < kDownBelow;
    const bool up = BOOL_BUTT_UP && arm > kUpAbove;
    drive(*c_.jScrapCar1, up ? -kMotorSpeed : down ? kMotorSpeed : 0, BOOL_MOVING);
    drive(*c_.jScrapCar2, BOOL_BUTT_LEFT ? kMotorSpeed : BOOL_BUTT_RIGHT ? -kMotorSpeed : 0, BOOL_MOVING2);
}

// A splash doesn't settle the win: if the guard is killed 0.5 s after it, the win due at 1 s is
// dropped and the loss comes at about 3.5 s.
void Level8::levelCompleteScreen() {
    if (MAN_DEATH || BOOL_SHOOT_ANIM || KILL_4) return;
    KILL_4 = true;
    report(Outcome::Won);
}

void Level8::gameOverScreen() {
    // Several losses can be pending: if he sees the crane and is killed 0.5 s later, the call at
    // about 3.5 s reports and the one at 4 s does nothing.
    if (KILL_3 || KILL_4) return;
    if (MAN_DEATH) c_.txtL8->setVisible(true);
    KILL_3 = true;
    report(Outcome::Lost);
}
