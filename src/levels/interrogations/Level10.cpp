/*
 * Runs the interrogation with the saw. Two held buttons set the motor speed of jSaw, the switch
 * sets SAW_ON, and onFrame() turns overlaps of the saw with the marks and the body into stage
 * flags, blood, sound and death. pressureHeld() reports those flags by stage. brokeFunction()
 * counts the cut logs, on which the two later stages depend. The sound loops run from setUp() to
 * destroy() and are only faded in between.
 */
#include "levels/interrogations/Level10.h"

#include "game/Utilities.h"
#include "kit/controls/HoldButton.h"
#include "kit/rigs/SceneOrder.h"
#include "kit/rigs/brevno.h"
#include "kit/rigs/brevnoBroken.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/tween/Tweener.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level10, "Level10");
RT_REQUIRE_SYMBOL("brevnoBroken");

namespace {
using P = HeroSpeechPanel;

// The step and stage flags named here belong to the panel. The level has its own INTERROG_STAGE_1
// to 3, which pressureHeld() reads.
const InterrogationDef kDef{.mission = {.hud = HudRequest::AtSetUp, .dragBodies = true},
                            .panel = "heroSpeechPanelMCL7",
                            .stages = {{&P::INTERROG_STEP_2, &P::INTERROG_STAGE_1, "quest3_Intro"},
                                       {&P::INTERROG_STEP_3, &P::INTERROG_STAGE_2, "quest4_Intro"},
                                       {&P::INTERROG_STEP_4, &P::INTERROG_STAGE_3, "quest5_Intro"}},
                            .told = &P::INTERROG_STEP_TRUE,
                            .comments = {comment::end, comment::failDead}};

constexpr int kLegMask = 1, kTrunkMask = 4, kHeadMask = 1;
} // namespace

// c_ is constructed after the base, so the base constructor may keep this address but must not use
// what it points to.
Level10::Level10(const rt::SymbolDef* symbol) : Interrogation(symbol, kDef, &c_) {}

Level10::~Level10() = default;

rt::ChildDecls Level10::declaredChildren() {
    return declare(kDef, Children());
}

void Level10::setUp() {
    SAW_ON = MAN_AREA_1 = BLOOD_PLAY = MAN_DIE_BEF = MAN_DIE = MAN_CUT_HEAD = false;
    INTERROG_STAGE_1 = INTERROG_STAGE_2 = INTERROG_STAGE_3 = false;
    brevnoNum = 0;

    sawLoopS.start("sawLoopS", 0);
    sawMoveLoopS.start("sawMoveLoopS", 0);
    sawInBodyS.start("sawInBodyS", 0);
    panel().hideButtons();
    panel().show2Buttons();
    for (rt::Clip* c : {c_.bloodL10MC.get(), c_.bloodL10GroundMC.get(), c_.gutsAnim.get()}) {
        c->stop();
        c->setVisible(false);
    }
    c_.footSawAnim->stop();
    c_.bodyHalf->setVisible(false);
    c_.headHalf->setVisible(false);
    for (rt::Clip* mark : {c_.hitArea1.get(), c_.hitArea2.get(), c_.hitArea3.get()})
        mark->setVisible(false);
    c_.holeHB->setVisible(false);
    c_.sawImg->stop();
    c_.sawImg->setVisible(false);
    c_.sawAnim->stop();
    // A positive offset moves the red panel right and the other controls left: with 40, x 100
    // becomes 140 and x 500 becomes 460.
    c_.butPanelRed->setX(c_.butPanelRed->x() + Utilities::_buttOffsetX);
    for (rt::DisplayNode* n : {static_cast<rt::DisplayNode*>(c_.rightBut.get()),
                               static_cast<rt::DisplayNode*>(c_.leftBut.get()), c_.butPanelGreenImg.get()})
        n->setX(n->x() - Utilities::_buttOffsetX);

    HoldButton::attach(*c_.leftBut, rt::Owner(*this),
                       [this](bool held) { direction(*c_.leftBut, -kSawSpeed, held); });
    HoldButton::attach(*c_.rightBut, rt::Owner(*this),
                       [this](bool held) { direction(*c_.rightBut, kSawSpeed, held); });
    c_.sawBut->addEventListener(
        rt::ev::TouchTap, [this](rt::TreeEvent&) { sawButton(); }, rt::Owner(*this));
}

void Level10::destroy() {
    for (LoopChannel* loop : {&sawLoopS, &sawMoveLoopS, &sawInBodyS})
        loop->stop();
    Interrogation::destroy();
}

void Level10::direction(rt::Clip& button, double speed, bool held) {
    button.gotoAndStop(held ? HoldButton::kHeld : 1);
    // Letting go of either button stops the saw, even while the other is held.
    c_.jSaw->setMotorSpeed(held ? speed : 0);
    if (held)
        sawMoveLoopS.fadeTo(1, 1);
    else
        sawMoveLoopS.fadeTo(0, 0.3);
}

void Level10::sawButton() {
    sounds::PlaySnd("controlPanClick");
    // Once MAN_DIE_BEF is set, a running saw matches neither branch: the click sounds, but the saw
    // stays on.
    if (!SAW_ON) {
        sawLoopS.fadeTo(1, 1);
        c_.sawBut->gotoAndStop(kSawOn);
        c_.sawAnim->play();
        SAW_ON = true;
        c_.sensPass->setSensor(true);
    } else if (!MAN_DIE_BEF) {
        sawLoopS.fadeTo(0, 0.3);
        c_.sawBut->gotoAndStop(1);
        c_.sawAnim->stop();
        SAW_ON = false;
        c_.sensPass->setSensor(false);
    }
}

bool Level10::sawAt(const rt::DisplayNode& thing) const {
    return c_.sawImg->hitTestObject(thing);
}

void Level10::onFrame() {
    if (sawAt(*c_.hitArea1)) {
        if (SAW_ON) {
            // MAN_AREA_1 is a latch, so play() is called once on arrival and not in every frame
            // the saw stays there.
            if (!MAN_AREA_1) {
                MAN_AREA_1 = INTERROG_STAGE_1 = true;
                if (!MAN_DIE_BEF) c_.footSawAnim->play();
            }
        } else {
            INTERROG_STAGE_1 = false;
            if (!MAN_DIE_BEF) c_.footSawAnim->gotoAndStop(1);
        }
    } else {
        MAN_AREA_1 = INTERROG_STAGE_1 = false;
        if (!MAN_DIE_BEF) c_.footSawAnim->gotoAndStop(1);
    }
    // Switching off clears the latch, so switching on again at the foot starts its animation anew.
    if (!SAW_ON) MAN_AREA_1 = false;

    pressOn();

    // The count must be four while the saw overlaps the mark; with five logs cut the flag can no
    // longer be raised. Once raised, it stays up.
    if (sawAt(*c_.hitArea2) && brevnoNum == kStage3Logs) INTERROG_STAGE_3 = true;

    if (sawAt(*c_.hitArea3)) {
        if (!MAN_DIE) finalCut();
    } else if (sawAt(*c_.bodyB) && SAW_ON) {
        // BLOOD_PLAY starts the blood once per entry. The lines after this block run each frame,
        // so the blood follows the saw: with the saw at x 200 it is at 215.
        if (!BLOOD_PLAY) {
            c_.bloodL10MC->play();
            BLOOD_PLAY = true;
            if (!MAN_DIE_BEF) earlyDeath();
        }
        sawInBodyS.fadeTo(1, 1);
        c_.bloodL10MC->setVisible(true);
        c_.bloodL10MC->setX(c_.sawBodyMC->x() + kBloodAhead);
    } else if (!sawAt(*c_.bodyB)) {
        BLOOD_PLAY = false;
        c_.bloodL10MC->stop();
        c_.bloodL10MC->setVisible(false);
        sawInBodyS.fadeTo(0, 0.3);
    }

    // headLev10 lies inside animMan, so the positions are added: (40, -100) in a man at (300, 250)
    // gives (340, 150). The copying ends at the final cut, which shows headHalf.
    if (!MAN_CUT_HEAD)
        c_.headHalf->setPosition(c_.headLev10->x() + c_.animMan->x(), c_.headLev10->y() + c_.animMan->y());
}

bool Level10::pressureHeld(size_t stage) const {
    // Stages count from 0. The first also needs the panel's INTERROG_STEP_1, so a saw already at
    // the foot does not count before that.
    switch (stage) {
    case 0:
        return INTERROG_STAGE_1 && panel().INTERROG_STEP_1;
    case 1:
        return INTERROG_STAGE_2;
    default:
        return INTERROG_STAGE_3;
    }
}

void Level10::finalCut() {
    sounds::PlaySnd("bodyHalfFall");
    MAN_DIE = true;
    for (rt::PhysicsBody* leg : {c_.footB1.get(), c_.footT1.get(), c_.foot1.get()})
        leg->setMaskBits(kLegMask);
    for (rt::PhysicsBody* trunk : {c_.bodyB.get(), c_.bodyT.get(), c_.armB1.get()})
        trunk->setMaskBits(kTrunkMask);
    c_.bloodL10MC->stop();
    c_.bloodL10MC->setVisible(false);
    c_.bodyHalf->setVisible(true);
    c_.gutsAnim->setVisible(true);
    c_.gutsAnim->play();
    MAN_CUT_HEAD = true;
    c_.headHalf->setVisible(true);
    c_.headLev10->setMaskBits(kHeadMask);
    if (decide()) closeTalk(comment::end, comment::failDead, kResultDelay);
}

void Level10::earlyDeath() {
    panel().stop();
    panel().setVisible(false);
    // From here on onFrame() leaves footSawAnim alone, so the death animation started below is not
    // rewound.
    MAN_DIE_BEF = true;
    rt::Tweener::addTween(*c_.butPanelRed,
                          {.to = {{"x", kPanelAway}}, .time = 1, .transition = "easeOutExpo"});
    for (rt::PhysicsJoint* pin : {c_.jMouseAnim1.get(), c_.jMouseAnim2.get(), c_.jMouseBodyB.get()})
        pin->remove();
    sounds::PlaySnd("sawCutFast");
    c_.footSawAnim->gotoAndPlay(kFootDead);
}

void Level10::brokeFunction(brevno& bodyRemove, rt::Vec2 m_velocity, double m_angularVelocity, double xPos,
                            double yPos, double rotPos) {
    sounds::PlaySnd("sawCutFast");
    if (++brevnoNum == kStage2Logs) INTERROG_STAGE_2 = true;
    // The log may be gone before the deferred call runs, so it is held weakly, while its motion
    // and place are captured by value.
    std::weak_ptr<rt::DisplayNode> log = bodyRemove.weak_from_this();
    // Bodies must not be added or removed during a physics step, so the swap waits for its end.
    runAfterStep(
        [this, log, m_velocity, m_angularVelocity, xPos, yPos, rotPos] {
            auto halves = rt::ArtLibrary::current().createAs<brevnoBroken>("brevnoBroken");
            if (halves) {
                halves->setPosition(xPos, yPos);
                halves->setRotation(rotPos);
                SceneOrder::insertBelow(*this, halves, c_.frontLev10MC.get(), 1);
                halves->explode(m_velocity, m_angularVelocity);
            }
            if (auto l = log.lock()) l->removeFromParent();
        },
        rt::Owner(*this));
}
