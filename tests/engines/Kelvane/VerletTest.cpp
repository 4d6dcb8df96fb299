/*
 * Checks the cloth physics from the bottom up: single links, single points, then the order in
 * which a system updates them. Most cases lie on one axis, so the expected positions can be worked
 * out by hand. A point's velocity is the distance from its previous position to its current one,
 * which is why moving a point also sets it in motion.
 */
#include "engines/Kelvane/verlet/VerletConnection.h"
#include "engines/Kelvane/verlet/VerletPoint.h"
#include "engines/Kelvane/verlet/VerletSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double gap(const VerletPoint& a, const VerletPoint& b) {
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// The band is 10 to 15. At length 20 the excess of 5 is split, 2.5 for each end, or falls wholly
// on b when a is pinned. At length 6 the missing 4 pushes each end out by 2, to -2 and 8. A length
// of 12 needs no correction.
TEST(VerletConnection, OneUpdateBringsTheEndsBackToTheEdgeOfTheBand) {
    struct Case {
        const char* what;
        double bx;          // b starts here, a at 0
        bool pinA;          // a pinned in both axes
        double ax, bxAfter; // positions after one update
    };
    const Case cases[] = {
        {"stretched, both mobile", 20, false, 2.5, 17.5},
        {"stretched, one pinned", 20, true, 0, 15},
        {"squeezed, both mobile", 6, false, -2, 8},
        {"inside the band", 12, false, 0, 12},
    };
    for (const auto& c : cases) {
        auto a = std::make_shared<VerletPoint>(0, 0), b = std::make_shared<VerletPoint>(c.bx, 0);
        a->mobileX = a->mobileY = !c.pinA;
        VerletConnection link(a, b, 10, 15);
        link.update();
        EXPECT_DOUBLE_EQ(a->x(), c.ax) << c.what;
        EXPECT_DOUBLE_EQ(b->x(), c.bxAfter) << c.what;
        EXPECT_DOUBLE_EQ(a->y(), 0) << c.what;
    }
}

// The points start 50 apart (30, 40, 50). Without distances both limits take that length, without
// a maximum it equals the minimum, and a maximum of 5 below the minimum of 20 is raised to 20.
TEST(VerletConnection, OmittedDistancesMakeItRigid) {
    auto a = std::make_shared<VerletPoint>(0, 0), b = std::make_shared<VerletPoint>(30, 40);
    VerletConnection atCreation(a, b);
    EXPECT_EQ(atCreation.minDistance(), 50);
    EXPECT_EQ(atCreation.maxDistance(), 50);
    VerletConnection atMinimum(a, b, 20);
    EXPECT_EQ(atMinimum.maxDistance(), 20);
    VerletConnection badMaximum(a, b, 20, 5);
    EXPECT_EQ(badMaximum.maxDistance(), 20);
    // This doubles the distance to 100, and one update must bring it back to 50.
    b->setPosition(60, 80);
    atCreation.update();
    EXPECT_NEAR(gap(*a, *b), 50, 1e-9);
}

// Ends at the same place give no direction to push along, so even a link with a minimum of 10
// leaves them where they are.
TEST(VerletConnection, EndsThatMeetAreLeftAloneWithoutNaN) {
    auto a = std::make_shared<VerletPoint>(5, 5), b = std::make_shared<VerletPoint>(5, 5);
    VerletConnection link(a, b, 10, 20);
    VerletConnection zero(a, b); // length 0 at creation
    link.update();
    zero.update();
    EXPECT_EQ(a->x(), 5);
    EXPECT_EQ(b->y(), 5);
    b->setPosition(8, 9);
    zero.update(); // a rigid link of length 0 pulls the ends together
    EXPECT_NEAR(gap(*a, *b), 0, 1e-12);
}

TEST(VerletPoint, PinnedAxesGetNoVelocityAndVelocityWritesMoveThePreviousPosition) {
    VerletPoint p(10, 10);
    p.mobileY = false;
    p.setY(30);
    EXPECT_EQ(p.velocityY(), 0);
    p.setX(14);
    EXPECT_EQ(p.velocityX(), 4);
    p.update();
    EXPECT_EQ(p.x(), 18);
    EXPECT_EQ(p.y(), 30);
    // Only the previous position changes, to 21, so x stays at 18 until the next update carries it
    // to 15.
    p.setVelocityX(-3);
    EXPECT_EQ(p.x(), 18);
    p.update();
    EXPECT_EQ(p.x(), 15);
    // setPosition moves both positions and so stops the point, unlike setX, which left a velocity
    // of 4.
    p.setPosition(0, 0);
    p.update();
    EXPECT_EQ(p.x(), 0);
}

// The hook takes the point's position at construction and again at each update, here 3 + 2 = 5.
TEST(VerletPoint, AHookFollowsThePoint) {
    auto hook = std::make_shared<rt::DisplayNode>();
    VerletPoint p(3, 4, hook);
    EXPECT_EQ(hook->x(), 3);
    p.setVelocityX(2);
    p.update();
    EXPECT_EQ(hook->x(), 5);
    EXPECT_EQ(hook->y(), 4);
}

TEST(VerletSystem, UpdatesPointsThenConnectionsFromTheLastAdded) {
    VerletSystem s;
    auto a = std::make_shared<VerletPoint>(0, 0), b = std::make_shared<VerletPoint>(10, 0),
         c = std::make_shared<VerletPoint>(20, 0);
    a->mobileX = a->mobileY = false;
    s.addPoint(a);
    s.addPoint(b);
    s.addPoint(c);
    s.addConnection(std::make_shared<VerletConnection>(a, b));
    s.addConnection(std::make_shared<VerletConnection>(b, c));
    c->setVelocityX(10); // c flies off; it moves first, then b-c pulls, then a-b
    s.update();
    // b-c (the last added) first: both mobile, 30 apart, each closes 5; then a-b: b alone closes 5.
    EXPECT_DOUBLE_EQ(c->x(), 25);
    // This value proves the order. Had a-b run first, it would have found its resting length of 10
    // and done nothing, and b would have stayed at 15 after the pull of b-c.
    EXPECT_DOUBLE_EQ(b->x(), 10);
    EXPECT_EQ(a->x(), 0);
}

} // namespace
