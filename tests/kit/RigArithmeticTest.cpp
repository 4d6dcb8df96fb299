/*
 * Checks the arithmetic of the blast and of the side-view car rigs without a physics world. The
 * blast tests turn points into a direction, then feed that and the parameters to `along` for an
 * impulse and a torque. The rig tests set a car's flags, call driveTick once per tick on fake
 * wheels and read back the spins, brake torque and wake calls. Flags and spins carry over between
 * ticks, so the order of calls within a test matters.
 */
#include "KitFixture.h"
#include "kit/cars/SideCarRig.h"
#include "kit/gore/RadialBlast.h"

#include <cmath>

// The expected values fit force x (1 - 30 / radius), with 30 pixels to the metre: 15 x (1 - 30 /
// 50) = 6, and 10 x (1 - 30 / 20) = -5, a pull. A radius of zero or less gives 0 instead of a
// division.
TEST(RadialBlast, StrengthIgnoresDistanceAndTurnsInwardBelowOneMetre) {
    struct Case {
        double radius, force, expected;
    } cases[] = {{50, 15, 6},  {50, 3, 1.2}, {50, 2, 0.8}, {100, 10, 7},
                 {20, 10, -5}, {0, 10, 0},   {-5, 10, 0}};
    for (const auto& c : cases) {
        RadialBlast::Params p;
        p.radius = c.radius;
        p.force = c.force;
        EXPECT_NEAR(RadialBlast::strength(p), c.expected, 1e-12) << c.radius;
    }
    RadialBlast::Params p{{0, 0}, 50, 15};
    const auto nearBody = RadialBlast::along(RadialBlast::direction({0, 0}, {0.1, 0}), p, std::nullopt);
    const auto farBody = RadialBlast::along(RadialBlast::direction({0, 0}, {0, 16}), p, std::nullopt);
    EXPECT_NEAR(nearBody.impulse.length(), farBody.impulse.length(), 1e-12);
}

// The formula reduces to |sin a| x cos a, so its sign follows the x of the direction: 0.5 at 45
// degrees, -0.5 at 135, and 0 at every quarter turn.
TEST(RadialBlast, SpinShareMatchesTheAngleFormulaAndVanishesOnTheAxes) {
    for (double deg = -180; deg <= 180; deg += 15) {
        const double r = deg * M_PI / 180;
        const rt::Vec2 d{std::cos(r), std::sin(r)};
        const double a = std::atan2(-d.y, d.x);
        double t = std::sin(a + M_PI) * std::cos(a + M_PI);
        if (!(std::sin(a + M_PI) < 0)) t = -t;
        EXPECT_NEAR(RadialBlast::spinShare(d), t, 1e-12) << deg;
    }
    RadialBlast::Params p{{30, 30}, 50, 3};
    // The centre is in pixels and the body in metres: (30, 30) is (1, 1), so the body lies
    // straight below and even a spin argument of 1000 yields no torque.
    EXPECT_EQ(RadialBlast::along(RadialBlast::direction({30, 30}, {1, 3}), p, 1000.0).torque, 0);
    EXPECT_GT(RadialBlast::along(RadialBlast::direction({30, 30}, {2, 2}), p, 2.0).torque, 0)
        << "right: clockwise";
}

// A zero-length offset cannot be normalised, so it has to become (0, 0). NaN equals nothing,
// itself included, so these equality checks would fail if one leaked through.
TEST(RadialBlast, CentreAtThePointGivesNoPushNeverNaN) {
    RadialBlast::Params p{{60, 90}, 50, 15};
    const rt::Vec2 d = RadialBlast::direction({60, 90}, {2, 3});
    EXPECT_EQ(d, rt::Vec2(0, 0));
    const auto push = RadialBlast::along(d, p, 1000.0);
    EXPECT_EQ(push.impulse, rt::Vec2(0, 0));
    EXPECT_EQ(push.torque, 0);
    EXPECT_EQ(RadialBlast::direction({std::nan(""), 0}, {1, 1}), rt::Vec2(0, 0));
}

namespace {
// Wheels that spin exactly as told, so one tick's arithmetic can be read back.
struct FakeWheels : SideCarRig::Wheels {
    double w[2] = {0, 0};
    // -1 marks a setter that was never called. The awake flags are ints for the same reason: 0 and
    // 1 are the values passed, -1 means untouched.
    double torque = -1;
    int wheelsAwake = -1, bodyAwake = -1;
    double spin(int i) const override { return w[i]; }
    void setSpin(int i, double v) override { w[i] = v; }
    void setBrakeTorque(double t) override { torque = t; }
    void setWheelsAwake(bool a) override { wheelsAwake = a; }
    void setBodyAwake(bool a) override { bodyAwake = a; }
};
} // namespace

TEST(SideCarRig, StartAcceleratesToTheLimitThenCruises) {
    SideCarRig dodge(nullptr, SideCarRig::kDodge);
    FakeWheels w;
    dodge.START = true;
    std::vector<double> spins;
    for (int i = 0; i < 6; ++i) {
        dodge.driveTick(w);
        spins.push_back(w.w[0]);
    }
    // -1.5, -3, -4.5 (limit -3.5 passed), then ON_ENGINE: cruise -7.5 from the next tick on.
    EXPECT_EQ(spins, (std::vector<double>{-1.5, -3, -4.5, -4.5, -7.5, -7.5}));
    EXPECT_FALSE(dodge.START);
    EXPECT_TRUE(dodge.ON_ENGINE);
    EXPECT_EQ(w.torque, 0);
    EXPECT_EQ(w.wheelsAwake, 1);
}

// Each tick adds 1.5, and a spin of exactly 0 does not yet count as crossed: it goes on to 1.5,
// and the next tick sets it to 0 and applies the brake. A parked car therefore makes the same
// small hop. Multiples of 1.5 are exact in binary, so whole traces can be compared for equality.
TEST(SideCarRig, StopBrakesUntilTheSpinCrossesZeroAndWinsOverStart) {
    struct Case {
        const char* what;
        double spin;
        int ticks;
        std::vector<double> expected;
    } cases[] = {
        {"cruising", -7.5, 7, {-6, -4.5, -3, -1.5, 0, 1.5, 0}},
        {"parked", 0, 2, {1.5, 0}},
    };
    for (const auto& c : cases) {
        SideCarRig dodge(nullptr, SideCarRig::kDodge);
        FakeWheels w;
        w.w[0] = w.w[1] = c.spin;
        dodge.STOP = true;
        dodge.START = true; // same tick: the stop wins
        std::vector<double> spins;
        for (int i = 0; i < c.ticks; ++i) {
            dodge.driveTick(w);
            spins.push_back(w.w[1]);
        }
        EXPECT_EQ(spins, c.expected) << c.what;
        EXPECT_FALSE(dodge.STOP) << c.what;
        EXPECT_FALSE(dodge.START) << c.what;
        EXPECT_EQ(w.torque, SideCarRig::kBrakeTorque) << c.what;
        EXPECT_EQ(w.wheelsAwake, 0) << c.what;
    }
}

TEST(SideCarRig, DisasterStopKeepsTheAudiParkedAndTheBmwStopsWithoutHolding) {
    SideCarRig audi(nullptr, SideCarRig::kAudi);
    FakeWheels w;
    audi.STOP_DISAST = true;
    audi.START = true;
    audi.driveTick(w);
    EXPECT_EQ(w.w[0], 0);
    // The start request is held back, not used up, while the disaster stop is on.
    EXPECT_TRUE(audi.START);

    SideCarRig bmw(nullptr, SideCarRig::kBmw);
    FakeWheels b;
    b.w[0] = b.w[1] = 2; // already past zero
    bmw.STOP = true;
    bmw.driveTick(b);
    EXPECT_EQ(b.w[0], 0);
    EXPECT_EQ(b.torque, -1) << "no brake torque";
    EXPECT_EQ(b.wheelsAwake, -1) << "nothing sleeps";
    bmw.START = true;
    bmw.driveTick(b);
    EXPECT_EQ(b.w[0], -4);
    EXPECT_EQ(b.bodyAwake, 1);
    EXPECT_EQ(b.torque, -1) << "the BMW never releases its brake";
}

TEST(SideCarRig, BrokenCarIsNoLongerDrivenNorBraked) {
    SideCarRig dodge(nullptr, SideCarRig::kDodge);
    FakeWheels w;
    dodge.ON_ENGINE = true;
    dodge.driveTick(w);
    dodge.brokeCar(); // no joints here: removing absent ones is harmless
    // -3 is a spin that any driving state would change: a start would give -4.5, a stop -1.5 and
    // cruising -7.5.
    w.w[0] = w.w[1] = -3;
    dodge.driveTick(w);
    EXPECT_EQ(w.w[0], -3);
    EXPECT_FALSE(dodge.ON_ENGINE || dodge.START || dodge.STOP);
}
