// The side-view car rigs on a real road: the drive each tick, the trigger zones, breaking the car.
#include "KitFixture.h"
#include "events/GameEvent.h"
#include "kit/cars/SideCarRig.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

namespace {

// Each test lays one road through build() and then alternates frames() with reads of the rig's
// public flags. Because measured is taken at the step and spin() after the frame, their difference
// is exactly what the rig wrote into the wheel during that frame's tick.
struct Road : KitFixture {
    std::shared_ptr<rt::PhysicsWorld> world;
    SideCarRig* car = nullptr;
    double measured = 0; // wheel 1's spin as the step left it, before the frame tick

    // A long floor with its top at y 290, the car standing on it at x 1800 and the given zones.
    void build(const std::string& rig, double y, const nlohmann::json& zones = nlohmann::json::array(),
               double scaleX = 1) {
        nlohmann::json items = {{{"use", "boxStatic"},
                                 {"name", "floor"},
                                 {"x", 1000},
                                 {"y", 300},
                                 {"scaleX", 200},
                                 {"body", {{"type", "static"}, {"friction", 1}}}},
                                {{"use", rig}, {"name", "car"}, {"x", 1800}, {"y", y}, {"scaleX", scaleX}}};
        for (const auto& z : zones)
            items.push_back(z);
        const std::string name = "kitTestRoad_" + rig;
        addSymbols({{name, {{"base", "PhysicsWorld"}, {"items", items}}}});
        world = show(name);
        car = world->child<SideCarRig>("car");
        ASSERT_TRUE(car && car->bodyC() && car->carWheel1() && car->jointCarWheel2());
        world->step.connect(rt::Owner(*world), [this] { measured = car->carWheel1()->angularVelocity(); });
        frames(20); // settle on the road
    }
    static nlohmann::json zone(const char* kind, double x) {
        return {{"use", kind}, {"x", x},      {"y", 230},
                {"scaleX", 3}, {"scaleY", 6}, {"body", {{"type", "static"}, {"sensor", true}}}};
    }
    double spin() const { return car->carWheel1()->angularVelocity(); }
};

} // namespace

// Each rig goes through start, cruise and brake against the numbers in its own tuning. Driving is
// leftwards, so spins are negative: starting subtracts startStep each tick, and braking adds
// brakeStep until the spin is back at zero.
TEST_F(Road, EachLevel4CarAcceleratesCruisesAndBrakesWithItsOwnSteps) {
    struct Case {
        const char* rig;
        double y; // wheels touching the road
    } cases[] = {{"carDodgeScrollChild", 261}, {"carBuickScrollChild", 261}, {"carAudiScrollChild", 261}};
    for (const auto& c : cases) {
        build(c.rig, c.y);
        const SideCarRig::Tuning& t = car->tuning();
        car->START = true;
        int ticks = 0;
        // The cap of 100 ticks turns a rig that never finishes starting into a failed check below
        // instead of an endless loop.
        while (car->START && ticks < 100) {
            frames(1);
            ++ticks;
            // START is read again because the tick that clears it no longer follows the starting
            // rule, so the step size is checked only on ticks that end still starting.
            if (car->START) {
                EXPECT_NEAR(spin(), measured - t.startStep, 1e-4) << c.rig << " tick " << ticks;
            }
        }
        EXPECT_LE(ticks, 24) << c.rig << " reaches its start speed within a second";
        EXPECT_TRUE(car->ON_ENGINE) << c.rig;
        // With negative spins, less than or equal means at least as fast to the left. measured is
        // the spin the last step left, before the tick that ended the start could change it.
        EXPECT_LE(measured, t.startLimit) << c.rig << " starting ended at the limit";
        EXPECT_EQ(car->jointCarWheel1()->maxMotorTorque(), 0) << c.rig << " brake released";
        const double x0 = car->bodyC()->positionPx().x;
        frames(48);
        EXPECT_NEAR(spin(), t.cruise, 1e-4) << c.rig;
        // Wheels that roll without slipping: the car moves at spin × radius (negative spin: leftwards).
        const double radius = car->carWheel1()->b2body()->GetFixtureList()->GetShape()->m_radius;
        // Rolling gives v = spin × radius: a spin of -10 with a radius of 0.5 would be -5 m/s,
        // accepted within 1 m/s. The fabs keeps the tolerance positive for a negative cruise.
        EXPECT_NEAR(car->bodyC()->linearVelocity().x, t.cruise * radius, 0.2 * std::fabs(t.cruise * radius))
            << c.rig;
        EXPECT_LT(car->bodyC()->positionPx().x, x0 - 60) << c.rig;

        car->STOP = true;
        ticks = 0;
        while (car->STOP && ticks < 100) {
            frames(1);
            ++ticks;
            // The first tick still cruises before it brakes.
            const double from = ticks == 1 ? t.cruise : measured;
            // Braking ends at exactly zero, which need not be a whole brakeStep away, so the final
            // tick is left out here and checked after the loop.
            if (car->STOP) {
                EXPECT_NEAR(spin(), from + t.brakeStep, 1e-4) << c.rig << " brake " << ticks;
            }
        }
        EXPECT_LE(ticks, 36) << c.rig << " stops within a second and a half";
        EXPECT_FALSE(car->STOP || car->ON_ENGINE || car->START) << c.rig;
        EXPECT_EQ(spin(), 0) << c.rig;
        EXPECT_EQ(car->jointCarWheel1()->maxMotorTorque(), SideCarRig::kBrakeTorque) << c.rig;
        EXPECT_FALSE(car->carWheel1()->isAwake() || car->carWheel2()->isAwake()) << c.rig;
        frames(24);
        EXPECT_LT(std::fabs(car->bodyC()->linearVelocity().x), 0.3) << c.rig << " held by its brake";
        world->removeFromParent();
    }
}

TEST_F(Road, TriggerZonesUnderTheBodyAreReportedWhileItDrivesOverThem) {
    // The car starts at x 1800 and drives left, so it meets the bomb zone at 1500 first and the
    // game over zone at 1100 after it.
    build("carAudiScrollChild", 261, {zone("boxSens1", 1500), zone("boxSens2", 1100)});
    car->START = true;
    bool overBomb = false;
    int framesLeft = 200;
    while (!car->GAME_OVER_CONTACT && framesLeft-- > 0) {
        frames(1);
        // Accumulated on each frame, since the flag is false again by the time the loop ends at
        // the second zone.
        overBomb = overBomb || car->EXPLOS_CONTACT;
    }
    EXPECT_TRUE(overBomb);
    EXPECT_FALSE(car->EXPLOS_CONTACT) << "cleared when the car left the zone";
    EXPECT_TRUE(car->GAME_OVER_CONTACT);
    EXPECT_TRUE(car->EXPLOS_CONTACT_TRIG && car->GAME_OVER_CONTACT_TRIG) << "latches are the level's";
    frames(40);
    EXPECT_TRUE(car->GAME_OVER_CONTACT) << "never cleared";
}

TEST_F(Road, ABodyOfSeveralPolygonsIsInTheBombZoneWhileAnyOfThemIs) {
    // Mirrored to face the way it drives, the Buick's small front pieces leave the zone while its body is
    // still over it.
    build("carBuickScrollChild", 261, nlohmann::json::array({zone("boxSens1", 1500)}), -1);
    car->START = true;
    int inZone = 0, spells = 0;
    bool was = false;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        if (car->EXPLOS_CONTACT) ++inZone;
        // Counts rising edges: for the flags 0 1 1 0 1 it gives two spells with three frames in
        // the zone. A flag cleared when only one polygon leaves would therefore show up as a
        // second spell.
        if (car->EXPLOS_CONTACT && !was) ++spells;
        was = car->EXPLOS_CONTACT;
    }
    EXPECT_EQ(spells, 1) << "one stay over the zone, without gaps";
    // About the body's length plus the zone's width, at the cruise.
    EXPECT_GT(inZone, 24);
    EXPECT_FALSE(car->EXPLOS_CONTACT);
}

TEST_F(Road, BrokenCarLosesItsWheelJointAndIsNoLongerDriven) {
    build("carDodgeScrollChild", 261);
    car->START = true;
    frames(60);
    ASSERT_TRUE(car->ON_ENGINE);
    rt::PhysicsBody* wheel2 = car->carWheel2();
    car->brokeCar();
    EXPECT_EQ(car->jointCarWheel2(), nullptr);
    EXPECT_TRUE(wheel2->joints().empty()) << "wheel 2 comes off";
    ASSERT_TRUE(car->jointCarWheel1());
    EXPECT_EQ(car->carWheel1()->joints().size(), 1u);
    for (int i = 0; i < 5; ++i) {
        frames(1);
        // Exact equality holds as long as nothing writes the spin between the step and this read;
        // a rig still driving would put its cruise back over the value the step left.
        EXPECT_EQ(spin(), measured) << "the rig no longer writes the spin";
    }
    car->brokeCar(); // again: nothing left to remove
}

TEST_F(Road, BmwStopsForGoodOnItsTriggerAndEndsTheGameTwoSecondsAfterEachTouch) {
    build("carBMWSideScrollChild", 264, nlohmann::json::array({zone("boxSens1", 1500)}));
    std::vector<int> gameOverAt;
    // Declared outside the for statement because the listener captures it by reference and stores
    // the frame during which the event fired.
    int frame = 0;
    world->addEventListener(
        GameEvent::GAME_OVER, [&](rt::TreeEvent&) { gameOverAt.push_back(frame); }, rt::Owner(*world));
    car->START = true;
    int touchedAt = -1;
    for (; frame < 240; ++frame) {
        frames(1);
        if (touchedAt < 0 && car->STOP_FULL) touchedAt = frame;
    }
    ASSERT_GE(touchedAt, 0);
    ASSERT_EQ(gameOverAt.size(), 1u);
    EXPECT_NEAR(gameOverAt[0] - touchedAt, 48, 1) << "2 s at 24 frames a second";
    EXPECT_FALSE(car->STOP_FULL || car->ON_ENGINE || car->START);
    EXPECT_FALSE(car->bodyC()->isAwake() || car->carWheel1()->isAwake());
    EXPECT_EQ(car->jointCarWheel2()->maxMotorTorque(), SideCarRig::kBrakeTorque);
    EXPECT_GT(car->bodyC()->positionPx().x, 1500 - 140) << "stopped over the zone";
}

TEST_F(Road, BmwBrokenFromAContactHandlerShedsBothWheelsAfterTheStep) {
    // The crane level breaks the car when its container lands on it, from inside the step.
    build("carBMWSideScrollChild", 264,
          nlohmann::json::array({{{"use", "containerPort"},
                                  {"name", "box"},
                                  {"x", 1800},
                                  {"y", -300},
                                  {"body", {{"reportBeginContact", true}}}}}));
    auto* box = world->child<rt::PhysicsBody>("box");
    ASSERT_TRUE(box);
    bool brokeInStep = false;
    box->beginContact.connect(rt::Owner(*box), [&](const rt::ContactReport& r) {
        // Only a hit on the car's body counts, so the box touching something else doesn't end the
        // wait. The flag also keeps a later contact from breaking the car again.
        if (r.otherBody == car->bodyC() && !brokeInStep) {
            // Box2D is locked during a step and can't destroy joints then, so recording inStep()
            // proves that the call came at a moment when the removal has to be deferred.
            brokeInStep = world->inStep();
            car->brokeCar();
        }
    });
    rt::PhysicsBody* w1 = car->carWheel1();
    rt::PhysicsBody* w2 = car->carWheel2();
    for (int i = 0; i < 60 && !brokeInStep; ++i)
        frames(1);
    ASSERT_TRUE(brokeInStep);
    EXPECT_EQ(car->jointCarWheel1(), nullptr);
    EXPECT_EQ(car->jointCarWheel2(), nullptr);
    EXPECT_TRUE(w1->joints().empty() && w2->joints().empty());
    frames(10);
    EXPECT_TRUE(w1->linearVelocity().isFinite() && w2->linearVelocity().isFinite());
}
