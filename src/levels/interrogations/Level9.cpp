/*
 * Lets two fingers bend a pair of birches by their hold ropes, and a tap on cutOn end the scene by
 * tearing the man or letting him go. grab() and letGo() track one finger for each hand; onFrame
 * carries the dragged places into the physics bodies, tests them against two pairs of zones and
 * latches the flags that pressureHeld reports. cut() asks decide() first, then picks the ending
 * from where the hands are at that moment. A losing ending leaves a hint in failHint_ for onReport
 * to show. setUp fills followers_ and builds the ropes that the frame steps work on.
 */
#include "levels/interrogations/Level9.h"

#include "engines/Strova/Constraint.h"
#include "engines/Strova/Particle.h"
#include "engines/Strova/StrovaWorld.h"
#include "kit/gore/RadialBlast.h"
#include "kit/gore/manAllGuts2.h"
#include "kit/rigs/SceneOrder.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "services/ach.h"
#include "services/sounds.h"

#include <cmath>
#include <string>

RT_REGISTER_CLASS(Level9, "Level9");
RT_REQUIRE_SYMBOL("manAllGuts2");

namespace {
using P = HeroSpeechPanel;

const InterrogationDef kDef{.mission = {.hud = HudRequest::AtSetUp, .dragBodies = false},
                            .panel = "heroSpeechPanelMC",
                            .stages = {{&P::INTERROG_STEP_2, &P::INTERROG_STAGE_1, "quest3_Intro"},
                                       {&P::INTERROG_STEP_3, &P::INTERROG_STAGE_2, "quest4_Intro"}},
                            .told = &P::INTERROG_STEP_4,
                            .comments = {comment::end, comment::fail}};

// Four names for birch 1 from the ground up, then four for birch 2. birch() finds its parts by
// position, so this list and the two below must keep the same order.
const std::vector<std::string> kBlocks = {"tree1BlockBottom", "tree1BlockMid1",   "tree1BlockMid2",
                                          "tree1BlockTop",    "tree2BlockBottom", "tree2BlockMid1",
                                          "tree2BlockMid2",   "tree2BlockTop"};
const std::vector<std::string> kTreeJoints = {"treeJointBottom1", "treeJointMidOne1", "treeJointMidTwo1",
                                              "treeJointTop1",    "treeJointBottom2", "treeJointMidOne2",
                                              "treeJointMidTwo2", "treeJointTop2"};
const std::vector<std::string> kTreeImgs = {"tree1Part1Img", "tree1Part2Img", "tree1Part3Img",
                                            "tree1Part4Img", "tree2Part1Img", "tree2Part2Img",
                                            "tree2Part3Img", "tree2Part4Img"};
const std::vector<std::string> kMan = {"armT1L9",  "armB1L9", "armT2",  "armB2",    "footT1L9",
                                       "footB1L9", "footT2",  "footB2", "footPes1", "footPes2"};

using RP = RopeParticle;
// Six ropes: a hold rope from each birch's top to a hand, whose last two links wear no skin; an arm rope
// and a foot rope from each birch to the man.
constexpr RopeParticle kParticles[] = {
    // hold rope 1, birch 1's top to hand 1
    RP::held(101, 315), RP::pinned("treeJointTop1"), RP::loose(112, 171), RP::loose(112, 194),
    RP::loose(111, 221), RP::loose(109, 246), RP::loose(105, 274), RP::loose(101, 297),
    // hold rope 2
    RP::held(391, 315), RP::pinned("treeJointTop2"), RP::loose(381, 171), RP::loose(381, 194),
    RP::loose(382, 221), RP::loose(384, 246), RP::loose(387, 274), RP::loose(392, 297),
    // arm rope 1, foot rope 1
    RP::pinned("tree1BlockTop", 3), RP::pinned("jArmT1L9", 3), RP::loose(134, 131), RP::loose(153, 134),
    RP::loose(172, 136), RP::loose(192, 139), RP::pinned("tree1BlockBottom", 3), RP::pinned("jFootB1L9", 3),
    RP::loose(144, 220), RP::loose(163, 221), RP::loose(182, 223),
    // arm rope 2, foot rope 2
    RP::pinned("tree2BlockTop", 3), RP::pinned("jArmT2L9", 3), RP::loose(318, 143), RP::loose(338, 138),
    RP::loose(357, 134), RP::pinned("tree2BlockBottom", 3), RP::pinned("jFootB2L9", 3), RP::loose(301, 230),
    RP::loose(319, 227), RP::loose(336, 224), RP::loose(354, 221)};
// The numbers are positions in kParticles, and a rope need not list its points in order: arm rope
// 1 runs 16, 18, 19, 20, 21, 17, because its two pinned ends come first in the table.
constexpr RopeLink kLinks[] = {
    {1, 2, "ropeText1"},    {2, 3, "ropeText2"},    {3, 4, "ropeText3"},    {4, 5, "ropeText4"},
    {5, 6, "ropeText5"},    {6, 7, nullptr},        {7, 0, nullptr},        {9, 10, "ropeText8"},
    {10, 11, "ropeText9"},  {11, 12, "ropeText10"}, {12, 13, "ropeText11"}, {13, 14, "ropeText12"},
    {14, 15, nullptr},      {15, 8, nullptr},       {16, 18, "ropeText15"}, {18, 19, "ropeText16"},
    {19, 20, "ropeText17"}, {20, 21, "ropeText18"}, {21, 17, "ropeText19"}, {22, 24, "ropeText20"},
    {24, 25, "ropeText21"}, {25, 26, "ropeText22"}, {26, 23, "ropeText23"}, {28, 29, "ropeText24"},
    {29, 30, "ropeText25"}, {30, 31, "ropeText26"}, {31, 27, "ropeText27"}, {33, 34, "ropeText28"},
    {34, 35, "ropeText29"}, {35, 36, "ropeText30"}, {36, 37, "ropeText31"}, {37, 32, "ropeText32"}};
const RopeDef kRopes{.clipBounds = rt::Rect{-50, 0, 580, 300},
                     .grav = {0, 0.45},
                     .iterations = 1,
                     .particles = kParticles,
                     .links = kLinks};
// Counted from 0 in kLinks, as the hand particles are in kParticles. A row added before one of
// these entries shifts it, and the wrong link would then be cut or the wrong point moved to the
// hand.
constexpr int kHeldEnd[2] = {6, 13}; // the links 7-0 and 15-8
constexpr int kHandParticle[2] = {0, 8};

// Pictures that stand at one place and point at another.
struct Follow {
    const char* picture;
    const char* at;
    const char* toward;
};
// The fourth part of each birch is absent because no block stands above it to point at;
// followPhysics works out its angle instead. The belly halves are followed even while hidden, so
// they are already in place when tear() shows them.
constexpr Follow kFollows[] = {
    {"tree1Part1Img", "treeJointBottom1", "tree1BlockMid1"},
    {"tree2Part1Img", "treeJointBottom2", "tree2BlockMid1"},
    {"tree1Part2Img", "tree1BlockMid1", "tree1BlockMid2"},
    {"tree2Part2Img", "tree2BlockMid1", "tree2BlockMid2"},
    {"tree1Part3Img", "tree1BlockMid2", "tree1BlockTop"},
    {"tree2Part3Img", "tree2BlockMid2", "tree2BlockTop"},
    {"belly", "jBodyL9", "jHeadL9"},
    {"belly2", "jBodyL9", "jArm2L9"},
    {"bellyPart1", "jFoot1L9", "jArm1L9"},
    {"bellyPart2", "jFoot2L9", "jArm2L9"},
};

// Upward is negative y. Birch 1's top is flung to the left and birch 2's to the right, so the
// trees spring apart.
const rt::Vec2 kFlingTop1{-110, -50}, kFlingTop2{110, -46};
constexpr double kThrowX = -25, kThrowY = -50;
constexpr int kBorderMask = 2;

// A name that is not found gives an empty pointer, and followPhysics then skips that row.
std::weak_ptr<rt::DisplayNode> weakChild(const rt::DisplayNode& level, const char* name) {
    rt::DisplayNode* n = level.find(name);
    return n ? n->weak_from_this() : std::weak_ptr<rt::DisplayNode>();
}
} // namespace

Level9::Children::Children()
    : blocks(this, kBlocks), joints(this, kTreeJoints), treeImgs(this, kTreeImgs), man(this, kMan),
      ropes(this, kRopes) {}

// n is 0 or 1 and is not checked. Birch 1 of the argument takes entries 4 to 7, so index 3 in the
// result is the top part. The pointers are borrowed from the level's children.
Level9::Children::Birch Level9::Children::birch(int n) const {
    Birch b{};
    for (size_t i = 0; i < 4; ++i) {
        b.blocks[i] = blocks[n * 4 + i].get();
        b.joints[i] = joints[n * 4 + i].get();
        b.pictures[i] = treeImgs[n * 4 + i].get();
    }
    return b;
}

Level9::Level9(const rt::SymbolDef* symbol) : Interrogation(symbol, kDef, &c_) {}

Level9::~Level9() = default;

rt::ChildDecls Level9::declaredChildren() {
    return declare(kDef, Children());
}

void Level9::setUp() {
    HAND_1_DRAG = HAND_2_DRAG = ROPE_REMOVE = false;
    INTERROG_STAGE_1 = INTERROG_STAGE_2 = false;
    touchMoveID.reset();
    touchMoveID_2.reset();

    for (rt::DisplayNode* hint :
         {c_.txtL9H1.get(), c_.txtL9H2.get(), static_cast<rt::DisplayNode*>(c_.txtL9H3.get())})
        hint->setVisible(false);
    c_.txtL9H3->gotoAndStop(1);
    ropeLoopSound.start("ropeStretchBirchS", 0);

    for (rt::Clip* blood : {c_.bloodL9MC.get(), c_.bloodGroundL9MC.get()}) {
        blood->stop();
        blood->setVisible(false);
    }
    for (rt::DisplayNode* n : {static_cast<rt::DisplayNode*>(c_.bodyPart1.get()),
                               static_cast<rt::DisplayNode*>(c_.bodyPart2.get()), c_.bellyPart1.get(),
                               c_.bellyPart2.get(), c_.holeHB.get()})
        n->setVisible(false);
    c_.handRope1MC->gotoAndStop(1);
    c_.handRope2MC->gotoAndStop(1);

    // onFrame moves the hand ropes just while they are dragged, so they are lined up with their
    // areas once here.
    c_.handRope1MC->setX(c_.dragArea1->x());
    c_.handRope2MC->setX(c_.dragArea2->x());
    for (int hand = 0; hand < 2; ++hand) {
        rt::DisplayNode* area = hand == 0 ? c_.dragArea1.get() : c_.dragArea2.get();
        // Transparent, not hidden, since the area has to receive the touch that starts the drag.
        area->setAlpha(0);
        area->addEventListener(
            rt::ev::TouchBegin,
            [this, hand](rt::TreeEvent& e) {
                if (auto* p = dynamic_cast<rt::PointerEvent*>(&e)) grab(hand, *p);
            },
            rt::Owner(*this));
    }
    // The zones serve as shapes for hitTestObject and are not meant to be seen.
    for (rt::DisplayNode* zone :
         {c_.hitArea1A.get(), c_.hitArea1B.get(), c_.hitArea2A.get(), c_.hitArea2B.get()})
        zone->setVisible(false);
    c_.cutOn->addEventListener(
        rt::ev::TouchTap, [this](rt::TreeEvent&) { cut(); }, rt::Owner(*this));

    resolveFollowers();
    buildRopes();
}

void Level9::buildRopes() {
    // Below the child right under the hand rope, so that child and the hand rope cover it.
    c_.ropes.build(w, *this, c_.handRope1MC.get());
    // The links are fetched right after the build, while their positions in cons still match
    // kLinks; later code uses these handles and needs no index.
    for (int hand = 0; hand < 2; ++hand)
        heldEnd_[hand] = w->cons[kHeldEnd[hand]];
}

void Level9::destroy() {
    if (w) w->clearEverything();
    ropeLoopSound.stop();
    Interrogation::destroy();
}

// Starts a drag for hand 0 or 1. The finger's id is kept so that the end of another touch is not
// taken for this one.
void Level9::grab(int hand, const rt::PointerEvent& e) {
    std::optional<int>& held = hand == 0 ? touchMoveID : touchMoveID_2;
    if (held) return; // one finger per rope
    held = e.touchPointID();
    // The end is listened for on the stage because the area slides along one line, and the finger
    // may be lifted far from it.
    if (rt::Stage* s = stage())
        handEnd_[hand] = s->addEventListener(
            rt::ev::TouchEnd,
            [this, hand](rt::TreeEvent& ev) {
                if (auto* p = dynamic_cast<rt::PointerEvent*>(&ev)) letGo(hand, p->touchPointID());
            },
            rt::Owner(*this));
    ropeLoopSound.fadeTo(1, kLoopFade);
    (hand == 0 ? HAND_1_DRAG : HAND_2_DRAG) = true;
    rt::DisplayNode* area = hand == 0 ? c_.dragArea1.get() : c_.dragArea2.get();
    const double lo = hand == 0 ? kHand1MinX : kHand2MinX, hi = hand == 0 ? kHand1MaxX : kHand2MaxX;
    // The rectangle has no height, so the area slides sideways between lo and hi at kHandY however
    // far the finger strays up or down.
    area->startDrag(false, rt::Rect{lo, kHandY, hi - lo, 0}, e.touchPointID());
}

void Level9::letGo(int hand, int touchId) {
    std::optional<int>& held = hand == 0 ? touchMoveID : touchMoveID_2;
    // An empty id differs from any touch id, so a late or foreign touch end leaves here without
    // stopping a drag.
    if (held != touchId) return;
    held.reset();
    // grab() connects a new listener each time, so the old one is dropped to keep a single one per
    // hand.
    handEnd_[hand].disconnect();
    // One volume for both ropes: letting either go silences the stretch.
    ropeLoopSound.fadeTo(0, kLoopFade);
    (hand == 0 ? HAND_1_DRAG : HAND_2_DRAG) = false;
    (hand == 0 ? c_.dragArea1.get() : c_.dragArea2.get())->stopDrag();
}

// Both hands must be in place at once. The digits in the zone names run opposite to the hands:
// hand 1 goes with hitArea2A and hand 2 with hitArea1A.
bool Level9::onPairA() const {
    return c_.dragArea1->hitTestObject(*c_.hitArea2A) && c_.dragArea2->hitTestObject(*c_.hitArea1A);
}

bool Level9::onPairB() const {
    return c_.dragArea1->hitTestObject(*c_.hitArea2B) && c_.dragArea2->hitTestObject(*c_.hitArea1B);
}

void Level9::onFrame() {
    // Once tear() has set ROPE_REMOVE, a drag still in progress no longer moves the bodies or the
    // hand ropes.
    if (!ROPE_REMOVE) {
        if (HAND_1_DRAG) {
            c_.butBer1->setX(c_.dragArea1->x() + kDragBodyOffset);
            // The new x was set on the display side; this carries it over to the physics body,
            // which the tree joints react to.
            c_.butBer1->syncFromDisplay();
            c_.handRope1MC->setX(c_.dragArea1->x());
        }
        if (HAND_2_DRAG) {
            c_.butBer2->setX(c_.dragArea2->x() - kDragBodyOffset);
            c_.butBer2->syncFromDisplay();
            c_.handRope2MC->setX(c_.dragArea2->x());
        }
    }
    const HeroSpeechPanel& p = panel();
    // These are the level's own flags, not the panel's fields of the same name. They latch:
    // touching the zones for one frame is enough, and they stay set until the next setUp. Zones
    // reached before the panel's step do not count.
    if (onPairA() && p.INTERROG_STEP_2) INTERROG_STAGE_1 = true;
    if (onPairB() && p.INTERROG_STEP_3) INTERROG_STAGE_2 = true;
    // Comes after the latches, so zones reached in this frame count in this frame.
    pressOn();
    if (p.INTERROG_STEP_2 && p.INTERROG_STAGE_1) c_.txtL9H3->setVisible(true);
    if (p.INTERROG_STEP_3 && p.INTERROG_STAGE_2) {
        c_.txtL9H3->setVisible(true);
        c_.txtL9H3->gotoAndStop(kHintFurther);
    }
    followPhysics();
    if (w) {
        // The hands are pinned after the rope step, so whatever the step did to those two
        // particles is overwritten.
        c_.ropes.frame(*w);
        pinHands();
    }
}

// Stage 0 also waits for the panel's first step. The later stage needs no such test, because its
// flag is latched under INTERROG_STEP_3.
bool Level9::pressureHeld(size_t stage) const {
    if (stage == 0) return panel().INTERROG_STEP_1 && INTERROG_STAGE_1;
    return INTERROG_STAGE_2;
}

void Level9::onStagePassed(size_t) {
    sounds::PlaySnd("birchBend");
    c_.txtL9H3->setVisible(false);
}

// Names are looked up once, not on each frame. The pointers are weak because tear() removes
// jBodyL9, which two of the rows follow.
void Level9::resolveFollowers() {
    followers_.clear();
    for (const Follow& f : kFollows)
        followers_.push_back(
            {weakChild(*this, f.picture), weakChild(*this, f.at), weakChild(*this, f.toward)});
}

void Level9::followPhysics() {
    // What follows a removed joint stays where it was.
    for (const Follower& f : followers_) {
        auto picture = f.picture.lock(), at = f.at.lock(), toward = f.toward.lock();
        if (picture && at && toward)
            SceneOrder::pointAt(*picture, SceneOrder::at(*at), SceneOrder::at(*toward));
    }
    for (int t = 0; t < 2; ++t) {
        const Children::Birch b = c_.birch(t);
        // Has to follow the loop above, which has just turned this third picture.
        const double r = b.pictures[2]->rotation();
        b.pictures[3]->setPosition(b.blocks[3]->x(), b.blocks[3]->y());
        // The top bends further than the part below it, by an amount that vanishes at the
        // vertical: -90 stays -90, -60 becomes -45 and -120 becomes -135. The angle is in degrees,
        // hence the conversion for cos.
        b.pictures[3]->setRotation(r + 30 * std::cos(r * rt::kPi / 180));
    }
}

void Level9::pinHands() {
    const rt::DisplayNode* areas[2] = {c_.dragArea1.get(), c_.dragArea2.get()};
    for (int hand = 0; hand < 2; ++hand) {
        // parts is indexed in the order of kParticles. The two points go on following the hands
        // after a cut, but with their links gone they no longer pull on the ropes.
        Particle& p = *w->parts[kHandParticle[hand]];
        p.X = areas[hand]->x();
        p.Y = areas[hand]->y() + kHandRopeDrop;
    }
}

// Unties both hold ropes at the hand; the rest of each rope still hangs from its birch.
void Level9::dropHeldEnds() {
    for (auto& link : heldEnd_)
        if (link && w) w->removeConstraint(link);
}

void Level9::cut() {
    if (!decide()) return;
    c_.txtL9H3->setVisible(false);
    // What counts is where the hands are at the tap, not whether he has told everything: either
    // pair tears him, and tear() then checks told().
    if (onPairA() || onPairB())
        tear();
    else
        release();
}

void Level9::tear() {
    sounds::PlaySnd("carBodyExpl");
    c_.cutOn->setVisible(false);
    c_.handRope1MC->play();
    c_.handRope2MC->play();

    c_.belly->setVisible(false);
    c_.belly2->setVisible(false);
    c_.bellyPart1->setVisible(true);
    c_.bellyPart2->setVisible(true);

    // The waist must be read now, as jBodyL9 is removed further down.
    const rt::Point waist = SceneOrder::at(*c_.jBodyL9);
    auto guts = rt::ArtLibrary::current().createAs<manAllGuts2>("manAllGuts2");
    if (guts) guts->setPosition(waist.x, waist.y);
    c_.bloodL9MC->setPosition(waist.x, waist.y - 50);
    c_.bloodL9MC->setVisible(true);
    c_.bloodL9MC->gotoAndPlay(1);
    c_.bloodGroundL9MC->setVisible(true);
    c_.bloodGroundL9MC->gotoAndPlay(1);

    // Set before the joints go, so that onFrame stops moving the dragged bodies.
    ROPE_REMOVE = true;
    for (rt::PhysicsJoint* j : {c_.dragTreeJoint1.get(), c_.dragTreeJoint2.get(), c_.jBodyL9.get()})
        j->remove();

    if (guts) {
        // The guts go in under the rope layer before they explode. The burst point lies 50 below
        // them and 2 to the right, not at their centre as it would with their plain position.
        SceneOrder::insertBelow(*this, guts, w.get(), 0);
        guts->explode({guts->x() + 2, guts->y() + 50});
    }

    rt::PhysicsBody& half = *c_.bodyPart1;
    // A centre on the point itself gives no direction: no throw rather than one by NaN.
    const rt::Vec2 u = RadialBlast::direction({half.x() + 10, half.y() + 20}, half.worldCenter());
    // Both factors are negative, so the impulse runs against u and is stronger along y: a u of
    // (0.6, 0.8) gives (-15, -40).
    if (u.x != 0 || u.y != 0) half.applyLinearImpulseAtCenter({kThrowX * u.x, kThrowY * u.y});

    // With the drag joints removed the hold ropes no longer keep the birches bent, and the
    // impulses add to their spring back.
    c_.birch(0).blocks[3]->applyLinearImpulseAtCenter(kFlingTop1);
    c_.birch(1).blocks[3]->applyLinearImpulseAtCenter(kFlingTop2);
    // Narrows what the two borders collide with to the category bit of value 2; release() does the
    // same.
    c_.bodyBorder1->setMaskBits(kBorderMask);
    c_.bodyBorder2->setMaskBits(kBorderMask);
    dropHeldEnds();

    // Torn too early, he takes the rest with him: the hint is stored now and shown when the loss
    // is reported.
    if (told())
        ach::getAch("interrog");
    else
        failHint_ = c_.txtL9H2.get();
    // The same comment is passed for both results, so the panel does not tell a win from a loss
    // here.
    closeTalk(comment::end, comment::end, kResultDelay);
}

// Letting him go loses even when he has told everything, so told() is not asked and the loss is
// reported directly. jBodyL9 stays, which keeps the body whole.
void Level9::release() {
    sounds::PlaySnd("ropeCut");
    c_.cutOn->setVisible(false);
    panel().gotoAndPlay(comment::fail);
    c_.handRope1MC->play();
    c_.handRope2MC->play();
    dropHeldEnds();
    c_.dragTreeJoint1->remove();
    c_.dragTreeJoint2->remove();
    c_.bodyBorder1->setMaskBits(kBorderMask);
    c_.bodyBorder2->setMaskBits(kBorderMask);
    failHint_ = c_.txtL9H1.get();
    reportLater(Outcome::Lost, kResultDelay);
}

void Level9::onReport(Outcome o) {
    // failHint_ is filled at the cut, well before the delayed report arrives; a win shows no hint.
    if (o == Outcome::Lost && failHint_) failHint_->setVisible(true);
}
