// The gore rigs, the rider and the sawn log pushing real bodies built from the kit's art.
#include "KitFixture.h"
#include "kit/gore/BlastRig.h"
#include "kit/rigs/brevno.h"
#include "kit/rigs/brevnoBroken.h"
#include "kit/rigs/brevnoHost.h"
#include "kit/rigs/motoFinalBody.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

namespace {

// Rotational inertia about the centre of mass (the engine reports it about the body's origin).
double centralInertia(const rt::PhysicsBody& b) {
    b2MassData md;
    b.b2body()->GetMassData(&md);
    return md.I - md.mass * b2Dot(md.center, md.center);
}

void expectVec(rt::Vec2 got, rt::Vec2 want, const std::string& what) {
    // Relative for long vectors and absolute for short ones: a length of 6 allows 6e-4, while a
    // wanted zero still allows 1e-4 rather than nothing.
    const double tol = 1e-4 * std::max(1.0, want.length());
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
}

struct WorldFixture : KitFixture {
    std::shared_ptr<rt::PhysicsWorld> world;
    void emptyWorld() {
        addSymbols({{"kitTestEmpty", {{"base", "PhysicsWorld"}}}});
        world = show("kitTestEmpty");
        // Without gravity, a velocity read after a push comes from the push alone.
        world->setGravity({0, 0});
    }
    // Position and scale are set before addChild, because the bodies are built on joining the
    // world and take both from the rig. The null check is an EXPECT, as a function that returns a
    // value can't use ASSERT, so the caller gets null and has to check for it.
    template <class T>
    std::shared_ptr<T> addRig(const std::string& name, double x, double y, double sx = 1, double sy = 1) {
        auto rig = lib.createAs<T>(name);
        EXPECT_TRUE(rig) << name;
        if (!rig) return rig;
        rig->setPosition(x, y);
        rig->setScaleX(sx);
        rig->setScaleY(sy);
        world->addChild(rig);
        return rig;
    }
};

} // namespace

// For each rig the test works out the expected push and torque by itself, calls explode() once,
// reads the impulses at once and the torques only after a step. Impulses change velocity
// immediately in Box2D, whereas torques are gathered and applied by the next step.
TEST_F(WorldFixture, EachGoreRigThrowsItsPiecesAlongOneDirectionWithItsOwnStrengthAndSpin) {
    struct Case {
        const char* rig;
        int pieces, pushed, reference;
        // With the factor of 0.4, the strengths 6, 1.2 and 0.8 stand for forces of 15, 3 and 2.
        double strength; // force × (50 − 30) / 50
        std::vector<double> spin;
        rt::Point offset; // the blast point, relative to the reference piece's centre in pixels
    } cases[] = {
        {"headFullBodyLev1", 5, 3, 0, 6, {}, {-9, -12}},
        {"manAllGuts", 6, 6, 1, 1.2, {2, 2, 2, 2, 2, 2}, {-4, -3}},
        {"manAllGuts2", 6, 6, 1, 0.8, {7, 1000, 2, 2, 2, 2}, {-4, -3}},
    };
    emptyWorld();
    // A step short enough that the hardest spin stays well under the engine's rotation clamp.
    world->timeStep = 1e-4;
    double x = 100;
    for (const auto& c : cases) {
        auto rig = addRig<BlastRig>(c.rig, x += 100, 160);
        ASSERT_TRUE(rig && rig->isSetUp()) << c.rig;
        // Free, non-colliding, undamped pieces, so one step shows each piece's own torque.
        std::vector<rt::PhysicsJoint*> joints;
        // Joints are collected first and removed in a second loop, so the walk over the children
        // doesn't depend on whether remove() alters that list.
        for (const auto& n : rig->children())
            if (auto* j = dynamic_cast<rt::PhysicsJoint*>(n.get())) joints.push_back(j);
        for (auto* j : joints)
            j->remove();
        for (int i = 0; i < c.pieces; ++i) {
            ASSERT_TRUE(rig->piece(i) && rig->piece(i)->hasBody()) << c.rig << " piece " << i;
            rig->piece(i)->setMaskBits(0);
            rig->piece(i)->b2body()->SetAngularDamping(0);
        }
        EXPECT_EQ(rig->piece(c.pieces), nullptr);

        const rt::Vec2 centre = rig->piece(c.reference)->worldCenter();
        const rt::Point p{centre.x * 30 + c.offset.x, centre.y * 30 + c.offset.y};
        const double len = std::hypot(c.offset.x, c.offset.y);
        // Unit vector from the blast point to the reference centre, hence the minus signs. An
        // offset of (-9, -12) has length 15 and gives (0.6, 0.8), so the pushed pieces are
        // expected to fly right and down.
        const rt::Vec2 d{-c.offset.x / len, -c.offset.y / len};
        const double a = std::atan2(-d.y, d.x);
        // For an offset of (-4, -3), d is (0.8, 0.6); the sine here is 0.6 and the cosine -0.8, so
        // t starts as -0.48 and the next line flips it to 0.48. Piece 0 of manAllGuts then expects
        // 0.48 × 1.2 × 2 = 1.152.
        double t = std::sin(a + M_PI) * std::cos(a + M_PI);
        if (!(std::sin(a + M_PI) < 0)) t = -t;

        rig->explode(p);
        for (int i = 0; i < c.pieces; ++i) {
            rt::PhysicsBody* b = rig->piece(i);
            // Pieces from index pushed onwards must get nothing: headFullBodyLev1 has five, and
            // its last two are expected to stay still.
            const rt::Vec2 want = i < c.pushed ? d * c.strength : rt::Vec2{};
            // Every pushed piece takes the same impulse, those across the point from the reference too.
            expectVec(b->linearVelocity() * b->mass(), want,
                      std::string(c.rig) + " impulse " + std::to_string(i));
            EXPECT_EQ(b->angularVelocity(), 0) << c.rig << " impulse at the centre " << i;
        }
        std::vector<double> before;
        for (int i = 0; i < c.pieces; ++i)
            before.push_back(rig->piece(i)->angularVelocity());
        world->advance();
        for (int i = 0; i < c.pieces; ++i) {
            rt::PhysicsBody* b = rig->piece(i);
            // Torque recovered from the change in spin, Δω × I / timeStep. The inertia is taken
            // about the centre of mass, since a free body turns around that point.
            const double torque = (b->angularVelocity() - before[i]) * centralInertia(*b) / world->timeStep;
            const double want = c.spin.empty() ? 0 : t * c.strength * c.spin[i];
            // The tolerance is 0.2 percent of the wanted torque, but no tighter than 2e-3: the
            // factor of 1000 gives 384 and a tolerance of 0.768.
            EXPECT_NEAR(torque, want, 2e-3 * std::max(1.0, std::fabs(want))) << c.rig << " torque " << i;
        }
        if (!c.spin.empty()) {
            EXPECT_GT(rig->piece(1)->angularVelocity(), 0) << "right of the point: clockwise";
        }
    }
}

TEST_F(WorldFixture, KitRigsPlacedAtRestStayAtRest) {
    // Parts drawn overlapping must not fling each other apart on the first steps.
    const char* rigs[] = {"headFullBodyLev1",    "manAllGuts",         "manAllGuts2",
                          "motoFinalBody",       "brevnoBroken",       "carDodgeScrollChild",
                          "carBuickScrollChild", "carAudiScrollChild", "carBMWSideScrollChild"};
    emptyWorld();
    double x = 0;
    std::vector<std::shared_ptr<rt::WorldChild>> placed;
    for (const char* r : rigs)
        placed.push_back(addRig<rt::WorldChild>(r, x += 250, 160));
    frames(20);
    for (size_t i = 0; i < placed.size(); ++i)
        for (const auto& n : placed[i]->children())
            if (auto* b = dynamic_cast<rt::PhysicsBody*>(n.get()); b && b->hasBody()) {
                EXPECT_TRUE(b->linearVelocity().isFinite());
                EXPECT_LT(b->linearVelocity().length(), 0.5) << rigs[i] << " " << b->name();
                EXPECT_LT(std::fabs(b->angularVelocity()), 2.0) << rigs[i] << " " << b->name();
            }
}

TEST_F(WorldFixture, RiderPushThrowsTheBikeAndBarelyTheTorsoTheWayTheRigFaces) {
    struct Case {
        double scale, push;
    } cases[] = {{1, 300}, {-0.5, 300}, {0.8, -120}, {1, 0}};
    emptyWorld();
    double x = 0;
    for (const auto& c : cases) {
        // The height takes the absolute scale, so a negative one mirrors the rig left to right
        // without turning it upside down.
        auto rig = addRig<motoFinalBody>("motoFinalBody", x += 110, 160, c.scale, std::fabs(c.scale));
        ASSERT_TRUE(rig && rig->bodyC() && rig->bodyM() && rig->bodyC()->hasBody() &&
                    rig->bodyM()->hasBody());
        rig->pushBody(c.push);
        // The scale both sizes and turns the push: 300 at -0.5 becomes -150, and -120 at 0.8
        // becomes -96.
        const double q = c.push * c.scale;
        expectVec(rig->bodyC()->linearVelocity() * rig->bodyC()->mass(), {q, 0}, "bike");
        expectVec(rig->bodyM()->linearVelocity() * rig->bodyM()->mass(), {q * 0.0005, 0}, "torso");
        EXPECT_EQ(rig->headB()->linearVelocity(), rt::Vec2(0, 0));
    }
}

TEST_F(WorldFixture, RiderDensityChangesOnlyTheTorso) {
    emptyWorld();
    auto rig = addRig<motoFinalBody>("motoFinalBody", 240, 160, 0.6, 0.6);
    ASSERT_TRUE(rig && rig->bodyM() && rig->bodyM()->hasBody());
    const double torso = rig->bodyM()->mass(), bike = rig->bodyC()->mass();
    const double density = rig->bodyM()->fixtures().at(0)->GetDensity();
    rig->pushBody(200);
    const rt::Vec2 v = rig->bodyM()->linearVelocity();
    rig->upDensity(1 + (1 - 0.6));
    // torso / density is the mass at density 1, so multiplying by 1.4 gives the mass at the new
    // density. The argument of upDensity() is thus the density itself and not a factor on the old
    // one.
    EXPECT_NEAR(rig->bodyM()->mass(), torso * 1.4 / density, 1e-6);
    EXPECT_EQ(rig->bodyC()->mass(), bike);
    expectVec(rig->bodyM()->linearVelocity(), v, "the push already given stays");
    // A NaN must leave the density as it was, since it would otherwise spread into the mass and
    // from there into velocities.
    rig->upDensity(std::nan(""));
    EXPECT_NEAR(rig->bodyM()->mass(), torso * 1.4 / density, 1e-6);
}

TEST_F(WorldFixture, HalvesOfASawnLogKeepItsMotionAndTurnApart) {
    emptyWorld();
    auto halves = addRig<brevnoBroken>("brevnoBroken", 240, 160);
    ASSERT_TRUE(halves && halves->firstHalf() && halves->secondHalf());
    rt::PhysicsBody* h[2] = {halves->firstHalf(), halves->secondHalf()};
    // With no collisions the halves can't push each other, so the change of spin in the step is
    // their own torque.
    for (auto* b : h)
        b->setMaskBits(0);
    halves->explode({1.5, -2}, 0.5);
    for (auto* b : h) {
        EXPECT_EQ(b->linearVelocity(), rt::Vec2(1.5, -2));
        EXPECT_EQ(b->angularVelocity(), 0.5);
    }
    world->advance();
    for (int i = 0; i < 2; ++i) {
        const double torque = (h[i]->angularVelocity() - 0.5) * centralInertia(*h[i]) / world->timeStep;
        EXPECT_NEAR(torque, i == 0 ? 7 : -7, 1e-3) << i;
    }
    // A log that was falling keeps falling.
    EXPECT_NEAR(h[0]->linearVelocity().y, -2, 1e-6);
}

namespace {
// A level that records the cuts reported by a log and, while replace is true, swaps the log for
// its halves. inStep() is stored with each cut so that a test can tell whether the report came
// during a step.
struct SawLevel : rt::PhysicsWorld, brevnoHost {
    using rt::PhysicsWorld::PhysicsWorld;
    struct Cut {
        rt::Vec2 v;
        double w, x, y, rot;
        bool inStep;
    };
    std::vector<Cut> cuts;
    std::shared_ptr<brevnoBroken> halves;
    rt::Vec2 halfVelocity[2];
    bool replace = true;
    // As the saw level does: the halves in the log's place, moving as it did, and the log gone.
    void brokeFunction(brevno& log, rt::Vec2 v, double w, double x, double y, double rot) override {
        cuts.push_back({v, w, x, y, rot, inStep()});
        if (!replace) return;
        // Weak, so that the waiting callback neither keeps the log alive nor touches it if it has
        // gone before the callback runs.
        std::weak_ptr<rt::DisplayNode> gone = log.weak_from_this();
        runAfterStep(
            [this, gone, v, w, x, y, rot] {
                halves = rt::ArtLibrary::current().createAs<brevnoBroken>("brevnoBroken");
                halves->setPosition(x, y);
                halves->setRotation(rot);
                addChild(halves);
                // Only after addChild do the halves have bodies to move, so explode() has to
                // follow it.
                halves->explode(v, w);
                // Copied at once, before a further step adds gravity or collisions to the speeds.
                halfVelocity[0] = halves->firstHalf()->linearVelocity();
                halfVelocity[1] = halves->secondHalf()->linearVelocity();
                if (auto l = gone.lock()) l->removeFromParent();
            },
            rt::Owner(static_cast<rt::Lifetime&>(*this)));
    }
};
// The name has to match the class key in the test symbols, which is how show<SawLevel>() gets this
// type.
RT_REGISTER_CLASS(SawLevel, "kitTestSawLevel");
} // namespace

TEST_F(KitFixture, LogIsSawnOnceOnTheFirstTickItTouchesTheRunningSaw) {
    addSymbols(
        {{"kitTestSaw",
          {{"class", "kitTestSawLevel"},
           {"items",
            {{{"use", "sawBody"}, {"name", "saw"}, {"x", 240}, {"y", 150}, {"body", {{"type", "static"}}}},
             {{"use", "brevno"}, {"name", "log"}, {"x", 240}, {"y", 100}}}}}}});
    auto level = show<SawLevel>("kitTestSaw");
    ASSERT_TRUE(level);
    auto* log = level->child<brevno>("log");
    ASSERT_TRUE(log && log->hasBody());
    auto logAlive = log->weak_from_this();
    // Resting on the blade while the saw is off: it stays whole.
    frames(30);
    EXPECT_TRUE(log->BREVNO_CONTACT);
    EXPECT_FALSE(log->BREVNO_BROKE);
    EXPECT_TRUE(level->cuts.empty());
    // Switched on while touching: sawn on the next tick, outside the step, with the log's pose.
    level->SAW_ON = true;
    frames(1);
    ASSERT_EQ(level->cuts.size(), 1u);
    const auto& cut = level->cuts[0];
    EXPECT_FALSE(cut.inStep);
    EXPECT_NEAR(cut.x, 240, 1);
    EXPECT_NEAR(cut.y, 150 - 20 - 9, 1.5) << "resting on the blade's top";
    ASSERT_TRUE(level->halves);
    EXPECT_TRUE(logAlive.expired()) << "the log left the level";
    for (const rt::Vec2& v : level->halfVelocity)
        EXPECT_EQ(v, cut.v);
    frames(5);
    EXPECT_EQ(level->cuts.size(), 1u);
}

TEST_F(KitFixture, LogLeftInContactReportsItsCutOnlyOnce) {
    addSymbols({{"kitTestSaw2",
                 {{"class", "kitTestSawLevel"},
                  {"items",
                   {{{"use", "circleDyn"},
                     {"name", "wheel"},
                     {"x", 240},
                     {"y", 150},
                     {"scale", 2},
                     {"body", {{"type", "static"}}}},
                    {{"use", "brevno"}, {"name", "log"}, {"x", 240}, {"y", 100}}}}}}});
    auto level = show<SawLevel>("kitTestSaw2");
    auto* log = level->child<brevno>("log");
    ASSERT_TRUE(log);
    // Left in place, the log stays in contact for many ticks and still reports one cut.
    level->replace = false;
    level->SAW_ON = true;
    frames(30);
    EXPECT_EQ(level->cuts.size(), 1u) << "any round collider saws while the saw runs";
    EXPECT_TRUE(log->BREVNO_BROKE && log->BREVNO_CONTACT);
}
