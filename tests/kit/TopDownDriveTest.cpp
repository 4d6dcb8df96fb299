// The top-down car model on a stand-in body: speed and steering traces, the turn and the impulse, the
// handbrake's lasting drift, and the sounds that follow a car (engine loop, skid monitor).
#include "kit/cars/TopDownDrive.h"
#include "kit/cars/DeviceModel.h"
#include "kit/cars/EngineSound.h"
#include "kit/cars/SkidMonitor.h"
#include "kit/cars/carPlayerTopDopros.h"
#include "runtime/display/DisplayNode.h"
#include "services/LoopChannel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Steps such as 0.7 and 1.05 are not exact in binary and their errors add up, so results are
// compared within this margin.
constexpr double kEps = 1e-9;

// A body that records what the model does to it.
struct FakeBody : TopDownDrive::Body {
    rt::Vec2 pos{1, 2};
    double ang = 0;
    std::vector<rt::Vec2> impulses;
    rt::Vec2 position() const override { return pos; }
    double angle() const override { return ang; }
    void setTransform(rt::Vec2 p, double a) override {
        pos = p;
        ang = a;
    }
    void applyImpulseAtCenter(rt::Vec2 i) override { impulses.push_back(i); }
};

// The model is given plain pointers to the wheels, which the shared pointers here keep alive.
// setWheels also takes the right wheel's rotation as the starting steering angle, so a test that
// turns that wheel has to call setWheels again.
struct Car {
    std::shared_ptr<rt::DisplayNode> left = std::make_shared<rt::DisplayNode>();
    std::shared_ptr<rt::DisplayNode> right = std::make_shared<rt::DisplayNode>();
    TopDownDrive drive{carPlayerTopDopros::kConstants};
    FakeBody body;
    Car() { drive.setWheels(left.get(), right.get()); }
    // `n` frames with these inputs; the speed after each.
    std::vector<double> run(int n, TopDownDrive::Inputs in) {
        std::vector<double> out;
        for (int i = 0; i < n; ++i) {
            drive.step(in, body);
            out.push_back(drive.speed);
        }
        return out;
    }
};

// The size check stops the comparison before a shorter trace could be read past its end.
void expectTrace(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], kEps) << what << " frame " << i + 1;
}

const TopDownDrive::Inputs kGas{.gas = true}, kBrake{.brake = true}, kNone{};

} // namespace

TEST(TopDownDrive, SpeedTracesOfThePedals) {
    Car car;
    // The throttle adds only below the limit: the first step at or above it is the top speed.
    expectTrace(car.run(10, kGas), {0.7, 1.4, 2.1, 2.8, 3.5, 4.2, 4.9, 5.6, 6.3, 6.3}, "gas");
    EXPECT_TRUE(car.drive.UP_CONTROL);
    // Braking from 6.3: 1.05 a frame while positive; 6.3 - 6 x 1.05 leaves a residue just above zero, so one
    // more braking step comes before the reversing steps of 0.7, which stop at or below -3.
    expectTrace(car.run(12, kBrake),
                {5.25, 4.2, 3.15, 2.1, 1.05, 0, -1.05, -1.75, -2.45, -3.15, -3.15, -3.15},
                "brake from top speed");
    EXPECT_FALSE(car.drive.UP_CONTROL);

    // From rest there is no forward speed to brake off, so all steps are 0.7. -2.8 is still above
    // -3 and takes one more, which is why reversing settles at -3.5 here and at -3.15 after the
    // top speed.
    Car still;
    expectTrace(still.run(7, kBrake), {-0.7, -1.4, -2.1, -2.8, -3.5, -3.5, -3.5}, "brake from standstill");

    Car coast;
    coast.run(3, kGas);
    const auto c = coast.run(40, kNone);
    EXPECT_NEAR(c[0], 2.1 * 0.95, kEps);
    EXPECT_NEAR(c.back(), 2.1 * std::pow(0.95, 40), kEps) << "no cut-off: it only shrinks";
    EXPECT_GT(c.back(), 0);
}

// The handbrake cancels the gas but not the brake, and halves the speed after the pedal has acted:
// 2 x 0.95 x 0.5 = 0.95 and (2 - 1.05) x 0.5 = 0.475. It also lowers the blend from 0.6 to 0.2.
TEST(TopDownDrive, PedalCombinations) {
    struct Case {
        const char* what;
        TopDownDrive::Inputs in;
        double start, speed;
        TopDownDrive::Pedal pedal;
        double Zanos;
    } cases[] = {
        {"gas and brake: gas wins", {.gas = true, .brake = true}, 2, 2.7, TopDownDrive::Pedal::Gas, 0.6},
        {"gas with the handbrake: coasting, then halved",
         {.gas = true, .handbrake = true},
         2,
         2 * 0.95 * 0.5,
         TopDownDrive::Pedal::Coast,
         0.2},
        {"brake with the handbrake",
         {.brake = true, .handbrake = true},
         2,
         (2 - 1.05) * 0.5,
         TopDownDrive::Pedal::Brake,
         0.2},
    };
    for (const auto& c : cases) {
        Car car;
        car.drive.speed = c.start;
        const auto f = car.drive.step(c.in, car.body);
        EXPECT_NEAR(car.drive.speed, c.speed, kEps) << c.what;
        EXPECT_EQ(f.pedal, c.pedal) << c.what;
        EXPECT_NEAR(car.drive.Zanos, c.Zanos, kEps) << c.what;
    }
}

TEST(TopDownDrive, SteeringTrace) {
    Car car;
    std::vector<double> got, want;
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(car.drive.steer(true, false), TopDownDrive::Steer::Left);
        got.push_back(car.drive.steeringAngle());
        // The wheels turn 1.5 degrees a frame: 14 frames give -21, and the 15th would give -22.5
        // but is held at -22.
        want.push_back(i < 15 ? -1.5 * i : -22);
    }
    expectTrace(got, want, "left from straight ahead: the lock from the 15th frame");
    EXPECT_NEAR(car.left->rotation(), -22, kEps) << "both wheels turn alike";
    EXPECT_EQ(car.drive.steer(true, true), TopDownDrive::Steer::Left) << "left wins";
    car.drive.steer(false, false);
    // With no steering input the angle keeps 0.7 of itself each frame: -15.4, then -10.78.
    EXPECT_NEAR(car.drive.steeringAngle(), -22 * 0.7, kEps);
    car.drive.steer(false, false);
    EXPECT_NEAR(car.drive.steeringAngle(), -22 * 0.49, kEps);
    // From -10.78 to 22 is 32.78 degrees, or 22 steps of 1.5, so 30 frames surely reach the lock.
    for (int i = 0; i < 30; ++i)
        car.drive.steer(false, true);
    EXPECT_NEAR(car.drive.steeringAngle(), 22, kEps);

    // The angle starts where the right wheel was placed.
    Car placed;
    placed.right->setRotation(6);
    placed.drive.setWheels(placed.left.get(), placed.right.get());
    placed.drive.steer(false, false);
    // 6 x 0.7 = 4.2. The left wheel had been left at 0, so it takes its angle from the right one.
    EXPECT_NEAR(placed.left->rotation(), 4.2, kEps);
}

TEST(TopDownDrive, TurnHeadingAndImpulse) {
    Car car;
    car.body.ang = 1.2; // placed at an angle: the model owns the heading from the first frame
    car.drive.step(kNone, car.body);
    EXPECT_NEAR(car.drive.OptAngle, 0, kEps);
    EXPECT_NEAR(car.body.ang, 0, kEps);
    ASSERT_EQ(car.body.impulses.size(), 1u);
    EXPECT_EQ(car.body.impulses[0].x, 0) << "a standing car pushes with nothing";
    // Emptied so that the next frame's impulse is again the first and only entry.
    car.body.impulses.clear();

    // Right lock at full speed: turn = 22 x 6.3 / 6 / 3.5, blended 0.6 with last frame's.
    car.right->setRotation(20.5);
    car.drive.setWheels(car.left.get(), car.right.get());
    car.drive.speed = 6.3 - 0.7;
    car.drive.step({.right = true, .gas = true}, car.body);
    // 22 x 6.3 / 6 / 3.5 = 6.6 degrees, and 0.6 of that is 3.96. The last frame's turn was 0, so
    // its share adds nothing.
    const double turn = 22 * 6.3 / 6 / 3.5 * 1 * 0.6;
    EXPECT_NEAR(car.drive.Rotation, turn, kEps);
    EXPECT_NEAR(car.drive.OptAngle, turn * std::numbers::pi / 180, kEps);
    ASSERT_EQ(car.body.impulses.size(), 1u);
    // The impulse follows the heading already turned in this frame. It is blended by 0.6 as well,
    // with a zero impulse before it: 6.3 x 0.6 = 3.78 along the heading.
    EXPECT_NEAR(car.body.impulses[0].x, 6.3 * std::cos(car.drive.OptAngle) * 0.6, kEps);
    EXPECT_NEAR(car.body.impulses[0].y, 6.3 * std::sin(car.drive.OptAngle) * 0.6, kEps);
    EXPECT_NEAR(car.drive.OptPos.x, 1, kEps);

    // A knock that spins the body changes nothing: the heading is set from the model's own.
    const double held = car.drive.OptAngle;
    car.body.ang += 2;
    // Had the body's own angle been read back, the knock of 2 radians would show up in OptAngle.
    car.drive.step({.right = true, .gas = true}, car.body);
    EXPECT_NEAR(car.drive.OptAngle, held + car.drive.Rotation * std::numbers::pi / 180, kEps);
}

// The turn is a product of steering angle and signed speed, so a negative speed flips it while the
// wheels still point right.
TEST(TopDownDrive, ReversingWithTheWheelsRightTurnsTheOtherWay) {
    Car car;
    car.right->setRotation(22);
    car.drive.setWheels(car.left.get(), car.right.get());
    car.drive.speed = -3;
    car.drive.step({.right = true}, car.body);
    EXPECT_LT(car.drive.Rotation, 0);
    EXPECT_LT(car.drive.OptAngle, 0);
}

TEST(TopDownDrive, BrakingTurnsHarderAndTheHandbrakeDriftsForGood) {
    Car braking;
    braking.right->setRotation(22);
    braking.drive.setWheels(braking.left.get(), braking.right.get());
    braking.drive.speed = 4;
    braking.drive.step({.right = true, .brake = true}, braking.body);
    // Braking raises the turn factor to 1.8 for this frame: 22 x 2.95 / 6 / 3.5 x 1.8 x 0.6 is
    // about 3.34 degrees. The speed used is the one after braking, 4 - 1.05.
    EXPECT_NEAR(braking.drive.Rotation, 22 * (4 - 1.05) / 6 / 3.5 * 1.8 * 0.6, kEps);
    EXPECT_NEAR(braking.drive.modiferRot, 1, kEps) << "back to the base at the end of the frame";

    Car car;
    car.drive.speed = 4;
    car.drive.step({.handbrake = true}, car.body);
    EXPECT_NEAR(car.drive.Zanos, 0.2, kEps);
    EXPECT_NEAR(car.drive.modiferRot, 1, kEps);
    car.run(30, kGas);
    EXPECT_NEAR(car.drive.Zanos, 0.2, kEps) << "nothing sets the drift blend back";
    // The impulse now blends 0.2 of this frame's with 0.8 of the last one's.
    const rt::Vec2 last = car.body.impulses.back();
    // The wheels are straight and the heading is 0, so the whole speed goes into x and the blend
    // can be checked on that axis alone.
    car.drive.step(kGas, car.body);
    EXPECT_NEAR(car.body.impulses.back().x, car.drive.speed * 0.2 + last.x * 0.8, kEps);
}

// The limit is tested before a step is added: 13 steps of 0.4 give 5.2, still under 5.5, so the
// 14th reaches 5.6 and later ones add nothing. modiferRot starts at 1.5 but ends each frame at its
// base, 1.3. No wheels are set here, so the model also has to step without them.
TEST(TopDownDrive, AnotherCarIsOnlyAnotherRowOfConstants) {
    const TopDownConstants race{.speedStep = 0.4,
                                .speedLimit = 5.5,
                                .modiferRot = 1.5,
                                .baseModiferRot = 1.3,
                                .handbrakeSpeedFactor = 0.9,
                                .handbrakeZanos = 0.15};
    TopDownDrive drive(race);
    FakeBody body;
    std::vector<double> speeds;
    for (int i = 0; i < 15; ++i) {
        drive.step(kGas, body);
        speeds.push_back(drive.speed);
    }
    EXPECT_NEAR(speeds[13], 5.6, kEps) << "top speed 5.6, not 5.5";
    EXPECT_NEAR(speeds[14], 5.6, kEps);
    EXPECT_NEAR(drive.modiferRot, 1.3, kEps);
    drive.step({.handbrake = true}, body);
    EXPECT_NEAR(drive.Zanos, 0.15, kEps);
}

// The target is the volume the loop is heading for, not the one it has now. Repeating a request
// leaves it as it was, so a caller may ask on each frame.
TEST(TopDownDrive, EngineLoopFollowsItsTarget) {
    EngineSound engine;
    engine.start("carLoop");
    EXPECT_DOUBLE_EQ(engine.loop().target(), 0);
    engine.target(true);
    EXPECT_DOUBLE_EQ(engine.loop().target(), 1) << "up to full over a second";
    engine.target(true);
    EXPECT_DOUBLE_EQ(engine.loop().target(), 1);
    engine.target(false);
    EXPECT_DOUBLE_EQ(engine.loop().target(), 0);
}

// The drift is the angle between the heading and the line from the old place to the new one, taken
// the short way round. For heading 170 that line points at -168.69: the plain difference is
// 338.69, so the drift is 360 - 338.69 = 21.31.
TEST(SkidMonitor, DriftAngles) {
    struct Case {
        rt::Point from;
        double heading;
        rt::Point to;
        double drift;
    } cases[] = {
        {{0, 0}, 0, {10, 0}, 0},         {{0, 0}, 0, {10, 10}, 45}, {{0, 0}, 170, {-10, -2}, 21.31},
        {{0, 0}, -170, {-10, 2}, 21.31}, {{5, 5}, 90, {5, 5}, 90}, // standing: atan2 of nothing is 0
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SkidMonitor::driftAngle(c.from, c.heading, c.to), c.drift, 0.01) << c.heading;
}

// The marker remembers where the car was: each frame measures the drift from it and then moves it
// to OptPos x 30 pixels. The three steps share one monitor and one loop, so each starts from the
// state the last one left.
TEST(SkidMonitor, FadesInOnceWhileDriftingUnderThrottleAndOutOtherwise) {
    auto marker = std::make_shared<rt::DisplayNode>();
    SkidMonitor skid;
    skid.setMarker(marker.get());
    LoopChannel loop;
    loop.start("Zanos", 0);
    TopDownDrive car{carPlayerTopDopros::kConstants};
    car.speed = 5;
    // Fading in needs the throttle as well as speed and drift; the last step takes the throttle
    // away at a higher speed and the skid stays off.
    car.UP_CONTROL = true;
    car.OptPos = {1, 1}; // 30 px down from the marker at the origin: 90 degrees off its heading
    skid.frame(car, loop);
    EXPECT_TRUE(skid.ZANOS_S);
    EXPECT_DOUBLE_EQ(loop.target(), 0.4);
    EXPECT_NEAR(marker->x(), 30, kEps);
    EXPECT_NEAR(marker->y(), 30, kEps);

    // The speed at 4: the skid fades out whatever the drift.
    car.speed = 4;
    car.OptPos = {1, 2};
    skid.frame(car, loop);
    EXPECT_FALSE(skid.ZANOS_S);
    EXPECT_DOUBLE_EQ(loop.target(), 0);

    // Drifting at speed without the throttle: nothing changes.
    car.speed = 6;
    car.UP_CONTROL = false;
    car.OptPos = {1, 3};
    skid.frame(car, loop);
    EXPECT_FALSE(skid.ZANOS_S);
    EXPECT_DOUBLE_EQ(loop.target(), 0);
}

// The model is the last word up to its comma, with blanks at the end ignored. A last word without
// a comma, as in "Linux desktop" or a lone "iPhone1", gives the default iPhone3, and so does a
// blank text. That default counts as not old, and so does an unknown model such as PC1.
TEST(DeviceModel, OldDevicesByTheLastWordOfTheDescription) {
    struct Case {
        const char* description;
        const char* model;
        bool old;
    } cases[] = {
        {"iPhone OS 3.1 iPhone1,2", "iPhone1", true},
        {"iPhone OS 4 iPhone2,1", "iPhone2", true},
        {"iPhone OS iPod3,1", "iPod3", true},
        {"iPhone OS iPad1,1", "iPad1", true},
        {"iPhone OS iPad2,1", "iPad2", false},
        {"iPhone OS iPhone3,1", "iPhone3", false},
        {"Linux desktop PC1,1", "PC1", false},
        {"Linux desktop", "iPhone3", false},
        {"", "iPhone3", false},
        {"   \t ", "iPhone3", false},
        {"iPhone1", "iPhone3", false},
        {"trailing blank iPad1,1 ", "iPad1", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceModel::of(c.description), c.model) << "'" << c.description << "'";
        EXPECT_EQ(DeviceModel::isOld(c.description), c.old) << "'" << c.description << "'";
    }
}
