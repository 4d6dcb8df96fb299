/*
 * Asks a level of static boxes and a circle what a ray crosses and whether a point lies inside a
 * body, and compares the answers with edges known from the layout. Questions and answers are in
 * metres, so the tests convert pixels with toMetres on the way in and multiply by 30 on the way
 * out. One test also removes a body from within a ray's callback.
 */
#include "PhysicsScene.h"

#include "runtime/physics/PhysicsBody.h"

#include <box2d/box2d.h>

using namespace physics_test;

namespace {
// Along y = 100 the spans in x are 50 to 70 for a, 125 to 145 and 155 to 175 for the two parts of
// p, and 230 to 250 for c. The box named off covers y 190 to 210 and is clear of the ray.
struct RowScene : Scene {
    RowScene() {
        symbol("pair", "PhysicsBody", {place("box20", "left", -15, 0), place("box20", "right", 15, 0)});
        symbol("L", "PhysicsWorld",
               {withBody(place("box20", "a", 60, 100), staticBody()),
                withBody(place("pair", "p", 150, 100), staticBody()),
                withBody(place("ball10", "c", 240, 100), staticBody()),
                withBody(place("box20", "off", 150, 200), staticBody())});
    }
};
struct Hit {
    rt::PhysicsBody* owner;
    rt::Vec2 point, normal;
    double fraction;
};
} // namespace

TEST(PhysicsQueryRay, ReportsEveryFixtureCrossedWithEntryPointNormalAndFraction) {
    RowScene s;
    auto level = s.show("L");
    std::vector<Hit> hits;
    auto collect = [&](b2Fixture* f, const rt::Vec2& p, const rt::Vec2& n, double fr) {
        hits.push_back({rt::PhysicsWorld::ownerOf(f), p, n, fr});
        // Returning 1 keeps the ray at full length, so the fixtures farther on are reported too.
        return 1.0;
    };
    level->rayCast(level->toMetres({0, 100}), level->toMetres({300, 100}), collect);
    ASSERT_EQ(hits.size(), 4u) << "a, both parts of p, c; never the box off the line";
    // Box2D reports fixtures in no fixed order, so the hits have to be sorted along the ray before
    // they are compared by index.
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.fraction < y.fraction; });
    EXPECT_EQ(hits[0].owner, level->child<rt::PhysicsBody>("a"));
    // The owner of a fixture is the part it came from, not the compound p around it.
    EXPECT_EQ(hits[1].owner, level->child<rt::PhysicsBody>("p.left"));
    EXPECT_EQ(hits[2].owner, level->child<rt::PhysicsBody>("p.right"));
    EXPECT_EQ(hits[3].owner, level->child<rt::PhysicsBody>("c"));
    EXPECT_NEAR(hits[0].point.x * 30, 50, 0.5);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-5);
    EXPECT_NEAR(hits[3].point.x * 30, 230, 0.5);
    EXPECT_NEAR(hits[0].fraction, 50.0 / 300, 2e-3);
    // Back the other way every body is entered from its right side.
    hits.clear();
    level->rayCast(level->toMetres({300, 100}), level->toMetres({0, 100}), collect);
    ASSERT_EQ(hits.size(), 4u);
    for (const auto& h : hits)
        EXPECT_NEAR(h.normal.x, 1, 1e-5);
}

TEST(PhysicsQueryRay, WorldChangesDuringTheCastWaitUntilItReturns) {
    RowScene s;
    auto level = s.show("L");
    auto* a = level->child<rt::PhysicsBody>("a");
    // Stays at -1 if the ray never meets a, which fails the check below.
    int during = -1;
    level->rayCast(level->toMetres({0, 100}), level->toMetres({300, 100}),
                   [&](b2Fixture* f, const rt::Vec2&, const rt::Vec2&, double) {
                       if (rt::PhysicsWorld::ownerOf(f) == a) {
                           // Destroying the body now would pull it out from under the running
                           // query, so the world keeps it until the cast returns: the count is
                           // still 5 here and 4 afterwards.
                           a->removeFromParent();
                           during = level->b2world()->GetBodyCount();
                       }
                       return 1.0;
                   });
    EXPECT_EQ(during, 5);
    EXPECT_EQ(level->b2world()->GetBodyCount(), 4);
    s.warnings.clear();
    level->rayCast({1, 1}, {1, 1}, [](b2Fixture*, const rt::Vec2&, const rt::Vec2&, double) { return 1.0; });
    level->rayCast({NAN, 1}, {1, 1},
                   [](b2Fixture*, const rt::Vec2&, const rt::Vec2&, double) { return 1.0; });
    EXPECT_EQ(s.warnings.size(), 2u) << "zero-length and NaN rays never reach the engine";
}

TEST(PhysicsQueryPoint, PointInsideAFixtureAndBounds) {
    RowScene s;
    auto level = s.show("L");
    auto* left = level->child<rt::PhysicsBody>("p.left");
    auto* p = level->child<rt::PhysicsBody>("p");
    EXPECT_TRUE(left->testPoint(level->toMetres({135, 100})));
    // This point is in the right part. The left one answers for its own fixtures only, while p
    // answers for both.
    EXPECT_FALSE(left->testPoint(level->toMetres({165, 100})));
    EXPECT_TRUE(p->testPoint(level->toMetres({165, 100})));
    EXPECT_TRUE(rt::PhysicsWorld::testPoint(left->fixtures().at(0), level->toMetres({140, 95})));
    // A NaN coordinate counts as a miss.
    EXPECT_FALSE(left->testPoint({NAN, 0}));
    const rt::Rect b = p->bounds();
    // The left edge is 135 - 10 = 125 and the right edge 165 + 10 = 175, which gives the width of
    // 50.
    EXPECT_NEAR(b.x * 30, 125, 1); // polygons carry a skin of b2_polygonRadius
    EXPECT_NEAR(b.width * 30, 50, 1);
}
