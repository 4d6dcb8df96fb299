/*
 * Checks how particles, links and rays meet once a world has sorted them into a square grid of
 * cells. A test builds a world by hand, sets collide bits, calls Step, which fills the grid and
 * resolves contacts, and then reads cell counts, positions or a ray's result. The ray tests Step
 * before they cast, so that the grid already holds the target. The resolver's geometry is also
 * called directly with parallel or zero-length segments and coinciding points, where a division by
 * zero would spread NaN into positions.
 */
#include "engines/Strova/Grid.h"
#include "engines/Strova/CollisionResolver.h"
#include "engines/Strova/Constraint.h"
#include "engines/Strova/Listener.h"
#include "engines/Strova/Particle.h"
#include "engines/Strova/Ray.h"
#include "engines/Strova/StrovaWorld.h"
#include "runtime/display/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// With no gravity and no link relaxation, a particle at rest is moved in a Step by collisions
// alone, so the expected positions follow from the overlap.
std::shared_ptr<StrovaWorld> makeWorld() {
    auto w = std::make_shared<StrovaWorld>();
    w->grav = {0, 0};
    w->consIterations = 0;
    w->iterations = 1;
    return w;
}

// Counts entries, not objects: a particle whose square touches four cells adds four.
int totalEntries(const Grid& g) {
    int n = 0;
    for (int i = 0; i < g.subdiv; ++i)
        for (int j = 0; j < g.subdiv; ++j)
            n += g.partsOnCell(i, j) + g.consOnCell(i, j);
    return n;
}

struct CountingListener : Listener {
    int partPart = 0;
    int rayHits = 0;
    // The answer given to a ray contact: true lets the hit end the beam, false sends the ray on to
    // look further.
    bool acceptRays = true;
    void contactPartPart(Particle&, Particle&) override { ++partPart; }
    bool contactRayPart(Ray&, Particle&) override {
        ++rayHits;
        return acceptRays;
    }
};

TEST(Grid, CellsAreFiftyFivePixelsAndOnlyCollidingObjectsAreEntered) {
    auto w = makeWorld();
    EXPECT_EQ(w->grid.resolution, 55);
    auto p = w->addParticle(60, 60, true, 4); // cells (1, 1) only
    p->collide = 1;
    // Keeps the collide value addParticle gave it, which leaves it out of the grid although it
    // lies in the same cell.
    auto quiet = w->addParticle(60, 60, true, 4);
    w->Step();
    EXPECT_EQ(w->grid.partsOnCell(1, 1), 1);
    EXPECT_EQ(totalEntries(w->grid), 1);
    (void)quiet;
}

// The rule enters a particle into columns from (x - r) / 55 truncated while the column is at most
// (x + r) / 55; at x = -30, r = 10 that is no column at all, although column 0 is where one might expect it.
TEST(Grid, BoundingSquareRuleDecidesEntriesNearAndBeyondTheEdges) {
    struct Case {
        double x, y, r;
        int entries;
    };
    // The grid has columns and rows 0 to 9. At x = 600 the first column is 590 / 55 = 10, already
    // outside; at 545 the square spans columns 9 and 10 and only 9 exists. At (50, 55) it spans 40
    // to 60 and 45 to 65, so columns 0 and 1 times rows 0 and 1 give 4.
    for (Case c : {Case{-30, 80, 10, 0}, Case{-10, 80, 10, 1}, Case{600, 80, 10, 0}, Case{80, 560, 10, 0},
                   Case{545, 80, 10, 1}, Case{50, 55, 10, 4}}) {
        auto w = makeWorld();
        auto p = w->addParticle(c.x, c.y, true, c.r);
        p->collide = 1;
        w->Step();
        EXPECT_EQ(totalEntries(w->grid), c.entries) << "x " << c.x << " y " << c.y;
    }
}

TEST(Grid, ALinkIsListedOnceInEachCellItsSegmentCrosses) {
    auto w = makeWorld();
    // Row 80 / 55 = 1, columns 10 / 55 = 0 to 200 / 55 = 3, so column 4 must stay empty.
    auto a = w->addParticle(10, 80, true), b = w->addParticle(200, 80, true);
    auto c = w->addConstraint(a, b, -1, true);
    auto e = w->addParticle(110, 110, true), f = w->addParticle(110, 110, true); // both on a cell corner
    auto z = w->addConstraint(e, f, -1, true);
    w->Step();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->grid.consOnCell(i, 1), 1) << i;
    EXPECT_EQ(w->grid.consOnCell(4, 1), 0);
    EXPECT_EQ(w->grid.consOnCell(2, 2), 1);
    (void)c, (void)z;
}

TEST(Grid, FarAndNonFiniteEndsCostNothingAndBreakNothing) {
    auto w = makeWorld();
    // The segment has to be cut to the grid before its cells are walked; stepping 55 px at a time
    // from -1e12 would take billions of steps. What is left is row 0, one entry in each of the ten
    // columns.
    auto a = w->addParticle(-1e12, 20, true), b = w->addParticle(1e12, 20, true);
    w->addConstraint(a, b, -1, true);
    auto n1 = w->addParticle(std::numeric_limits<double>::quiet_NaN(), 20, true);
    auto n2 = w->addParticle(std::numeric_limits<double>::infinity(), 20, true);
    // The bits ask for entry, but neither these two particles nor the link between them may add to
    // the ten entries, since a NaN or infinite position has no cell.
    n1->collide = n2->collide = 7;
    w->addConstraint(n1, n2, -1, true);
    w->Step();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(w->grid.consOnCell(i, 0), 1) << i;
    EXPECT_EQ(totalEntries(w->grid), 10);
    auto r = w->testRay(std::numeric_limits<double>::quiet_NaN(), 0, 100, 0);
    EXPECT_TRUE(r->lastHit.empty());
}

// The shared cells give two listener calls, but the pair fills one row of colls and is moved by
// its 5 px of overlap only once. Two free particles of equal mass take 2.5 px each; beside a fixed
// one the free particle takes all 5.
TEST(Grid, OverlappingParticlesSharingTwoCellsArePushedApartOncePerPass) {
    for (bool oneFixed : {false, true}) {
        auto w = makeWorld();
        auto listener = std::make_shared<CountingListener>();
        w->grid.listener = listener;
        auto a = w->addParticle(50, 55, false, 10);
        auto b = w->addParticle(65, 55, oneFixed, 10); // 5 px of overlap, both in cells (1, 0) and (1, 1)
        a->collide = b->collide = 1;
        w->Step();
        EXPECT_EQ(listener->partPart, 2);
        ASSERT_EQ(w->grid.colls.size(), 1u);
        EXPECT_EQ(w->grid.colls[0].size(), 2u);
        EXPECT_EQ(w->grid.colls[0][0].part, a); // the lower index leads the row
        EXPECT_NEAR(a->X, oneFixed ? 45 : 47.5, 1e-12);
        EXPECT_NEAR(b->X, oneFixed ? 65 : 67.5, 1e-12);
    }
}

TEST(Grid, CollideBitsFilterPairs) {
    struct Case {
        int pa, pb;
        bool collides;
    };
    // A shared bit is not enough: 7 and 6 share the values 2 and 4 and still pass through each
    // other. Two particles collide when both carry the value 1, as 5 and 3 do.
    for (Case c : {Case{1, 1, true}, Case{1, 2, false}, Case{7, 6, false}, Case{5, 3, true}}) {
        auto w = makeWorld();
        auto a = w->addParticle(50, 30, false, 10), b = w->addParticle(60, 30, false, 10);
        a->collide = c.pa;
        b->collide = c.pb;
        w->Step();
        EXPECT_EQ(a->X != 50, c.collides) << c.pa << "/" << c.pb;
    }
}

TEST(Grid, ParticleIsPushedOffALinkAndTheLinkEndsTakeTheirShares) {
    auto w = makeWorld();
    auto a = w->addParticle(20, 100, false, 5), b = w->addParticle(120, 100, false, 5);
    w->addConstraint(a, b, -1, true);
    // 4 px below the link with a radius of 10, a quarter of the way along it.
    auto p = w->addParticle(45, 104, false, 10);
    // The value 2 is enough to meet a link. The overlap is 10 - 4 = 6: the particle moves the full
    // 6 px, and half of that is also shared between the link's ends by nearness, 2.25 px for a and
    // 0.75 px for b.
    p->collide = 2;
    w->Step();
    EXPECT_NEAR(p->Y, 110, 1e-9);
    EXPECT_NEAR(a->Y, 100 - 6 * 0.5 * 0.75, 1e-9);
    EXPECT_NEAR(b->Y, 100 - 6 * 0.5 * 0.25, 1e-9);
}

TEST(Grid, CrossingLinksAreSeparated) {
    auto w = makeWorld();
    auto a = w->addParticle(100, 50, true, 2), b = w->addParticle(100, 150, true, 2);
    w->addConstraint(a, b, -1, true);
    // The links cross at x = 100, which is 10 / 70 of the way from c to d. The end nearer the
    // crossing moves more: c by about 8.57 px, d by about 1.43 px, together 10.
    auto c = w->addParticle(90, 100, false, 2), d = w->addParticle(160, 100, false, 2); // c intrudes 10 px
    w->addConstraint(c, d, -1, true);
    w->Step();
    // The struck link is fixed, so the intruding one takes the whole 10 px, shared by where they cross.
    EXPECT_EQ(a->X, 100);
    EXPECT_NEAR(c->X, 90 + 10 * (1 - 10.0 / 70), 1e-9);
    EXPECT_NEAR(d->X, 160 + 10 * (10.0 / 70), 1e-9);
}

TEST(CollisionResolver, SegmentCrossings) {
    struct Case {
        const char* what;
        double s[8];
        bool hit;
        double x, y;
    };
    // Each row of s is x1, y1, x2, y2 of the first segment and then of the second. Touching at an
    // end counts as a hit; parallel segments do not hit, even when they overlap, and a zero-length
    // segment is treated the same way.
    const Case cases[] = {
        {"cross", {0, 0, 10, 10, 0, 10, 10, 0}, true, 5, 5},
        {"meet at an end", {0, 0, 10, 0, 10, 0, 10, 10}, true, 10, 0},
        {"T at an end", {0, 0, 10, 0, 5, 0, 5, 10}, true, 5, 0},
        {"parallel", {0, 0, 10, 0, 0, 1, 10, 1}, false, 0, 0},
        {"overlapping collinear", {0, 0, 10, 0, 5, 0, 15, 0}, false, 0, 0},
        {"parallel verticals", {0, 0, 0, 10, 0, 5, 0, 15}, false, 0, 0},
        {"zero length on a segment", {5, 0, 5, 0, 0, 0, 10, 0}, false, 0, 0},
        {"both zero length", {5, 5, 5, 5, 5, 5, 5, 5}, false, 0, 0},
        {"miss", {0, 0, 1, 1, 5, 0, 5, 10}, false, 0, 0},
    };
    for (const auto& c : cases) {
        auto r =
            CollisionResolver::checkLinesP(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7]);
        EXPECT_EQ(r.hit, c.hit) << c.what;
        if (c.hit) {
            EXPECT_NEAR(r.point.x, c.x, 1e-12) << c.what;
            EXPECT_NEAR(r.point.y, c.y, 1e-12) << c.what;
        }
        // Checked for misses too, so a caller that reads the result before testing hit gets no
        // NaN.
        EXPECT_TRUE(std::isfinite(r.point.x) && std::isfinite(r.r)) << c.what;
    }
}

TEST(CollisionResolver, ZeroLengthLinksGiveFiniteClosestPoints) {
    auto w = makeWorld();
    auto a = w->addParticle(30, 30, false, 5), b = w->addParticle(30, 30, false, 5);
    auto l = w->addConstraint(a, b);
    // Projecting onto a link divides by its squared length, here 0; the expected answer is the
    // point where both ends lie.
    auto q = CollisionResolver::closestPoint(*l, 33, 34);
    EXPECT_EQ(q.point.x, 30);
    EXPECT_TRUE(std::isfinite(q.share1) && std::isfinite(q.share2));
    auto p = w->addParticle(30, 30, false, 5);
    CollisionResolver::resolveCircleConstraint(*p, *l); // on the link itself: pushed sideways
    EXPECT_TRUE(std::isfinite(p->X) && std::isfinite(a->X));
    EXPECT_NE(p->X, 30);
    auto e = w->addParticle(30, 30), f = w->addParticle(30, 30);
    // Coinciding centres give no direction to push in, so x is used: the two default radii of 10
    // put them 20 px apart, with the first particle on the right.
    CollisionResolver::resolveParticle(*e, *f);
    EXPECT_NEAR(e->X - f->X, 20, 1e-12);
}

// The target is a fixed circle of radius 10 at (100, 30). Its collide value 4 is the one that lets
// rays find it; tests that want it out of the way set 0.
class StrovaRays : public ::testing::Test {
  protected:
    void SetUp() override {
        w = makeWorld();
        target = w->addParticle(100, 30, true, 10);
        target->collide = 4;
    }
    std::shared_ptr<StrovaWorld> w;
    std::shared_ptr<Particle> target;
};

TEST_F(StrovaRays, ARayStopsAtTheEntryPointWithTheCircleNormal) {
    w->Step();
    // The circle's near edge is at 100 - 10 = 90. The normal there points back along the beam, (90
    // - 100) / 10 = -1 in x.
    auto r = w->testRay(0, 30, 200, 30);
    EXPECT_EQ(r->lastHit.part, target);
    EXPECT_NEAR(r->ex, 90, 1e-9);
    EXPECT_NEAR(r->ey, 30, 1e-9);
    EXPECT_NEAR(r->CurRange, 90, 1e-9);
    EXPECT_NEAR(r->rx, -1, 1e-12);
    EXPECT_NEAR(r->ry, 0, 1e-12);
}

TEST_F(StrovaRays, InsideStartStopsAtTheExitAndATangentMisses) {
    w->Step();
    auto inside = w->testRay(100, 30, 200, 30);
    EXPECT_EQ(inside->lastHit.part, target);
    EXPECT_NEAR(inside->ex, 110, 1e-9);
    // The beam passes exactly one radius from the centre, 40 - 30 = 10. Touching is not a hit, so
    // it runs its full length.
    auto tangent = w->testRay(0, 40, 200, 40);
    EXPECT_TRUE(tangent->lastHit.empty());
    EXPECT_NEAR(tangent->ex, 200, 1e-9);
    // Without a length there is no direction to normalise, so even a start inside the circle
    // reports nothing.
    auto zero = w->testRay(100, 30, 100, 30);
    EXPECT_TRUE(zero->lastHit.empty());
    EXPECT_TRUE(std::isfinite(zero->ex));
}

TEST_F(StrovaRays, AnEmptyWorldLetsTheBeamRunItsRange) {
    target->collide = 0;
    w->Step();
    auto r = w->testRay(0, 0, 100, 0);
    EXPECT_EQ(r->ex, 100);
    EXPECT_EQ(r->ey, 0);
    EXPECT_EQ(r->CurRange, 100);
    EXPECT_TRUE(r->lastHit.empty());
}

TEST_F(StrovaRays, ATrimmedBeamMissesWhatLiesBeyondTheRectangle) {
    w->Step();
    auto r = std::make_shared<Ray>();
    r->updateBeam(10, 30, 0, 200);
    // Untrimmed, the beam would run from 10 to 210 and meet the circle at 90. Cut at 85 it keeps a
    // range of 85 - 10 = 75 and ends 5 px short.
    r->trim(0, 0, 85, 300);
    EXPECT_NEAR(r->ex, 85, 1e-9);
    EXPECT_NEAR(r->CurRange, 75, 1e-9);
    w->grid.testRay(*r);
    EXPECT_TRUE(r->lastHit.empty());
}

TEST_F(StrovaRays, WorldRaysFollowTheirCasterAndTheListenerDecides) {
    auto listener = std::make_shared<CountingListener>();
    listener->acceptRays = false;
    w->grid.listener = listener;
    auto caster = w->addParticle(20, 30, true, 3);
    caster->collide = 4; // never hit: it casts
    auto ray = w->addRay(0, 0, 0, 300);
    ray->Caster = caster;
    ray->fixOnCaster = true;
    // Lies within the 300 px beam as well, so a refused hit on the target leaves something further
    // to find.
    auto behind = w->addParticle(300, 30, true, 10);
    behind->collide = 4;
    w->Step();
    EXPECT_EQ(ray->sx, 20);
    // Refused hits keep the nearest one recorded while the walk goes on.
    EXPECT_EQ(ray->lastHit.part, target);
    // A lower bound, since the target's square spans columns 1 and 2 and may be offered once from
    // each.
    EXPECT_GE(listener->rayHits, 2);
    w->Draw();
    EXPECT_FALSE(ray->graphics().empty());
}

TEST_F(StrovaRays, ARayOffALinkIsReflectedAboutIt) {
    target->collide = 0;
    auto a = w->addParticle(100, 0, true), b = w->addParticle(100, 100, true);
    w->addConstraint(a, b, -1, true);
    w->Step();
    auto r = w->testRay(0, 50, 200, 50);
    EXPECT_TRUE(r->lastHit.isConstraint());
    EXPECT_NEAR(r->ex, 100, 1e-9);
    EXPECT_NEAR(r->rx, -1, 1e-12);
    EXPECT_NEAR(r->ry, 0, 1e-12);
}

} // namespace
