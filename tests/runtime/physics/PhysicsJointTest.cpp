/*
 * Checks joints from both sources: those placed in a symbol's timeline and those made by code
 * while the level runs. The timeline tests hang a jointed figure on moving pins, let it go and
 * wait for it to rest; the code tests build, destroy and rebuild joints and compare the result
 * with the Box2D joint underneath. The last tests add whole rigs of bodies and joints to a running
 * level, once between steps and once from inside a contact handler. Display positions are in
 * pixels and Box2D values in metres, at 30 pixels a metre.
 */
#include "PhysicsScene.h"

#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/physics/WorldChild.h"

#include <box2d/box2d.h>

#include <cmath>

using namespace physics_test;

namespace {

// A clip whose pins move from x 100 to x 200 over 20 frames and jump back, holding a three-part figure.
struct PuppetScene : Scene {
    // Built by hand because Scene::symbol makes one layer with one keyframe, while the pins need a
    // layer of their own with two.
    PuppetScene() {
        auto s = std::make_unique<rt::SymbolDef>();
        s->name = "puppet";
        s->base = "Clip";
        s->frames = 21;
        rt::LayerDef parts;
        rt::KeyframeDef all;
        all.duration = 21;
        // The boxes are 20 high and 25 apart, which leaves gaps of 5 pixels. Each revolute joint
        // sits midway between two centres: 12.5 between 0 and 25, 37.5 between 25 and 50.
        all.items = {place("box20", "head", 0, 0), place("box20", "chest", 0, 25),
                     place("box20", "legs", 0, 50),
                     joint("neck", rt::JointKind::Revolute, "head", "chest", 0, 12.5),
                     joint("hip", rt::JointKind::Revolute, "chest", "legs", 0, 37.5)};
        // Numbering starts at 1 within each layer, so 1 and 2 occur here and again among the pins.
        for (size_t i = 0; i < all.items.size(); ++i)
            all.items[i].identity = static_cast<int>(i + 1);
        parts.keys.push_back(all);
        rt::LayerDef pins;
        rt::KeyframeDef from, to;
        from.duration = 20;
        from.tween = true;
        from.items = {joint("jMouseHead", rt::JointKind::Mouse, "", "head", 0, 0),
                      joint("jMouseLegs", rt::JointKind::Mouse, "", "legs", 0, 50)};
        to.frame = 21;
        to.items = {joint("jMouseHead", rt::JointKind::Mouse, "", "head", 100, 0),
                    joint("jMouseLegs", rt::JointKind::Mouse, "", "legs", 100, 50)};
        // A pin has the same number in both keyframes, so the two placements count as one moving
        // pin and not as one leaving and another arriving.
        from.items[0].identity = to.items[0].identity = 1;
        from.items[1].identity = to.items[1].identity = 2;
        pins.keys = {from, to};
        s->layers = {parts, pins};
        lib.addSymbol(std::move(s));
        // Must come after the puppet is in the library: symbol() ends in resolve(), which also
        // fills in the symbol pointers of the puppet's placements. addSymbol alone doesn't go
        // through that step.
        symbol(
            "L", "PhysicsWorld",
            {withBody(place("ground", "floor", 240, 310), staticBody()), place("puppet", "man", 100, 100)});
    }
};

} // namespace

TEST(PhysicsJointPins, PinFollowsTheAnimatedPoseThenTheRagdollFallsAndRests) {
    PuppetScene s;
    auto level = s.show("L");
    auto* head = level->child<rt::PhysicsBody>("man.head");
    auto* pin = level->child<rt::PhysicsJoint>("man.jMouseHead");
    ASSERT_TRUE(head && pin);
    ASSERT_TRUE(pin->hasJoint());
    EXPECT_TRUE(pin->isPin());
    EXPECT_EQ(level->child<rt::PhysicsJoint>("man.neck")->b2joint()->GetType(), e_revoluteJoint);
    s.frames(15);
    // The pin is where the timeline put it; the head hangs close behind.
    const rt::Point pinAt = pin->localToGlobal({0, 0});
    // The puppet stands at x 100 and its pins travel 100 pixels in 20 frames, so after 15 frames
    // they are past the middle.
    EXPECT_GT(pinAt.x, 150);
    EXPECT_NEAR(head->positionPx().x, pinAt.x, 12);
    EXPECT_NEAR(head->positionPx().y, pinAt.y, 12);

    // Only warnings logged from the release onwards count in the last check.
    s.warnings.clear();
    pin->remove();
    level->child<rt::PhysicsJoint>("man.jMouseLegs")->remove();
    EXPECT_EQ(level->child<rt::PhysicsJoint>("man.jMouseHead"), nullptr);
    s.frames(1);
    // A pin that the timeline brings back on its next loop must not be rebuilt into a live pin here:
    // the test stops the clip to keep the figure free.
    level->child<rt::Clip>("man")->stop();
    int frames = 0;
    auto* legs = level->child<rt::PhysicsBody>("man.legs");
    // The bound keeps a figure that never settles from hanging the test. At the default 0.05 s a
    // step, 400 frames are 20 seconds of simulated time.
    while (frames < 400 && (head->isAwake() || legs->isAwake())) {
        s.frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 400) << "the ragdoll never came to rest";
    EXPECT_GT(head->positionPx().y, 200);
    // The floor's centre is at 310 and its top at 300, so legs centred beyond 310 would have sunk
    // through the surface.
    EXPECT_LT(legs->positionPx().y, 310);
    // The message is evaluated only when the check fails, so front() isn't called on an empty
    // list.
    EXPECT_TRUE(s.warnings.empty()) << s.warnings.front();
}

TEST(PhysicsJointPlaced, JointNodeShowsAtTheAnchorOnBodyAAndListsOnTheBody) {
    PuppetScene s;
    auto level = s.show("L");
    auto* chest = level->child<rt::PhysicsBody>("man.chest");
    auto* neck = level->child<rt::PhysicsJoint>("man.neck");
    auto links = chest->joints();
    // These are the neck and the hip; no pin holds the chest.
    ASSERT_EQ(links.size(), 2u);
    for (const auto& l : links) {
        EXPECT_TRUE(l.node);
        EXPECT_TRUE(l.other == level->child<rt::PhysicsBody>("man.head") ||
                    l.other == level->child<rt::PhysicsBody>("man.legs"));
    }
    auto* head = level->child<rt::PhysicsBody>("man.head");
    auto headLinks = head->joints();
    bool groundSeen = false;
    // A joint to the ground is listed with a null other body, so code that walks this list has to
    // test for null.
    for (const auto& l : headLinks)
        groundSeen |= l.other == nullptr;
    EXPECT_TRUE(groundSeen) << "the pin holds the head to the ground";
    s.frames(5);
    const rt::Vec2 a = neck->anchorA();
    const rt::Point shown = level->globalToLocal(neck->localToGlobal({0, 0}));
    // Anchors are in metres, hence the factor of 30. The pins have moved the figure for five
    // frames by now, so a node that stayed at its placed position would fail here.
    EXPECT_NEAR(shown.x, a.x * 30, 1e-3);
    EXPECT_NEAR(shown.y, a.y * 30, 1e-3);
}

// A slider's limits are its own translation fields, in pixels along its axis: a box pulled by gravity
// stops at the upper one.
TEST(PhysicsJointPlaced, PrismaticLimitsAreTranslationsInPixels) {
    Scene s;
    rt::PlacementDef slide = joint("slide", rt::JointKind::Prismatic, "", "box", 100, 100);
    // The y axis points down the screen, so a positive translation is the way the box falls.
    slide.joint->axis = rt::Point{0, 1};
    slide.joint->enableLimit = true;
    slide.joint->lowerTranslation = 0;
    slide.joint->upperTranslation = 60;
    s.symbol("L", "PhysicsWorld", {place("box20", "box", 100, 100), slide});
    auto level = s.show("L");
    auto* box = level->child<rt::PhysicsBody>("box");
    auto* j = level->child<rt::PhysicsJoint>("slide");
    ASSERT_TRUE(j && j->hasJoint());
    ASSERT_EQ(j->b2joint()->GetType(), e_prismaticJoint);
    auto* b2 = static_cast<b2PrismaticJoint*>(j->b2joint());
    EXPECT_FLOAT_EQ(b2->GetLowerLimit(), 0.0f);
    EXPECT_FLOAT_EQ(b2->GetUpperLimit(), 2.0f); // 60 px at 30 px a metre
    s.frames(60);
    // The box starts at 100 and its 60 pixels of travel end at 160. Falling 2 metres takes about
    // 0.63 s, well within the 3 seconds that were run.
    EXPECT_NEAR(box->positionPx().y, 160, 1.0);
    EXPECT_NEAR(box->positionPx().x, 100, 0.5);
}

TEST(PhysicsJointCode, KindlessJointWaitsForKindBodiesAndCreateAndCanBeRecreated) {
    Scene s;
    s.symbol("L", "PhysicsWorld", {place("box20", "a", 100, 100), place("box20", "b", 130, 100)});
    auto level = s.show("L");
    auto* a = level->child<rt::PhysicsBody>("a");
    auto* b = level->child<rt::PhysicsBody>("b");
    auto j = std::make_shared<rt::PhysicsJoint>(nullptr);
    j->setPosition(115, 100);
    level->addChild(j);
    // Being added builds nothing as long as the node has no kind and no bodies.
    EXPECT_FALSE(j->hasJoint());
    EXPECT_FALSE(j->createJoint()) << "no kind yet";
    j->setKind(rt::JointKind::Weld);
    j->setBodies(a, b);
    EXPECT_TRUE(j->createJoint());
    ASSERT_TRUE(j->hasJoint());
    EXPECT_EQ(j->b2joint()->GetType(), e_weldJoint);
    j->destroyJoint();
    // The second call finds no joint and has to do nothing.
    j->destroyJoint();
    EXPECT_FALSE(j->hasJoint());
    EXPECT_EQ(level->b2world()->GetJointCount(), 0);
    // The kind and the bodies outlive destroyJoint, so the node can be built again without setting
    // them anew.
    EXPECT_TRUE(j->createJoint());
    EXPECT_EQ(level->b2world()->GetJointCount(), 1);
    // Removing a body takes its joints with it; the node's handle is cleared, not left dangling.
    a->removeFromParent();
    EXPECT_FALSE(j->hasJoint());
    // Box2D frees a body's joints together with the body. With a stale handle this call would
    // destroy the same joint twice.
    j->destroyJoint();
    s.frames(1);
}

TEST(PhysicsJointCode, WeldToTheGroundInsertedAtADepthIsCreatedOnAdd) {
    Scene s;
    s.symbol("L", "PhysicsWorld", {place("box20", "a", 100, 100), place("box20", "b", 200, 100)});
    auto level = s.show("L");
    auto* a = level->child<rt::PhysicsBody>("a");
    // The null body stands for the ground, and the point is in level pixels, 10 above the centre
    // of a.
    auto weld = rt::PhysicsJoint::makeWeld(a, nullptr, {100, 90});
    // The weld already has its kind and body, so the add alone builds it, without a call to
    // createJoint. Index 1 puts the node between a and b.
    level->addChildAt(weld, 1);
    ASSERT_TRUE(weld->hasJoint());
    EXPECT_EQ(level->getChildIndex(weld.get()), 1);
    s.frames(20);
    EXPECT_NEAR(a->positionPx().y, 100, 1.0) << "welded to the ground it does not fall";
    auto links = a->joints();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].other, nullptr);
    // The listed anchor is in metres: 3 × 30 gives back the 90 pixels passed to makeWeld.
    EXPECT_NEAR(links[0].anchor.y * 30, 90, 1e-3);
}

TEST(PhysicsJointCode, MotorTorqueRopeLengthAndReactionAtRunTime) {
    Scene s;
    s.symbol("L", "PhysicsWorld", {place("box20", "a", 100, 100), place("ball10", "w", 100, 130)});
    auto level = s.show("L");
    auto* a = level->child<rt::PhysicsBody>("a");
    auto* w = level->child<rt::PhysicsBody>("w");
    auto wheel = std::make_shared<rt::PhysicsJoint>(nullptr);
    wheel->setKind(rt::JointKind::Revolute);
    wheel->setBodies(a, w);
    wheel->setPosition(100, 130);
    level->addChild(wheel);
    ASSERT_TRUE(wheel->createJoint());
    wheel->enableMotor(true);
    wheel->setMotorSpeed(3);
    wheel->setMaxMotorTorque(10);
    EXPECT_DOUBLE_EQ(wheel->motorSpeed(), 3);
    EXPECT_DOUBLE_EQ(wheel->maxMotorTorque(), 10);

    auto rope = std::make_shared<rt::PhysicsJoint>(nullptr);
    rope->setKind(rt::JointKind::Rope);
    rope->setBodies(nullptr, a);
    // The anchors are level pixels, unlike the length set below. They are 60 apart, which is 2
    // metres.
    rope->props().anchorA = rt::Point{100, 40};
    rope->props().anchorB = rt::Point{100, 100};
    level->addChild(rope);
    ASSERT_TRUE(rope->createJoint());
    // The length is in metres, and 1.0 is half the present distance, so the rope is too short from
    // the start and has to pull a upwards.
    rope->setMaxLength(1.0);
    // A rope is a Box2D distance joint underneath, so a cast of its handle has to use that type.
    EXPECT_FLOAT_EQ(static_cast<b2DistanceJoint*>(rope->b2joint())->GetMaxLength(), 1.0f);
    s.frames(30);
    // One metre of rope is 30 pixels; the other 2 allow for some give in the solver.
    EXPECT_LT(a->positionPx().y - 40, 1.0 * 30 + 2);
    EXPECT_GT(rope->reactionForce(1).length(), 0);
}

TEST(PhysicsRigs, RigAddedAtRunTimeIsBuiltDuringTheAddScaledWithTheRig) {
    Scene s;
    s.symbol("cart", "WorldChild",
             {place("box100x10", "deck", 0, 0), place("ball10", "wheel", 40, 10),
              joint("axle", rt::JointKind::Revolute, "deck", "wheel", 40, 10)});
    s.symbol("L", "PhysicsWorld", {});
    auto level = s.show("L");
    auto rig = s.lib.createAs<rt::WorldChild>("cart");
    ASSERT_TRUE(rig);
    // Position and scale have to be set before the add, because the bodies and fixtures are built
    // from them during it.
    rig->setPosition(200, 100);
    rig->setScale(0.5);
    level->addChildAt(rig, 0);
    auto* deck = rig->child<rt::PhysicsBody>("deck");
    auto* wheel = rig->child<rt::PhysicsBody>("wheel");
    ASSERT_TRUE(deck->hasBody() && wheel->hasBody());
    EXPECT_TRUE(rig->child<rt::PhysicsJoint>("axle")->hasJoint());
    EXPECT_TRUE(rig->isSetUp());
    // 200 + 40 × 0.5 = 220, and the same scale halves the wheel's radius from 10 to 5.
    EXPECT_NEAR(wheel->positionPx().x, 220, 1e-3);
    EXPECT_NEAR(wheel->fixtures().at(0)->GetShape()->m_radius * 30, 5, 1e-3);
    s.frames(1);
    // Synced back into rig coordinates.
    EXPECT_NEAR(wheel->x(), 40, 0.1);
    // The level's x of 220 maps back to (220 - 200) / 0.5 = 40, while y has grown past the placed
    // 10 because the wheel has fallen for one step.
    EXPECT_GT(wheel->y(), 10);
}

TEST(PhysicsRigs, RigAddedInsideAContactHandlerIsBuiltRightAfterTheStep) {
    Scene s;
    s.symbol("cart", "WorldChild", {place("box20", "deck", 0, 0)});
    rt::BodyProps zone = staticBody();
    // A sensor reports the contact but lets the box fall on.
    zone.sensor = true;
    s.symbol("L", "PhysicsWorld",
             {withBody(place("ground", "zone", 240, 40), zone), place("box20", "box", 240, 0)});
    auto level = s.show("L");
    auto* box = level->child<rt::PhysicsBody>("box");
    box->setReportBeginContact(true);
    std::shared_ptr<rt::WorldChild> rig;
    // Starts as true, so the false expected below can only have been written by the handler.
    bool builtInHandler = true;
    box->beginContact.connect(rt::Owner(*level), [&](const rt::ContactReport&) {
        // A further contact must not add a second rig.
        if (rig) return;
        rig = s.lib.createAs<rt::WorldChild>("cart");
        level->addChild(rig);
        // Box2D is locked during its step and can't create bodies, so the deck is already in the
        // display tree but has no body yet.
        builtInHandler = rig->child<rt::PhysicsBody>("deck")->hasBody();
    });
    s.frames(20);
    ASSERT_TRUE(rig);
    EXPECT_FALSE(builtInHandler);
    EXPECT_TRUE(rig->child<rt::PhysicsBody>("deck")->hasBody());
}
