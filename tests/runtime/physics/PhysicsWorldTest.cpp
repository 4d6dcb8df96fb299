/*
 * Checks the life of a physics level: the order in which its world is built, how it advances and
 * how it ends. Two small classes write to a shared trace during set-up, which shows that bodies
 * come into being inside the level's base create() and that rigs run after it. The step tests
 * compare speeds and positions with values worked out by hand for steps of 0.05 s under a gravity
 * of 10. Several tests act from inside a contact handler, where the Box2D world is locked, and
 * check that the effect waits for the end of the step.
 */
#include "PhysicsScene.h"

#include "runtime/physics/BoxShape.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/WorldChild.h"

#include <box2d/box2d.h>

using namespace physics_test;

namespace {

// Shared by both classes below and the test that reads it. The test clears it first, so that a
// repeated run doesn't see old entries.
std::vector<std::string> gTrace;

// A level that writes its switches and placed values before the base set-up.
struct OrderLevel : rt::PhysicsWorld {
    using PhysicsWorld::PhysicsWorld;
    // The box has no body before the base call, so these setters can only store their values. The
    // base set-up then builds the body from them, and the test checks that none got lost.
    void create() override {
        auto* box = child<rt::PhysicsBody>("box");
        gTrace.push_back(std::string("level:box built=") + (box->hasBody() ? "yes" : "no"));
        setGravity({0, -10});
        box->setActive(false);
        box->setAwake(false);
        box->setRotation(90);
        box->setReportBeginContact(true);
        box->setVisible(false);
        PhysicsWorld::create();
        gTrace.push_back(std::string("level:after base built=") + (box->hasBody() ? "yes" : "no"));
    }
};

struct OrderRig : rt::WorldChild {
    using WorldChild::WorldChild;
    // Runs once the level's create() has returned, including the line after its base call, so the
    // part already has its body here.
    void create() override {
        auto* part = child<rt::PhysicsBody>("part");
        gTrace.push_back(std::string("rig:part built=") + (part && part->hasBody() ? "yes" : "no"));
    }
};

RT_REGISTER_CLASS(OrderLevel, "OrderLevel");
RT_REGISTER_CLASS(OrderRig, "OrderRig");

} // namespace

TEST(PhysicsWorldSetUp, LevelWritesFirstThenBodiesThenRigs) {
    Scene s;
    gTrace.clear();
    s.symbol("OrderRig", "", {place("box20", "part", 0, 0)});
    s.symbol("OrderLevel", "", {place("box20", "box", 100, 50), place("OrderRig", "rig", 200, 0)});
    auto level = s.show<OrderLevel>("OrderLevel");
    ASSERT_TRUE(level);
    EXPECT_EQ(gTrace, (std::vector<std::string>{"level:box built=no", "level:after base built=yes",
                                                "rig:part built=yes"}));

    auto* box = level->child<rt::PhysicsBody>("box");
    ASSERT_TRUE(box->hasBody());
    EXPECT_FALSE(box->isActive());
    EXPECT_FALSE(box->isAwake());
    EXPECT_TRUE(box->reportsBeginContact());
    EXPECT_FALSE(box->visible());
    // Display rotation is in degrees and the body's angle in radians, so the 90 written before
    // set-up comes back as π/2.
    EXPECT_NEAR(box->angle(), rt::kPi / 2, 1e-6);
    EXPECT_NEAR(box->position().x, 100 / 30.0, 1e-6);
    EXPECT_DOUBLE_EQ(level->gravity().y, -10);
    EXPECT_FLOAT_EQ(level->b2world()->GetGravity().y, -10);
}

TEST(PhysicsWorldSetUp, PlacedDefaultsAndPlacementOverSymbol) {
    Scene s;
    rt::BodyProps symbolProps;
    symbolProps.friction = 0.9;
    symbolProps.density = 3;
    // A copy of box20 with body properties of its own. It goes straight into the library, so
    // references to it are resolved by the next call to s.symbol.
    s.lib.addSymbol([&] {
        auto d = std::make_unique<rt::SymbolDef>(*s.lib.symbol("box20"));
        d->name = "heavyBox";
        d->body = symbolProps;
        return d;
    }());
    rt::BodyProps placed;
    placed.density = 5;
    placed.sensor = true;
    s.symbol("L", "PhysicsWorld",
             {withBody(place("heavyBox", "a", 0, 0), placed), place("box20", "plain", 50, 0)});
    auto level = s.show("L");
    auto* a = level->child<rt::PhysicsBody>("a");
    auto* plain = level->child<rt::PhysicsBody>("plain");
    ASSERT_TRUE(a->hasBody() && plain->hasBody());
    const b2Fixture* fa = a->fixtures().at(0);
    // Properties are merged one by one: the placement's density of 5 wins over the symbol's 3,
    // while the friction of 0.9 comes from the symbol because the placement leaves it unset.
    EXPECT_FLOAT_EQ(fa->GetDensity(), 5);
    EXPECT_FLOAT_EQ(fa->GetFriction(), 0.9f);
    EXPECT_TRUE(fa->IsSensor());
    // Neither the symbol nor the placement sets anything for this box, so these are the defaults.
    const b2Fixture* fp = plain->fixtures().at(0);
    EXPECT_FLOAT_EQ(fp->GetDensity(), 1);
    EXPECT_FLOAT_EQ(fp->GetFriction(), 0.2f);
    EXPECT_FLOAT_EQ(fp->GetRestitution(), 0);
    EXPECT_EQ(fp->GetFilterData().categoryBits, 1);
    EXPECT_EQ(fp->GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(plain->bodyType(), "dynamic");
    EXPECT_TRUE(plain->b2body()->IsSleepingAllowed());
}

TEST(PhysicsWorldStep, FallsOneStepPerFrameAndSyncsTheDisplay) {
    Scene s;
    s.symbol("L", "PhysicsWorld", {place("box20", "box", 100, 0)});
    auto level = s.show("L");
    auto* box = level->child<rt::PhysicsBody>("box");
    s.frames(1);
    // One semi-implicit Euler step of 0.05 s under 10 m/s².
    EXPECT_NEAR(box->linearVelocity().y, 0.5, 1e-5);
    // The new speed already counts in the same step: 0.5 × 0.05 = 0.025 m, which is 0.75 pixels.
    EXPECT_NEAR(box->y(), 0.5 * 0.05 * 30, 1e-3);
    level->paused = true;
    const double y = box->y();
    s.frames(3);
    EXPECT_DOUBLE_EQ(box->y(), y);
}

TEST(PhysicsWorldStep, DisplayRotationIsClockwiseLikeTheBody) {
    Scene s;
    s.symbol("L", "PhysicsWorld", {place("box100x10", "bar", 100, 100)});
    auto level = s.show("L");
    auto* bar = level->child<rt::PhysicsBody>("bar");
    level->setGravity({0, 0});
    bar->setAngularVelocity(1); // positive: clockwise on screen, y pointing down
    s.frames(1);
    EXPECT_GT(bar->rotation(), 0);
    // 1 rad/s over 0.05 s is 0.05 rad, about 2.86 degrees.
    EXPECT_NEAR(bar->rotation(), rt::radToDeg(0.05), 1e-3);
    // The bar's right end went down the screen.
    const rt::Point end = bar->localToGlobal({50, 0});
    // 50 × sin(0.05) puts the end about 2.5 pixels lower.
    EXPECT_GT(end.y, 100);
}

TEST(PhysicsWorldStep, TimeStepChangedInAContactHandlerTakesEffectNextStep) {
    Scene s;
    rt::BodyProps zone = staticBody();
    // A sensor doesn't push back, so gravity alone changes the box's speed and the gain per frame
    // tells how long the step was.
    zone.sensor = true;
    s.symbol("L", "PhysicsWorld",
             {withBody(place("ground", "zone", 240, 40), zone), place("box20", "box", 240, 0)});
    auto level = s.show("L");
    auto* box = level->child<rt::PhysicsBody>("box");
    box->setReportBeginContact(true);
    std::vector<double> stepAtContact;
    box->beginContact.connect(rt::Owner(*level), [&](const rt::ContactReport&) {
        stepAtContact.push_back(level->timeStep);
        level->timeStep = 0.007;
    });
    double v = 0, dvContact = 0;
    // Ends with the frame that reports the contact, so dvContact is the gain of just that frame.
    // The bound of 40 stops the loop if no contact ever comes.
    for (int i = 0; i < 40 && stepAtContact.empty(); ++i) {
        s.frames(1);
        dvContact = box->linearVelocity().y - v;
        v = box->linearVelocity().y;
    }
    s.frames(1);
    const double dvNext = box->linearVelocity().y - v;
    ASSERT_EQ(stepAtContact.size(), 1u);
    EXPECT_DOUBLE_EQ(stepAtContact[0], 0.05);
    // The step that reported the contact still ran 0.05 s; the one after ran 0.007 s.
    EXPECT_NEAR(dvContact, 10 * 0.05, 1e-4);
    EXPECT_NEAR(dvNext, 10 * 0.007, 1e-4);
}

TEST(PhysicsWorldStep, RunAfterStepRunsInOrderAfterTheStepOrAtOnce) {
    Scene s;
    // The box reaches down to 295 and the floor begins at 290, so they overlap by 5 pixels and the
    // contact begins in the first step.
    s.symbol("L", "PhysicsWorld",
             {withBody(place("ground", "floor", 240, 300), staticBody()), place("box20", "box", 240, 285)});
    auto level = s.show("L");
    auto* box = level->child<rt::PhysicsBody>("box");
    box->setReportBeginContact(true);
    std::vector<std::string> trace;
    box->beginContact.connect(rt::Owner(*level), [&](const rt::ContactReport&) {
        trace.push_back(std::string("contact inStep=") + (level->inStep() ? "1" : "0"));
        // The world is in its step here, so both functions are queued. They run in the order they
        // were passed, before the step signal goes out.
        level->runAfterStep(
            [&] { trace.push_back(std::string("first inStep=") + (level->inStep() ? "1" : "0")); });
        level->runAfterStep([&] { trace.push_back("second"); });
    });
    level->step.connect(rt::Owner(*level), [&] {
        if (!trace.empty() && trace.back() != "step") trace.push_back("step");
    });
    s.frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"contact inStep=1", "first inStep=0", "second", "step"}));
    bool ran = false;
    // Outside a step there is nothing to wait for, and the function has run by the time the call
    // returns.
    level->runAfterStep([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(PhysicsWorldTearDown, RemovingTheLevelEndsTheWorldAndItsSubscriptions) {
    Scene s;
    s.symbol("L", "PhysicsWorld", {place("box20", "box", 100, 0)});
    auto level = s.show("L");
    auto* box = level->child<rt::PhysicsBody>("box");
    int steps = 0;
    level->step.connect(rt::Owner(*level), [&] { ++steps; });
    s.frames(2);
    EXPECT_EQ(steps, 2);
    level->removeFromParent();
    EXPECT_EQ(level->b2world(), nullptr);
    // The detached level still owns the box, so this pointer stays valid until the reset at the
    // end.
    EXPECT_FALSE(box->hasBody());
    // The stage keeps running frames, but the level is off it and its step signal stays silent.
    s.frames(2);
    EXPECT_EQ(steps, 2);
    level.reset(); // destroying the detached level with its bodies is clean
}

TEST(PhysicsWorldTearDown, LevelRemovedInsideAContactHandlerEndsAfterTheStep) {
    Scene s;
    s.symbol("L", "PhysicsWorld",
             {withBody(place("ground", "floor", 240, 300), staticBody()), place("box20", "box", 240, 285)});
    auto level = s.show("L");
    auto* box = level->child<rt::PhysicsBody>("box");
    box->setReportBeginContact(true);
    bool worldDuringHandler = false;
    box->beginContact.connect(rt::Owner(*level), [&](const rt::ContactReport&) {
        level->removeFromParent();
        // The world has to outlive the handler, because Box2D is still in the middle of the step
        // that called it. It is gone once the frame is over.
        worldDuringHandler = level->b2world() != nullptr;
    });
    s.frames(1);
    EXPECT_TRUE(worldDuringHandler);
    EXPECT_EQ(level->b2world(), nullptr);
}
