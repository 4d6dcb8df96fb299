/*
 * Checks the simulation itself: particles that carry velocity as the difference between their
 * present and old position, links that pull them towards a natural length, and the walls that
 * bounce them. Step changes the simulated positions X and Y; Draw then carries them to the display
 * nodes and lays the skins along the links. Some tests call one stage alone, such as resolve or
 * clipParticle, so that a single rule can be worked by hand. Others remove, break, clear or drag
 * objects and check that world, links, particle lists and display tree still agree.
 */
#include "engines/Strova/StrovaWorld.h"
#include "engines/Strova/Constraint.h"
#include "engines/Strova/Input.h"
#include "engines/Strova/Particle.h"
#include "engines/Strova/Vector2.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Only gravity is switched off; the numbers of passes stay at the world's defaults, so after a
// full Step the link tests check directions and limits more than exact places.
std::shared_ptr<StrovaWorld> makeWorld() {
    auto w = std::make_shared<StrovaWorld>();
    w->grav = {0, 0};
    return w;
}

double dist(const Particle& a, const Particle& b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

// The bar runs from the node's origin to the given length, so its left end sits on a link's first
// particle.
std::shared_ptr<rt::DisplayNode> barSkin(double length) {
    auto s = std::make_shared<rt::DisplayNode>();
    s->graphics().beginFill(0x806040);
    s->graphics().drawRect(0, -1, length, 2);
    s->graphics().endFill();
    return s;
}

TEST(Vector2, LengthIsSquaredAndDivisionsByZeroStayFinite) {
    Vector2 v(3, 4);
    // Compare this with a squared distance; the square root is taken by magnitude.
    EXPECT_DOUBLE_EQ(v.length(), 25);
    EXPECT_DOUBLE_EQ(v.magnitude(), 5);
    Vector2 zero;
    Vector2 n = zero.normalize();
    EXPECT_EQ(n.x, 0);
    EXPECT_EQ(n.y, 0);
    Vector2 d(1, 2);
    d.divEquals(0);
    // A divisor of 0 is replaced by 0.0001, so 1 becomes 10000 instead of infinity.
    EXPECT_DOUBLE_EQ(d.x, 10000);
    Vector2 r(1, -1);
    // With the normal (0, 1), twice the dot product of -1 is taken off y: -1 + 2 = 1, while x is
    // kept.
    r.reflect({0, 1}); // off a floor
    EXPECT_DOUBLE_EQ(r.y, 1);
    EXPECT_EQ(Vector2(1.5, -2).toString(), "1.5 : -2");
    EXPECT_EQ(Vector2(2, 3).perpendicular().x, -3);
}

TEST(StrovaWorld, ParticleDefaultsAndOneIndexCounterForBothKinds) {
    auto w = makeWorld();
    // Added to particles as they are made: 10 + 5 = 15 and 20 - 5 = 15. The old position gets the
    // same shift, so a new particle is at rest.
    w->setOffset(5, -5);
    auto a = w->addParticle(10, 20);
    auto b = w->addParticle(30, 40, true, 3, 12);
    auto c = w->addConstraint(a, b);
    auto d = w->addParticle(0, 0);
    EXPECT_EQ(a->X, 15);
    EXPECT_EQ(a->oldy, 15);
    EXPECT_EQ(a->rad, 10);
    EXPECT_EQ(b->rad, 3);
    EXPECT_EQ(b->mass, 12);
    EXPECT_TRUE(b->fixed);
    // Particles and links draw from one counter, so an index is not a position in parts or cons.
    EXPECT_EQ(a->index, 0);
    EXPECT_EQ(b->index, 1);
    EXPECT_EQ(c->index, 2);
    EXPECT_EQ(d->index, 3);
    EXPECT_DOUBLE_EQ(c->dis, std::hypot(20, 20));
    EXPECT_EQ(a->world(), w);
    ASSERT_EQ(a->constraints.size(), 1u);
    EXPECT_EQ(a->nextConnected(), b);
    EXPECT_EQ(b->nextConnected(), a);
}

TEST(StrovaWorld, DisplayOrderLinksBelowGridLayerBelowParticles) {
    auto w = makeWorld();
    auto a = w->addParticle(0, 0), b = w->addParticle(10, 0), c = w->addParticle(20, 0);
    auto l1 = w->addConstraint(a, b);
    auto l2 = w->addConstraint(b, c);
    // From bottom to top the children are l2, l1, the grid's layer, a, b and c. A new link goes in
    // at the very bottom, which moves the others up by one.
    EXPECT_EQ(w->getChildIndex(l2.get()), 0); // a later link lies under the earlier ones
    EXPECT_EQ(w->getChildIndex(l1.get()), 1);
    EXPECT_EQ(w->getChildIndex(w->grid.MCMov.get()), 2);
    EXPECT_EQ(w->getChildIndex(a.get()), 3);
    EXPECT_EQ(w->getChildIndex(c.get()), 5);
}

TEST(StrovaWorld, StepIntegratesWithFrictionAndGravity) {
    auto w = makeWorld();
    w->grav = {0, 0.45};
    auto p = w->addParticle(10, 10);
    p->oldx = 8; // moving 2 px per step to the right
    auto f = w->addParticle(50, 50, true);
    f->oldx = 40;
    w->Step();
    // The velocity 10 - 8 = 2 is damped by 0.9999 before it is added. Gravity comes on top
    // undamped, as 10.45 in y shows.
    EXPECT_DOUBLE_EQ(p->X, 10 + 2 * 0.9999);
    EXPECT_DOUBLE_EQ(p->oldx, 10);
    EXPECT_DOUBLE_EQ(p->Y, 10.45);
    EXPECT_EQ(f->X, 50); // fixed: neither integrated nor pulled down
    EXPECT_EQ(f->Y, 50);
}

// A free end closes its mass share of the error per pass, also when the other end is fixed.
TEST(StrovaWorld, RelaxationMovesAFreeParticleBetweenFixedEndsHalfEachLinkInTurn) {
    auto w = makeWorld();
    auto a = w->addParticle(0, 0, true);
    auto p = w->addParticle(50, 0);
    auto b = w->addParticle(100, 0, true);
    auto l1 = w->addConstraint(a, p);
    auto l2 = w->addConstraint(p, b);
    p->X = 50;
    p->Y = 20;
    double len1 = dist(*a, *p);
    // The link is hypot(50, 20), about 53.85 long, against a natural 50. With equal masses p takes
    // half the error and the fixed end leaves its half undone, so about 51.93 remains. The second
    // link then starts from the place the first one left p in.
    l1->resolve();
    EXPECT_NEAR(dist(*a, *p), (len1 + 50) / 2, 1e-12);
    // The error relative to the length before the move, negative when the link is stretched.
    EXPECT_NEAR(l1->diff, (50 - len1) / len1, 1e-15);
    double len2 = dist(*p, *b);
    l2->resolve();
    EXPECT_NEAR(dist(*p, *b), (len2 + 50) / 2, 1e-12);
    EXPECT_EQ(a->X, 0);
    EXPECT_EQ(b->X, 100);
}

TEST(StrovaWorld, StiffnessEntersTwiceAndMassesShareTheCorrection) {
    struct Case {
        double stiff, m1, m2;
        double move1, move2; // how far each end moves toward the other, of an error of 10
    };
    // Stiffness is applied twice: 10 * 0.5 * 0.5 = 2.5, split into 1.25 each. Masses share
    // crosswise, so the lighter end moves more: 10 * 30 / 40 = 7.5 against 2.5.
    for (Case c : {Case{1, 30, 30, 5, 5}, Case{0.5, 30, 30, 1.25, 1.25}, Case{1, 10, 30, 7.5, 2.5}}) {
        auto w = makeWorld();
        auto a = w->addParticle(0, 0, false, -1, c.m1);
        auto b = w->addParticle(10, 0, false, -1, c.m2);
        auto l = w->addConstraint(a, b);
        l->stiff = c.stiff;
        b->X = 20;
        l->resolve();
        EXPECT_NEAR(a->X, c.move1, 1e-12) << "stiff " << c.stiff << " masses " << c.m1 << "/" << c.m2;
        EXPECT_NEAR(b->X, 20 - c.move2, 1e-12) << "stiff " << c.stiff << " masses " << c.m1 << "/" << c.m2;
    }
}

TEST(StrovaWorld, LinksBetweenFixedOrDraggedEndsAreNotResolvedButSkinsFollow) {
    auto w = makeWorld();
    auto a = w->addParticle(0, 0, true);
    auto b = w->addParticle(10, 0, true);
    auto l = w->addConstraint(a, b);
    l->setSprite(barSkin(10));
    b->X = 30;
    b->Y = 40; // the mission writes a fixed end
    w->Step();
    w->Draw();
    EXPECT_EQ(b->X, 30);
    // diff stays 0 although the ends are now 50 apart on a link of 10, which shows that the link
    // was skipped.
    EXPECT_EQ(l->diff, 0);
    EXPECT_NEAR(l->sprite->x(), 0, 1e-12);
    EXPECT_NEAR(l->sprite->rotation(), rt::radToDeg(std::atan2(40, 30)), 1e-9);
    // Width is measured along the axes, so the skin is turned level first to read its length of
    // 50.
    l->sprite->setRotation(0);
    EXPECT_NEAR(l->sprite->width(), 50, 1e-9);
}

TEST(StrovaWorld, WidthModeOffOnlyTurnsTheSkin) {
    auto w = makeWorld();
    auto a = w->addParticle(0, 0, true);
    auto b = w->addParticle(0, 100, true);
    auto l = w->addConstraint(a, b);
    auto skin = barSkin(10);
    // The last argument turns stretching off: the 10 px bar keeps its scale on a link of 100 and
    // only turns to 90 degrees, straight down, since y grows downwards.
    l->setSprite(skin, true, false);
    w->Draw();
    EXPECT_EQ(skin->parent(), l.get());
    EXPECT_FALSE(skin->mouseEnabled);
    EXPECT_NEAR(skin->rotation(), 90, 1e-9);
    EXPECT_DOUBLE_EQ(skin->scaleX(), 1);
}

TEST(StrovaWorld, ClipBouncesOffWallsFloorAndCorners) {
    struct Case {
        const char* what;
        double x, y, oldx, oldy;
        double ex, ey, evx, evy; // position and velocity afterwards
    };
    // Bounds 0..100 both ways, radius 5.
    const Case cases[] = {
        {"left wall", 0, 50, 10, 50, 5, 50, 7, 0},
        {"floor", 50, 97, 40, 95, 50, 95, 8, -1.4},
        {"ceiling", 50, 3, 40, 5, 50, 5, 8, 1.4},
        {"right wall", 98, 50, 93, 50, 95, 50, -3.5, 0},
        {"floor and left wall", 2, 97, 12, 95, 5, 95, 5.6, -1.4},
        {"inside", 50, 50, 48, 49, 50, 50, 2, 1},
    };
    for (const auto& c : cases) {
        auto w = makeWorld();
        w->clipBounds = rt::Rect{0, 0, 100, 100};
        auto p = w->addParticle(c.x, c.y, false, 5);
        p->oldx = c.oldx;
        p->oldy = c.oldy;
        w->clipParticle(*p);
        EXPECT_NEAR(p->X, c.ex, 1e-12) << c.what;
        EXPECT_NEAR(p->Y, c.ey, 1e-12) << c.what;
        EXPECT_NEAR(p->X - p->oldx, c.evx, 1e-12) << c.what;
        EXPECT_NEAR(p->Y - p->oldy, c.evy, 1e-12) << c.what;
    }
}

TEST(StrovaWorld, ClipKeepsAStillParticleOnTheFloorAndPullsBackAFixedOne) {
    auto w = makeWorld();
    w->clipBounds = rt::Rect{-50, 0, 580, 300};
    auto still = w->addParticle(100, 296, false, 5);
    w->clipParticle(*still);
    EXPECT_EQ(still->Y, 295);
    // Velocity is the difference of the two positions, so this pull-back itself leaves one of 295
    // - 296 = -1.
    EXPECT_EQ(still->oldy, 296); // the zero tests are exact: no bounce is written

    auto pin = w->addParticle(100, 100, true, 5);
    // A fixed particle is not integrated, yet Step still clips it: 300 less the radius of 5.
    pin->Y = 320;
    w->Step();
    EXPECT_EQ(pin->Y, 295);
}

TEST(StrovaWorld, WrittenFreeEndCarriesTheJumpAsVelocity) {
    auto w = makeWorld();
    auto p = w->addParticle(0, 0, false, 5);
    // The old position stays at 0, so the write counts as a velocity of 10 and the next Step adds
    // 9.999 more. To move a particle without throwing it, write oldx as well.
    p->X = 10; // the towing mission writes its free rope ends
    w->Step();
    EXPECT_NEAR(p->X, 10 + 10 * 0.9999, 1e-12);
}

TEST(StrovaWorld, RemovingALinkShiftsLaterLinksDown) {
    auto w = makeWorld();
    std::vector<std::shared_ptr<Particle>> ps;
    for (int i = 0; i < 21; ++i)
        ps.push_back(w->addParticle(i * 10.0, 0));
    for (int i = 0; i < 20; ++i)
        w->addConstraint(ps[i], ps[i + 1]);
    // These copies keep the links alive after removal, so their state can still be read.
    auto thirteenth = w->cons[13];
    auto sixth = w->cons[6];
    EXPECT_TRUE(w->removeConstraint(w->cons[6]));
    // cons closes the gap at once, and whoever removes several links by index has to allow for it:
    // the link first at 13 is at 12 after the removal of 6.
    EXPECT_EQ(w->cons[12], thirteenth);
    EXPECT_TRUE(w->removeConstraint(w->cons[12]));
    EXPECT_EQ(std::count(w->cons.begin(), w->cons.end(), thirteenth), 0);
    EXPECT_EQ(w->cons.size(), 18u);
    EXPECT_FALSE(w->removeConstraint(sixth)); // not held any more
    EXPECT_EQ(sixth->parent(), nullptr);
    EXPECT_EQ(sixth->p1, nullptr);
}

TEST(StrovaWorld, ARemovedLinkLeavesNoEntryInItsParticlesLists) {
    auto w = makeWorld();
    auto a = w->addParticle(0, 0), b = w->addParticle(10, 0), c = w->addParticle(20, 0);
    auto ab = w->addConstraint(a, b);
    auto bc = w->addConstraint(b, c);
    ab->setSprite(barSkin(10));
    auto skin = ab->sprite;
    w->removeConstraint(ab);
    EXPECT_TRUE(a->constraints.empty());
    ASSERT_EQ(b->constraints.size(), 1u);
    // The lists hold plain pointers that do not keep a link alive, so an entry left behind could
    // point to a destroyed one.
    EXPECT_EQ(b->constraints[0], bc.get());
    EXPECT_EQ(a->nextConnected(), nullptr);
    EXPECT_EQ(skin->parent(), nullptr);
    // A removed link moves nothing any more.
    a->X = a->oldx = -100;
    w->Step();
    EXPECT_EQ(a->X, -100);
}

TEST(StrovaWorld, ARemovedParticleIsNoLongerPulledByItsLinks) {
    auto w = makeWorld();
    auto a = w->addParticle(0, 0);
    auto b = w->addParticle(10, 0);
    // A natural length of 5 over a distance of 10 would move both ends in the Step below if the
    // link were still resolved.
    auto l = w->addConstraint(a, b, 5);
    EXPECT_TRUE(w->removeParticle(b));
    EXPECT_FALSE(w->removeParticle(b));
    EXPECT_EQ(b->world(), nullptr);
    EXPECT_EQ(b->parent(), nullptr);
    ASSERT_EQ(w->cons.size(), 1u); // the link stays listed, so indices held by callers still hold
    w->Step();
    EXPECT_EQ(b->X, 10);
    EXPECT_EQ(a->X, 0);
}

TEST(StrovaWorld, LinksThatBreakInOneStepAreAllTestedInThatStep) {
    auto w = makeWorld();
    auto a = w->addParticle(0, 0, true);
    auto b = w->addParticle(10, 0);
    auto c = w->addParticle(20, 0);
    auto d = w->addParticle(30, 0);
    // ab and bc are neighbours in cons. Erasing one while walking forward moves the next into its
    // place, where the walk could pass it by; both have to be gone after a single Step.
    auto ab = w->addConstraint(a, b), bc = w->addConstraint(b, c), cd = w->addConstraint(c, d);
    for (auto& l : w->cons)
        l->rupturePoint = 0.5;
    cd->rupturePoint = 1e9;
    b->X = 200; // ab and bc both stretched far beyond the rupture point
    c->X = 400;
    d->X = 410;
    w->Step();
    ASSERT_EQ(w->cons.size(), 1u);
    EXPECT_EQ(w->cons[0], cd);
    EXPECT_EQ(ab->world(), nullptr);
    EXPECT_EQ(bc->world(), nullptr);
    EXPECT_TRUE(b->constraints.empty());
}

TEST(StrovaWorld, CoincidingEndsNeverProduceNaN) {
    auto w = makeWorld();
    w->clipBounds = rt::Rect{0, 0, 500, 500};
    // Both links have length 0, so neither a direction nor a relative error can be computed by
    // plain division. The forces act from the same point and have no direction either. Several
    // steps are run because a single NaN would spread through the positions.
    auto a = w->addParticle(100, 100);
    auto b = w->addParticle(100, 100);
    auto l = w->addConstraint(a, b, 10);
    auto zero = w->addConstraint(a, b); // natural length 0
    l->setSprite(barSkin(10));
    a->applyForceAt(100, 100, 5);
    l->applyForceAt(100, 100, 1, 0, 5);
    for (int i = 0; i < 3; ++i) {
        w->Step();
        w->Draw();
    }
    for (double v : {a->X, a->Y, b->X, b->Y, l->diff, zero->diff, l->sprite->x(), l->sprite->rotation()})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(zero->dis, 0);
}

TEST(StrovaWorld, PausedWorldKeepsItsLastStateAndToggleFlips) {
    auto w = makeWorld();
    w->grav = {0, 1};
    auto p = w->addParticle(0, 0);
    w->togglePause();
    EXPECT_FALSE(w->active);
    w->Step();
    w->Draw();
    EXPECT_EQ(p->Y, 0);
    w->togglePause();
    EXPECT_TRUE(w->active);
    // With an argument the state is set, not flipped, so these two calls end in a running world.
    w->togglePause(false);
    w->togglePause(true);
    w->Step();
    w->Draw();
    // Gravity has acted once although Step was called twice, so the paused call did nothing. The
    // display position below needs the Draw as well.
    EXPECT_EQ(p->Y, 1);
    EXPECT_EQ(p->y(), 1);
}

TEST(StrovaWorld, ClearEverythingEmptiesAndIsSafeTwice) {
    auto w = makeWorld();
    auto a = w->addParticle(0, 0), b = w->addParticle(10, 0);
    w->addConstraint(a, b);
    w->addRay(0, 0, 0, 10);
    w->addPoly({a, b});
    w->clearEverything();
    w->clearEverything();
    EXPECT_TRUE(w->parts.empty());
    EXPECT_TRUE(w->cons.empty());
    EXPECT_TRUE(w->rays.empty());
    EXPECT_TRUE(w->polys.empty());
    // The grid's own layer goes too, so code that uses MCMov after a clear has to allow for null.
    EXPECT_EQ(w->numChildren(), 0);
    EXPECT_EQ(w->grid.MCMov, nullptr);
    EXPECT_TRUE(a->constraints.empty());
    w->Step(); // an empty world steps and draws without its grid layer
    w->Draw();
}

// The world sits at (20, 10) on the stage, so a pointer has to be converted: the particle at (100,
// 100) is pressed at (120, 110). It wears a skin to give the press a shape to hit. The key table
// is shared by all tests and is emptied before and after each one.
class StrovaDrag : public ::testing::Test {
  protected:
    void SetUp() override {
        stage = std::make_shared<rt::Stage>();
        world = makeWorld();
        world->setPosition(20, 10);
        stage->addChild(world);
        p = world->addParticle(100, 100);
        auto skin = std::make_shared<rt::DisplayNode>();
        skin->graphics().beginFill(0xFF0000);
        skin->graphics().drawCircle(0, 0, 10);
        skin->graphics().endFill();
        p->setSprite(skin);
        Input::keysDown().clear();
    }
    void TearDown() override { Input::keysDown().clear(); }
    // The event is only queued; running the frame delivers it.
    void pointer(rt::PointerInput::Phase ph, double x, double y) {
        stage->queuePointer(ph, {x, y});
        stage->runFrame();
    }
    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<StrovaWorld> world;
    std::shared_ptr<Particle> p;
};

TEST_F(StrovaDrag, APressedParticleFollowsThePointerAndHoldsItsLinks) {
    auto other = world->addParticle(100, 150);
    auto link = world->addConstraint(p, other);
    pointer(rt::PointerInput::Phase::Down, 123, 112); // 3, 2 off the particle's centre
    ASSERT_TRUE(p->drag);
    pointer(rt::PointerInput::Phase::Move, 170, 132);
    world->Step();
    // The offset of the grip is kept, so the centre does not jump to the pointer: 170 - 20 - 3 =
    // 147 and 132 - 10 - 2 = 120.
    EXPECT_NEAR(p->X, 147, 1e-9);
    EXPECT_NEAR(p->Y, 120, 1e-9);
    // Held while dragged: the link pulled only the free end.
    EXPECT_LT(other->Y, 150);
    // Until the release the link, stretched from 50 to about 55.8, can move only its other end.
    pointer(rt::PointerInput::Phase::Up, 170, 132);
    EXPECT_FALSE(p->drag);
    world->Step();
    EXPECT_NE(p->Y, 120); // free again: the link pulls it
    (void)link;
}

TEST_F(StrovaDrag, ShiftFlipsFixedAndAnInactiveWorldIgnoresPresses) {
    // 16 is Shift. With it held a press turns fixed on or off and starts no drag.
    Input::keysDown().insert(16);
    pointer(rt::PointerInput::Phase::Down, 120, 110);
    pointer(rt::PointerInput::Phase::Up, 120, 110);
    EXPECT_TRUE(p->fixed);
    EXPECT_FALSE(p->drag);
    Input::keysDown().clear();
    world->interactible = false;
    pointer(rt::PointerInput::Phase::Down, 120, 110);
    EXPECT_FALSE(p->drag);
}

} // namespace
