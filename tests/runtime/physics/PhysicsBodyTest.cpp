/*
 * Exercises rt::PhysicsBody in small levels built in code: how drawn shapes become Box2D fixtures,
 * what forces and setters do, how contacts are reported, and how bodies are removed, even in the
 * middle of a step. A typical test declares symbols, shows the level so that its bodies get built,
 * steps some frames and reads the results from the wrapper or straight from Box2D. Display
 * positions are in pixels and engine values in metres, 30 pixels to a metre, which explains the
 * factors of 30. The pointers from child() do not own their node.
 */
#include "PhysicsScene.h"

#include "runtime/physics/BoxShape.h"
#include "runtime/physics/CircleShape.h"
#include "runtime/physics/PhysicsBody.h"

#include <box2d/box2d.h>

#include <cmath>

using namespace physics_test;

namespace {

// Two kinds set up alike but told apart by class, as the game's kinds are.
struct partTop : rt::BoxShape {
    using BoxShape::BoxShape;
};
struct partBottom : rt::BoxShape {
    using BoxShape::BoxShape;
};
struct rockBody : rt::PhysicsBody {
    using PhysicsBody::PhysicsBody;
};
// An outline body declaring its polygon on its first frame, as catalogue bodies do.
struct slabBody : rt::PhysicsBody {
    explicit slabBody(const rt::SymbolDef* s) : PhysicsBody(s) {
        // A 60 by 20 pixel rectangle around the origin, in the instance's own coordinates, so the
        // scale of a placed instance still applies to it.
        addFrameScript(1, [this] { setOutline({{{-30, -10}, {30, -10}, {30, 10}, {-30, 10}}}); });
    }
};
// Registration ties each class to the symbol of the same name. The dynamic_casts that tell the
// kinds apart depend on the level creating these classes.
RT_REGISTER_CLASS(partTop, "partTop");
RT_REGISTER_CLASS(partBottom, "partBottom");
RT_REGISTER_CLASS(rockBody, "rockBody");
RT_REGISTER_CLASS(slabBody, "slabBody");

// A level with a floor, a tower and a rock above them. The tower stands at y 250 with its 20 pixel
// parts centred 10 above and 10 below, so it reaches from 230 to 270, and the rock starts at 100
// to fall on it.
struct CompoundScene : Scene {
    CompoundScene() {
        rt::BodyProps reports;
        reports.reportBeginContact = true;
        kind("partTop", "", {shapeRect(20, 20)});
        kind("partBottom", "", {shapeRect(20, 20)});
        // A tall body of two parts; only the parts' own switches ask for reports.
        symbol("tower", "PhysicsBody",
               {withBody(place("partTop", "top", 0, -10), reports),
                withBody(place("partBottom", "bottom", 0, 10), reports)});
        rt::BodyProps rock;
        rock.reportBeginContact = true;
        // The rock has no drawing, so it is a body without fixtures until a test gives it an
        // outline.
        symbol("rockBody", "", {});
        symbol("L", "PhysicsWorld",
               {withBody(place("ground", "floor", 240, 300), staticBody()), place("tower", "tower", 240, 250),
                place("rockBody", "rock", 240, 100)});
    }
};

} // namespace

TEST(PhysicsBodyCompound, EachPartIsOneFixtureAndReportsItsOwnKind) {
    CompoundScene s;
    auto level = s.show("L");
    auto* tower = level->child<rt::PhysicsBody>("tower");
    auto* top = level->child<rt::PhysicsBody>("tower.top");
    auto* bottom = level->child<rt::PhysicsBody>("tower.bottom");
    ASSERT_TRUE(tower->hasBody());
    EXPECT_FALSE(top->hasBody()); // a part is a fixture of its body, not a body
    EXPECT_EQ(top->bodyNode(), tower);
    int fixtures = 0;
    // Counts in the engine's own list, so the check does not depend on what the wrapper believes
    // it made.
    for (b2Fixture* f = tower->b2body()->GetFixtureList(); f; f = f->GetNext())
        ++fixtures;
    EXPECT_EQ(fixtures, 2);
    // The parts stand at their drawn place in the body frame.
    const auto topPoly = top->polygonWorld(0);
    ASSERT_EQ(topPoly.size(), 4u);
    // The mean height of the four corners is the centre of the part: 250 - 10 = 240 pixels.
    double cy = 0;
    for (auto& v : topPoly)
        cy += v.y / 4;
    EXPECT_NEAR(cy * 30, 240, 1e-3);

    // The rock is an outline body hitting the top part: give it a shape.
    auto* rock = level->child<rt::PhysicsBody>("rock");
    // The rock's body exists already, so the outline has to become a fixture at once, without
    // waiting for a frame.
    rock->setOutline({{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}});
    ASSERT_EQ(rock->fixtures().size(), 1u);

    std::vector<std::string> heard;
    // Both part classes derive from BoxShape, so the base class has to be tested after them, or
    // each part would be reported as a plain box.
    auto name = [](rt::DisplayNode* n) -> std::string {
        if (dynamic_cast<partTop*>(n)) return "partTop";
        if (dynamic_cast<partBottom*>(n)) return "partBottom";
        if (dynamic_cast<rockBody*>(n)) return "rockBody";
        if (dynamic_cast<rt::BoxShape*>(n)) return "BoxShape";
        return "?";
    };
    top->beginContact.connect(rt::Owner(*level), [&](const rt::ContactReport& r) {
        heard.push_back("top<-" + name(r.otherOwner));
    });
    bottom->beginContact.connect(rt::Owner(*level), [&](const rt::ContactReport& r) {
        heard.push_back("bottom<-" + name(r.otherOwner));
    });
    // The tower's own signal carries the contacts of both parts, and r.owner tells which part was
    // touched.
    tower->beginContact.connect(rt::Owner(*level), [&](const rt::ContactReport& r) {
        heard.push_back("tower:" + name(r.owner) + "<-" + name(r.otherOwner));
        // For an outline body the touching shape's owner and its body are the same node. The
        // condition applies this to the rock and leaves other partners unchecked.
        EXPECT_EQ(r.otherBody, r.otherOwner == rock ? rock : r.otherBody);
    });
    s.frames(40);
    auto has = [&](const std::string& e) { return std::find(heard.begin(), heard.end(), e) != heard.end(); };
    EXPECT_TRUE(has("bottom<-BoxShape")) << "the floor is a plain box kind";
    EXPECT_TRUE(has("tower:partBottom<-BoxShape"));
    EXPECT_TRUE(has("top<-rockBody")) << "an outline body is named by its own class";
    EXPECT_TRUE(has("tower:partTop<-rockBody"));
    // The rock lands on the upper part, so the lower one must not hear of it although both belong
    // to one engine body.
    EXPECT_FALSE(has("bottom<-rockBody"));
}

TEST(PhysicsBodyOutline, HalfScaleInstanceGetsHalfTheOutline) {
    Scene s;
    s.symbol("slabBody", "", {});
    s.symbol("L", "PhysicsWorld",
             {place("slabBody", "full", 100, 100), place("slabBody", "half", 300, 100, 0, 0.5)});
    auto level = s.show("L");
    auto* full = level->child<rt::PhysicsBody>("full");
    auto* half = level->child<rt::PhysicsBody>("half");
    ASSERT_EQ(full->fixtures().size(), 1u);
    ASSERT_EQ(half->fixtures().size(), 1u);
    const rt::Rect fb = full->bounds(), hb = half->bounds();
    // Box2D surrounds polygons with a skin of b2_polygonRadius, and the bounds include it on both
    // sides. It is taken off before comparing.
    const double skin = 2 * b2_polygonRadius;
    EXPECT_NEAR(fb.width - skin, 60 / 30.0, 1e-3);
    // At half scale the 60 by 20 outline becomes 30 by 10 pixels, which is 1 by 0.333 metres.
    EXPECT_NEAR(hb.width - skin, 30 / 30.0, 1e-3);
    EXPECT_NEAR(hb.height - skin, 10 / 30.0, 1e-3);
    // Declared again once built: replaced at once, still exactly one fixture.
    half->setOutline({{{0, 0}, {20, 0}, {0, 20}}});
    EXPECT_EQ(half->fixtures().size(), 1u);
    // The wrapper's list could be right while the engine still held the old fixture, so the engine
    // is counted as well.
    int n = 0;
    for (b2Fixture* f = half->b2body()->GetFixtureList(); f; f = f->GetNext())
        ++n;
    EXPECT_EQ(n, 1);
}

TEST(PhysicsBodyOutline, RunTimePolygonsAreSplitOrRefused) {
    Scene s;
    s.symbol("L", "PhysicsWorld", {});
    auto level = s.show("L");
    struct Case {
        const char* what;
        std::vector<rt::Point> poly;
        size_t fixtures;
    };
    // Box2D takes at most 8 vertices in a polygon by default, so this decagon has to be split over
    // two fixtures.
    std::vector<rt::Point> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back({40 * std::cos(i * 2 * rt::kPi / 10), 40 * std::sin(i * 2 * rt::kPi / 10)});
    // Its corners run in the opposite direction to the other squares in these tests.
    std::vector<rt::Point> ccwSquare{{-10, -10}, {-10, 10}, {10, 10}, {10, -10}};
    // Refused polygons give no fixture. In the coincident row the last point is 0.001 pixel away,
    // about 0.00003 metres, far below the distance at which Box2D treats points as separate.
    const std::vector<Case> cases{
        {"ten vertices", ten, 2},
        {"either winding", ccwSquare, 1},
        {"two vertices", {{0, 0}, {10, 0}}, 0},
        {"collinear", {{0, 0}, {10, 0}, {20, 0}}, 0},
        {"coincident", {{5, 5}, {5, 5}, {5, 5.001}}, 0},
        {"not finite", {{0, 0}, {10, 0}, {NAN, 10}}, 0},
    };
    for (const auto& c : cases) {
        // The body is made without a symbol, and its outline, pose and velocity are set before it
        // joins the level. There is no engine body yet, so these values have to be kept and
        // applied when addChild creates one.
        auto body = std::make_shared<rt::PhysicsBody>(nullptr);
        body->setOutline({c.poly});
        body->setPosition(200, 100);
        body->setRotation(30);
        body->setInitialVelocity({1, -2}, 0.5);
        level->addChild(body);
        // A refused outline still leaves a working body with its pose and velocity; it just has no
        // fixtures.
        ASSERT_TRUE(body->hasBody()) << c.what;
        EXPECT_EQ(body->fixtures().size(), c.fixtures) << c.what;
        EXPECT_NEAR(body->angle(), rt::degToRad(30), 1e-6) << c.what;
        EXPECT_NEAR(body->linearVelocity().y, -2, 1e-6) << c.what;
        EXPECT_NEAR(body->angularVelocity(), 0.5, 1e-6) << c.what;
    }
    s.frames(2); // nothing the engine would assert on reached it
}

TEST(PhysicsBodyRemoval, RemovedInsideAContactHandlerGoesAfterTheStep) {
    CompoundScene s;
    auto level = s.show("L");
    auto* tower = level->child<rt::PhysicsBody>("tower");
    auto* bottom = level->child<rt::PhysicsBody>("tower.bottom");
    b2World* w = level->b2world();
    bool bodyDuringHandler = false;
    int count = 0;
    // The handler runs inside the world's step, when Box2D is locked and cannot destroy bodies.
    // Removal must therefore detach the node now and leave the engine body for later.
    bottom->beginContact.connect(rt::Owner(*level), [&](const rt::ContactReport&) {
        ++count;
        // Queued for after the step, then its body is gone by then: it must do nothing.
        tower->applyLinearImpulseAtCenter({0, -5});
        tower->setActive(false);
        tower->removeFromParent(); // the node may be gone now; the engine body must wait
        // The node may have been freed, so the pointer is dropped. The handler could not run a
        // second time after this, and count checks that it ran once.
        tower = nullptr;
        // The count is still 4 although the tower has been removed, which shows that its engine
        // body outlives the call.
        bodyDuringHandler = w->GetBodyCount() == 4; // ground, floor, tower, rock
        // A body that takes no part in the contact has to wait for the end of the step just the
        // same.
        level->child<rt::PhysicsBody>("rock")->removeFromParent();
        level->child<rt::PhysicsBody>("floor");
    });
    s.frames(30);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(bodyDuringHandler);
    EXPECT_EQ(w->GetBodyCount(), 2); // ground and floor
    EXPECT_EQ(level->child<rt::PhysicsBody>("tower"), nullptr);
}

TEST(PhysicsBodyRemoval, RemovingTwiceAndActingOnAGoneBodyIsHarmless) {
    Scene s;
    s.symbol("L", "PhysicsWorld", {place("box20", "a", 100, 0), place("box20", "b", 200, 0)});
    auto level = s.show("L");
    // self() shares ownership, so the node stays alive after removal and the calls below act on a
    // valid object.
    auto a = level->child<rt::PhysicsBody>("a")->self();
    auto* body = static_cast<rt::PhysicsBody*>(a.get());
    level->removeChild(body);
    // The node has no parent any more, so this removal and the next one have nothing left to do.
    level->removeChild(body);
    body->removeFromParent();
    EXPECT_FALSE(body->hasBody());
    body->applyLinearImpulseAtCenter({1, 0});
    body->setActive(true);
    // The world's own ground body and b remain. No step is running here, so the body of a went at
    // once, before any frame.
    EXPECT_EQ(level->b2world()->GetBodyCount(), 2);
    s.frames(2);
    // Drops the last reference held here, and the next frame shows that the world does not need
    // the node any longer.
    a.reset();
    s.frames(1);
}

TEST(PhysicsBodyForces, BadImpulsesAreSkippedAndLogged) {
    Scene s;
    s.symbol("L", "PhysicsWorld", {place("box20", "a", 100, 0)});
    auto level = s.show("L");
    auto* a = level->child<rt::PhysicsBody>("a");
    // Without gravity the box has no reason to move, so any velocity at the end must have come
    // from a bad call.
    level->setGravity({0, 0});
    // Clears whatever building the level logged, so the count below covers just the five calls.
    s.warnings.clear();
    a->applyLinearImpulseAtCenter({NAN, 0});
    // A zero impulse is finite but has no effect, and it is logged like the others.
    a->applyLinearImpulse({0, 0}, a->worldCenter());
    a->applyLinearImpulse({1, 0}, {INFINITY, 0});
    a->setLinearVelocity({0, NAN});
    a->applyTorque(NAN);
    EXPECT_EQ(s.warnings.size(), 5u);
    s.frames(1);
    EXPECT_TRUE(a->linearVelocity().isFinite());
    EXPECT_DOUBLE_EQ(a->linearVelocity().length(), 0);
}

TEST(PhysicsBodyForces, ImpulseOnAnInactiveBodyActsOnceActivated) {
    Scene s;
    rt::BodyProps dormant;
    dormant.active = false;
    s.symbol("L", "PhysicsWorld", {withBody(place("box20", "a", 100, 0), dormant)});
    auto level = s.show("L");
    auto* a = level->child<rt::PhysicsBody>("a");
    level->setGravity({0, 0});
    EXPECT_FALSE(a->isActive());
    // An impulse of mass * 2 changes the velocity by 2 metres a second, whatever the mass is.
    a->applyLinearImpulseAtCenter({a->mass() * 2, 0});
    s.frames(2);
    EXPECT_NEAR(a->x(), 100, 1e-3); // dormant: not simulated
    a->setActive(true);
    s.frames(1);
    // The impulse was held back while the body slept and acts now in full, not lost and not
    // doubled.
    EXPECT_NEAR(a->linearVelocity().x, 2, 1e-5);
    // 2 metres a second are 60 pixels a second, so 0.05 pixel is passed in less than a
    // millisecond.
    EXPECT_GT(a->x(), 100.05);
}

TEST(PhysicsBodyChanges, DensityTypeFilterAndSensorAtRunTime) {
    Scene s;
    s.symbol("L", "PhysicsWorld", {place("box20", "a", 100, 0)});
    auto level = s.show("L");
    auto* a = level->child<rt::PhysicsBody>("a");
    const double m = a->mass();
    a->setDensity(4);
    // The box starts with density 1, so density 4 gives four times the mass. The new mass has to
    // be computed at once, without a frame.
    EXPECT_NEAR(a->mass(), 4 * m, 1e-5);
    a->setMaskBits(2);
    a->setCategoryBits(4);
    a->setSensor(true);
    a->setRestitution(5);
    // The values are read from the Box2D fixture, which shows that the setters reach a fixture
    // that is already built. A restitution above 1 is passed on without clamping.
    const b2Fixture* f = a->fixtures().at(0);
    EXPECT_EQ(f->GetFilterData().maskBits, 2);
    EXPECT_EQ(f->GetFilterData().categoryBits, 4);
    EXPECT_TRUE(f->IsSensor());
    EXPECT_FLOAT_EQ(f->GetRestitution(), 5);
    a->setType("static");
    EXPECT_EQ(a->bodyType(), "static");
    // The position is given in metres, so (10, 5) becomes (300, 150) pixels.
    a->setTransform({10, 5}, rt::kPi);
    EXPECT_NEAR(a->x(), 300, 1e-3);
    EXPECT_NEAR(a->y(), 150, 1e-3);
    // Half a turn may come back as 180 or -180 degrees, hence the absolute value.
    EXPECT_NEAR(std::abs(a->rotation()), 180, 1e-3);
}

TEST(PhysicsBodyKinds, KindInAPlainClipIsItsOwnBodyAndSyncsThroughTheClip) {
    Scene s;
    s.symbol("holder", "Clip", {place("ball10", "ball", 10, 0)});
    s.symbol("L", "PhysicsWorld", {place("holder", "clip", 100, 50, 90, 2)});
    auto level = s.show("L");
    auto* ball = level->child<rt::PhysicsBody>("clip.ball");
    ASSERT_TRUE(ball->hasBody());
    // Drawn radius 10, clip scale 2; the clip turned 90° puts the ball below its origin.
    const b2Fixture* f = ball->fixtures().at(0);
    EXPECT_NEAR(f->GetShape()->m_radius * 30, 20, 1e-4);
    // The ball's place (10, 0) is scaled to (20, 0), turned to (0, 20) and moved by (100, 50),
    // which gives (100, 70).
    EXPECT_NEAR(ball->positionPx().x, 100, 1e-4);
    EXPECT_NEAR(ball->positionPx().y, 70, 1e-4);
    s.frames(1);
    // Falling down the screen is falling along the clip's x axis; its local pose stays consistent.
    EXPECT_GT(ball->x(), 10);
    EXPECT_NEAR(ball->y(), 0, 1e-4);
    // The place where the ball is drawn, worked out through the clip, has to agree with the
    // engine's position.
    EXPECT_NEAR(ball->localToGlobal({0, 0}).y, ball->positionPx().y, 1e-3);
}

TEST(PhysicsBodyKinds, KindInNoWorldOnlyTakesItsDisplaySettings) {
    Scene s;
    auto kind = s.lib.createAs<rt::BoxShape>("box20");
    ASSERT_TRUE(kind);
    // The box goes straight onto the stage with no physics world above it, so there is nothing to
    // build a body in.
    s.stage->addChild(kind);
    EXPECT_FALSE(kind->hasBody());
    EXPECT_EQ(kind->bodyNode(), nullptr);
    // Without a body the impulse has no target, and the call must return without touching the
    // engine.
    kind->applyLinearImpulseAtCenter({1, 1});
    s.frames(1);
}

TEST(PhysicsBodyContacts, BeginPostSolveAndEndFromTheListenersSide) {
    Scene s;
    s.symbol("L", "PhysicsWorld",
             {withBody(place("ground", "floor", 240, 300), staticBody()), place("box20", "box", 240, 270)});
    auto level = s.show("L");
    auto* box = level->child<rt::PhysicsBody>("box");
    auto* floor = level->child<rt::PhysicsBody>("floor");
    // Reports are switched on for each body separately. The box asks for all three kinds and the
    // floor for none.
    box->setReportBeginContact(true);
    box->setReportEndContact(true);
    box->setReportPostSolve(true);
    int begins = 0, ends = 0, solves = 0;
    double impulse = 0;
    box->beginContact.connect(rt::Owner(*level), [&](const rt::ContactReport& r) {
        ++begins;
        EXPECT_EQ(r.owner, box);
        EXPECT_EQ(r.otherOwner, floor);
        EXPECT_EQ(r.otherBody, floor);
        // The normal is turned to suit the listener. Y grows downwards, so pointing from the box
        // to the floor is +1.
        EXPECT_NEAR(r.normal.y, 1, 1e-5) << "from the box towards the floor";
    });
    box->postSolve.connect(rt::Owner(*level), [&](const rt::ContactReport& r) {
        ++solves;
        // Only the first pointCount entries of the impulse array belong to this contact.
        for (int i = 0; i < r.pointCount; ++i)
            impulse += r.normalImpulses[i];
    });
    box->endContact.connect(rt::Owner(*level), [&](const rt::ContactReport&) { ++ends; });
    // The floor asked for nothing and hears nothing.
    int floorHeard = 0;
    floor->beginContact.connect(rt::Owner(*level), [&](const rt::ContactReport&) { ++floorHeard; });
    s.frames(20);
    // The box stays on the floor after landing, so the contact begins once, while solving is
    // reported as the steps go on.
    EXPECT_EQ(begins, 1);
    EXPECT_GT(solves, 0);
    EXPECT_GT(impulse, 0);
    EXPECT_EQ(floorHeard, 0);
    // (8, 2) metres is (240, 60) pixels, well above the floor, so the next step finds the two
    // apart and ends the contact.
    box->setTransform({8, 2}, 0);
    box->setAwake(true); // a teleport does not wake a resting body by itself
    s.frames(1);
    EXPECT_EQ(ends, 1);
}
