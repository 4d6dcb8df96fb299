// The race track and its computer cars, in the bet race: the set-up, the start lights, the camera on
// the bet car, waypoints, checkpoints, the lap and the finish, the place list, the re-rolls, and the
// bet car stuck for good or only held up.
#include "RaceFinish.h"
#include "support/GameWorld.h"

#include "game/GameLogic.h"
#include "game/PhysicsGame.h"
#include "levels/betting/Level21.h"
#include "runtime/display/Stage.h"
#include "runtime/host/AppHost.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {
// The tests see a result only as one of these two requests in the host's journal, so they count
// them rather than read any state of the level.
constexpr const char* kWin = "showRace2ScreenWin";
constexpr const char* kLose = "showRace2ScreenLose";

// The bet race with car k bet on, as the race screen leaves the game host.
Level21* betRace(GameWorld& w, int k) {
    // The flag goes up before the load, because set-up already marks the bet car by it. k runs
    // from 1 to 4; anything else would index past this array.
    bool* sel[] = {&w.game().CAR1_SEL, &w.game().CAR2_SEL, &w.game().CAR3_SEL, &w.game().CAR4_SEL};
    *sel[k - 1] = true;
    return w.load<Level21>(21);
}

// Each test gets its own world but no level. load() comes first, since go() works on the level it
// stores. Tests that need several races build a separate GameWorld for each and leave this one
// alone.
class Race : public ::testing::Test {
  protected:
    Level21& load(int k = 1) {
        level = betRace(world, k);
        return *level;
    }
    // Skips the countdown.
    void go() {
        // These are the values the two flags have after the hundredth frame of the countdown. The
        // lights' picture and the marker on the bet car are left as they were.
        level->light_check = false;
        level->light_allow = true;
    }
    // Puts a car's body on a marker of the track.
    static void teleport(carJaguarTop& car, const rt::DisplayNode& marker) {
        // Markers are placed in pixels and bodies in metres, hence the conversion. The velocity is
        // cleared so that the car does not carry its old motion off the marker in the next step.
        car.body().setTransform(car.body().world()->toMetres({marker.x(), marker.y()}), 0);
        car.body().setLinearVelocity({0, 0});
    }
    // Adding both outcomes lets one number show that nothing was reported yet, or that a second
    // result of either kind slipped in.
    int results() const { return world.journal.count(kWin) + world.journal.count(kLose); }

    GameWorld world;
    Level21* level = nullptr;
};
} // namespace

TEST(RaceTrack, OldDevicesByTheLastWordOfTheDescription) {
    // The words in front may say anything: "iPad1,1" stands alone and still counts as old. The
    // model needs its comma and second number, so a bare "iPhone2" is not old.
    const std::pair<const char*, bool> cases[] = {{"iPhone OS 3.1.3 iPhone2,1", true},
                                                  {"iPhone OS 4 iPhone1,2", true},
                                                  {"iPad1,1", true},
                                                  {"iOS 5 iPod3,1", true},
                                                  {"iOS 6 iPhone3,1", false},
                                                  {"iOS 6 iPad2,5", false},
                                                  {"Linux desktop PC1,1", false},
                                                  {"iPhone OS iPhone2", false},
                                                  {"", false}};
    for (auto [description, old] : cases)
        EXPECT_EQ(RaceTrack::oldDevice(description), old) << description;
}

TEST_F(Race, SetUpNumbersTheCarsHidesTheMarkersAndLiftsTheHud) {
    // The description belongs to the one host shared by the whole process. It is put back right
    // after the load, before any assertion can leave the test early and pass the old phone on to
    // later tests.
    const std::string was = rt::AppHost::instance().deviceDescription;
    rt::AppHost::instance().deviceDescription = "iPhone OS 3.1 iPhone2,1";
    auto& l = load(3);
    rt::AppHost::instance().deviceDescription = was;
    EXPECT_TRUE(l.IPHONE3GS_MODE);
    ASSERT_TRUE(l.mapMC);
    EXPECT_EQ(l.mapMC->symbolName(), "mapRaceLowRes");
    EXPECT_EQ(l.getChildIndex(l.mapMC.get()), 0) << "the track picture lies under everything";
    EXPECT_EQ(l.gravity().y, 0);
    EXPECT_TRUE(l.scrolling);
    EXPECT_FALSE(l.allowDragging);
    EXPECT_TRUE(world.journal.has("hideHUD"));
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(l.car(k).carNum, k) << "display order numbers the liveries";
        EXPECT_EQ(l.car(k).picture().currentFrame(), k);
        EXPECT_EQ(l.car(k).picture().parent(), &l.car(k).body()) << "the picture rides on the body";
        EXPECT_EQ(l.car(k).BOOL_POS, k == 3);
        // Before any sort the list is simply in car order: car 3 is at index 2.
        EXPECT_EQ(l.PlaceArray[static_cast<size_t>(k - 1)], &l.car(k));
        EXPECT_EQ(l.car(k).currWP, &l.waypoint(1));
        // The grid is before the line, so the first checkpoint due is 11, the line itself, and not
        // 1.
        EXPECT_EQ(l.car(k).currPP, &l.checkpoint(11));
        EXPECT_GE(l.car(k)._interval, 50);
        EXPECT_LT(l.car(k)._interval, 150);
    }
    for (int n = 1; n <= 10; ++n)
        EXPECT_FALSE(l.waypoint(n).visible()) << n;
    for (int n = 1; n <= 11; ++n)
        EXPECT_FALSE(l.checkpoint(n).visible()) << n;
    EXPECT_EQ(l.carSelectMC().x(), l.car(3).x());
    EXPECT_EQ(l.carSelectMC().y(), l.car(3).y());
    EXPECT_EQ(l.hudSpriteMC().parent(), &world.host()) << "the HUD stays put while the world scrolls";
    EXPECT_EQ(l.lights().currentFrame(), 1);

    // These two pointers keep the nodes alive after the level is cleared, so that their parents
    // can still be read. The HUD hangs on the host, so removing the level alone would not take it
    // away.
    auto hud = l.hudSpriteMC().shared_from_this();
    auto map = l.mapMC;
    world.host().clearLvl();
    EXPECT_EQ(hud->parent(), nullptr);
    EXPECT_EQ(map->parent(), nullptr);
}

TEST_F(Race, TheLightsCountDownAndTheCarsWaitForTheHundredthFrame) {
    auto& l = load();
    const rt::Point start = l.car(2).body().positionPx();
    // Pairs of a frame counted from the load and the light then shown. The light changes on frames
    // 25, 50 and 75, so each change is checked on its own frame and, for the first two, on the
    // frame before as well.
    const std::pair<int, int> steps[] = {{24, 1}, {25, 2}, {49, 2}, {50, 3}, {75, 4}, {99, 4}};
    int ran = 0;
    for (auto [frame, lights] : steps) {
        // The frames in the table are absolute, so only the difference is run: from 24 to 25 is
        // one frame.
        world.frames(frame - ran);
        ran = frame;
        EXPECT_EQ(l.lights().currentFrame(), lights) << frame;
        EXPECT_FALSE(l.lights().isPlaying());
        EXPECT_FALSE(l.light_allow) << frame;
        EXPECT_TRUE(l.carSelectMC().visible());
    }
    EXPECT_EQ(l.car(2).body().positionPx().x, start.x) << "a waiting car applies no impulse";
    EXPECT_EQ(l.car(2).speed, 0);
    // This is frame 100. The flags, the lights and the first speed step must all change within it.
    world.frames(1);
    EXPECT_TRUE(l.light_allow);
    EXPECT_FALSE(l.light_check);
    EXPECT_TRUE(l.lights().isPlaying());
    EXPECT_GE(l.lights().currentFrame(), 5);
    EXPECT_FALSE(l.carSelectMC().visible());
    EXPECT_DOUBLE_EQ(l.car(2).speed, carJaguarTop::kStartSpeedStep) << "it drives from this frame on";
}

TEST_F(Race, TheCameraAndThePlaceTextFollowTheBetCar) {
    for (int k = 1; k <= 4; ++k) {
        GameWorld w;
        auto& l = *betRace(w, k);
        // Set after the load and before the first frame, in which the favour is given. With k = 1
        // it is 1 and car 1 is favoured; with k = 2 it is 0 and no car is.
        l.opponentScoreVar = k % 2; // favoured on odd bets
        w.frames(1);
        EXPECT_TRUE(l.FOCUS_TRIG);
        EXPECT_EQ(l.focus(), &l.car(k).body()) << k;
        for (int j = 1; j <= 4; ++j)
            EXPECT_EQ(l.car(j).RANDOM_PRIOR, j == k && k % 2 == 1) << k << " " << j;
        // go() would act on the fixture's own level, which is never loaded in this test.
        l.light_check = false;
        l.light_allow = true;
        w.frames(10);
        // placeOf counts from 0 and the text from 1, so index 2 reads "3/4". The expected text is
        // taken from the list because the order after ten frames is not fixed here.
        const std::string place = std::to_string(l.placeOf(l.car(k)) + 1) + "/4";
        EXPECT_EQ(l.placeText().text(), place) << k;
        w.frames(1);
        const rt::Point seen = l.localToGlobal(l.car(k).body().positionPx());
        EXPECT_NEAR(seen.x, l.viewCentre.x, 1) << "the bet car stays at the centre of the view";
        EXPECT_NEAR(seen.y, l.viewCentre.y, 1);
    }
}

TEST_F(Race, OnlyTheDueWaypointAndCheckpointCount) {
    // The bet is on car 2 but car 1 is moved about, which shows that progress and the lap text do
    // not depend on the bet.
    auto& l = load(2);
    go();
    carJaguarTop& car = l.car(1);
    teleport(car, l.waypoint(3));
    world.frames(1);
    EXPECT_EQ(car.currWPnumb, 1) << "a later waypoint is no progress";
    teleport(car, l.checkpoint(1));
    world.frames(1);
    EXPECT_EQ(car.currPPtotal, 0) << "checkpoint 1 before the line counts nothing";
    EXPECT_EQ(l.lapText().text(), "0/1");

    // The due checkpoint is the line: the total goes from 0 to 1, the lap from 0 to 1, and the
    // number wraps from 11 to 1.
    teleport(car, l.checkpoint(11));
    world.frames(1);
    EXPECT_EQ(car.currPPtotal, 1);
    EXPECT_EQ(car.currPPnumb, 1);
    EXPECT_EQ(car.currLap, 1);
    EXPECT_EQ(car.currPP, &l.checkpoint(1));
    EXPECT_EQ(l.lapText().text(), "1/1") << "any car that begins its lap writes the lap text";

    teleport(car, l.waypoint(1));
    world.frames(1);
    EXPECT_EQ(car.currWPnumb, 2);
    // The number and the pointer both name the due waypoint, so they are changed together. This
    // skips waypoints 2 to 9 and tests only the wrap.
    car.currWPnumb = 10;
    car.currWP = &l.waypoint(10);
    teleport(car, l.waypoint(10));
    world.frames(1);
    EXPECT_EQ(car.currWPnumb, 1) << "after waypoint 10 comes 1";
    EXPECT_EQ(car.currWP, &l.waypoint(1));
}

TEST_F(Race, TheDriveValueRisesToTheTargetAndBrakesAboveIt) {
    auto& l = load();
    go();
    carJaguarTop& car = l.car(4);
    world.frames(1);
    EXPECT_DOUBLE_EQ(car.speed, 0.3) << "below the target: one speed step";
    // With tormoz at 3 one frame takes off 3 * 0.7 = 2.1, leaving 6.9. That is still above the 6.8
    // that MaxSpeed stays under for a car that is not favoured, so the next frame brakes again, by
    // 2 * 0.7 = 1.4, down to 5.5.
    car.speed = 9;
    world.frames(1);
    EXPECT_NEAR(car.speed, 9 - 3 * 0.7, 1e-9) << "above the target (at most MaxSpeed): the brakes";
    car.tormoz = 2;
    world.frames(1);
    EXPECT_NEAR(car.speed, 9 - 2.1 - 1.4, 1e-9);
}

TEST_F(Race, TheSecondCrossingFinishesAndOnlyTheBetCarReports) {
    auto& l = load(2);
    go();
    carJaguarTop& other = l.car(3);
    // The state of a car one checkpoint short of the finish: the first crossing counted 1 and
    // checkpoints 1 to 10 brought it to 11. The direct call to changePP then counts the line as
    // the twelfth, with no contact needed.
    other.currLap = 1;
    other.currPPnumb = 11;
    other.currPPtotal = 11;
    other.changePP();
    EXPECT_TRUE(other.THIS_FINISH);
    EXPECT_EQ(other.currPPtotal, 12);
    EXPECT_EQ(l.lapText().text(), "0/1") << "a finish leaves the lap text as it was";
    const double coasting = other.speed;
    // Longer than the 2 s a result waits, so a report from this car would have come by now.
    world.seconds(3);
    EXPECT_EQ(results(), 0) << "a car without the place list reports nothing";
    EXPECT_EQ(other.speed, coasting) << "a finished car drives no more";

    struct Case {
        const char* what;
        int index; // the bet car's index in the place list as last sorted
        const char* result;
    } cases[] = {{"first as last sorted", 0, kWin}, {"overtaken before the sort", 1, kLose}};
    // Index 0 gives the list bet, 1, 3, 4 and index 1 gives 1, bet, 3, 4. In both, car 1 already
    // has the higher total, yet the first case wins: the place is read from the list as it stands,
    // without a new sort.
    for (const auto& c : cases) {
        GameWorld w;
        auto& race = *betRace(w, 2);
        carJaguarTop& bet = race.car(2);
        // Another car has crossed the line with more checkpoints, but no sort has run since.
        crossTheLineAt(race, bet, {&race.car(1), &race.car(3), &race.car(4)}, c.index);
        EXPECT_EQ(bet.levelPlace, c.index) << c.what;
        // 1.9 s and then 0.2 s put one check on each side of the 2 s wait.
        w.seconds(1.9);
        EXPECT_EQ(w.journal.count(kWin) + w.journal.count(kLose), 0) << "the result waits 2 s";
        w.seconds(0.2);
        EXPECT_EQ(w.journal.count(c.result), 1) << c.what;
        EXPECT_EQ(w.journal.count(kWin) + w.journal.count(kLose), 1) << c.what;
    }
}

TEST(RaceCars, PlaceComparison) {
    GameWorld world;
    world.game().CAR1_SEL = true;
    auto& l = *world.load<Level21>(21);
    carJaguarTop &a = l.car(1), &b = l.car(2);
    // Both cars must be due at the same checkpoint for their distances to compare. Here a is 30
    // pixels away and b 90, with equal totals, so a sorts first.
    a.currPP = b.currPP = &l.checkpoint(1);
    a.body().setTransform(a.body().world()->toMetres({l.checkpoint(1).x() - 30, l.checkpoint(1).y()}), 0);
    b.body().setTransform(b.body().world()->toMetres({l.checkpoint(1).x() - 90, l.checkpoint(1).y()}), 0);
    a.currPPtotal = b.currPPtotal = 3;
    EXPECT_LT(RaceCar::sort_place(a, b), 0) << "nearer its next checkpoint";
    EXPECT_GT(RaceCar::sort_place(b, a), 0);
    b.currPPtotal = 4;
    EXPECT_GT(RaceCar::sort_place(a, b), 0) << "more checkpoints passed comes first";
    a.currPPtotal = 12;
    a.THIS_FINISH = true;
    EXPECT_LT(RaceCar::sort_place(a, b), 0) << "a finished car before every car still racing";
    l.sortPlaces();
    EXPECT_EQ(l.placeOf(a), 0);
    EXPECT_EQ(l.placeOf(b), 1);
}

TEST(RaceCars, HeadingsWrapWithinOneTurnAndReRollsKeepTheirRanges) {
    constexpr double kTwoPi = 2 * std::numbers::pi;
    // The plain difference would be 0.2 less a full turn. The result is the short way across 0,
    // signed as the first heading minus the second.
    EXPECT_NEAR(carJaguarTop::AngleRadian(0.1, kTwoPi - 0.1), 0.2, 1e-12);
    EXPECT_NEAR(carJaguarTop::AngleRadian(kTwoPi - 0.1, 0.1), -0.2, 1e-12);
    // The step taken here is 0.031, not the whole 0.3. 0.01 - 0.031 is -0.021, which becomes a
    // full turn less 0.021.
    const double under = carJaguarTop::turnTowards(0.01, -0.3);
    EXPECT_NEAR(under, kTwoPi + 0.01 - 0.031, 1e-12) << "below 0 it goes on from just under a full turn";
    const double over = carJaguarTop::turnTowards(kTwoPi - 0.01, 0.3);
    EXPECT_GT(over, 0);
    EXPECT_LT(over, 0.1) << "past a full turn it goes on from just above 0";

    GameWorld world;
    world.game().CAR1_SEL = true;
    auto& car = world.load<Level21>(21)->car(1);
    for (bool prior : {false, true}) {
        car.RANDOM_PRIOR = prior;
        // Both bounds are in the order of v below: MaxSpeed, speedStep, zanos. RANDOM_PRIOR lifts
        // both ends of the first two ranges but only the lower end of zanos.
        const double lo[] = {prior ? 5.7 : 5.2, prior ? 0.23 : 0.2, prior ? 0.75 : 0.3};
        const double hi[] = {prior ? 7.4 : 6.8, prior ? 0.47 : 0.4, 1.5};
        int brakes[4] = {};
        for (int i = 0; i < 500; ++i) {
            car.setRandomSpeed();
            car.setRandomZanos();
            car.setTimeInterval();
            // This has to stop the test before the next line, which uses tormoz as an index into
            // four counters.
            ASSERT_TRUE(car.tormoz == 2 || car.tormoz == 3) << car.tormoz;
            ++brakes[car.tormoz];
            const double v[] = {car.MaxSpeed, car.speedStep, car.zanos};
            for (int j = 0; j < 3; ++j) {
                EXPECT_GE(v[j], lo[j]);
                EXPECT_LT(v[j], hi[j]);
            }
            EXPECT_GE(car._interval, 50);
            EXPECT_LT(car._interval, 150);
        }
        // If 2 and 3 come up equally often, 500 rolls give about 250 of each, so 200 leaves wide
        // room for chance.
        EXPECT_GT(brakes[2], 200);
        EXPECT_GT(brakes[3], 200);
    }
}

TEST_F(Race, ASeededRaceEndsWithExactlyOneResult) {
    auto& l = load(4);
    int frames = 0;
    // The limit only keeps a race that never reports from hanging the test; the real bound on its
    // length is checked below.
    while (results() == 0 && frames < 2000) {
        world.frames(1);
        ++frames;
    }
    ASSERT_EQ(results(), 1) << "no result within " << frames << " frames";
    EXPECT_TRUE(l.car(4).THIS_FINISH);
    EXPECT_EQ(l.car(4).currPPtotal, 12);
    EXPECT_LT(frames, 1000) << "one lap takes about half a minute";
    // Time for the other cars to cross the line too, which must not add a second result.
    world.seconds(20);
    EXPECT_EQ(results(), 1) << "the other finishes report nothing";
    EXPECT_EQ(l.lapText().text(), "1/1");
}

TEST_F(Race, ABetCarStuckForGoodIsSettledByThePlaces) {
    auto& l = load(1);
    // Ten frames past the start, so the car is already driving when it is pinned.
    world.frames(110);
    l.car(1).body().setActive(false); // pinned where it stands
    const int progress = l.car(1).currPPtotal;
    // This stops 5 frames short of the limit and the next run goes 5 past it, so the limit is
    // tested from both sides.
    world.frames(carJaguarTop::kStuckFrames - 5);
    EXPECT_EQ(results(), 0) << "not stuck for long enough yet";
    world.frames(10);
    EXPECT_TRUE(l.car(1).THIS_FINISH);
    // The car is marked as finished without a checkpoint being counted, which tells this ending
    // from a real crossing.
    EXPECT_EQ(l.car(1).currPPtotal, progress);
    world.seconds(2.1);
    EXPECT_EQ(world.journal.count(kLose), 1) << "the others are far ahead";
    EXPECT_EQ(results(), 1);
}

TEST_F(Race, ABetCarHeldUpAWhileRacesOnToTheLine) {
    auto& l = load(2);
    world.frames(110);
    // Held nearly as long as it takes to be stuck for good, and more than the others need for a lap.
    l.car(2).body().setActive(false);
    // The 20 frames after the release bring the sum up to kStuckFrames. A count that did not start
    // again once the car moved would reach its limit there.
    world.frames(carJaguarTop::kStuckFrames - 20);
    l.car(2).body().setActive(true);
    world.frames(20);
    EXPECT_FALSE(l.car(2).stuckForGood()) << "on its way again";
    int frames = 0;
    while (results() == 0 && frames < 3000) {
        world.frames(1);
        ++frames;
    }
    ASSERT_EQ(results(), 1);
    // Being settled as stuck leaves the total as it was, so 12 proves that the car really crossed
    // the line.
    EXPECT_EQ(l.car(2).currPPtotal, 12) << "over the line, not settled on the way";
    EXPECT_EQ(world.journal.count(kLose), 1);
}

TEST_F(Race, HoldingTheDeveloperKeySlowsTheCameraUntilReleased) {
    auto& l = load(2);
    world.frames(1);
    EXPECT_FALSE(l.isBlending());
    world.stage().queueKey(true, 65, "A");
    world.frames(3);
    EXPECT_TRUE(l.isBlending());
    world.stage().queueKey(false, 65, "A");
    // One frame more than the 30 allowed for catching up. The focus stays on the bet car; only the
    // camera's lag ends.
    world.frames(31);
    EXPECT_FALSE(l.isBlending()) << "it catches up within 30 frames";
    EXPECT_EQ(l.focus(), &l.car(2).body());
}
