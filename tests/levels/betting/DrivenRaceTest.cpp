// The driven race in process: the set-up, the player's car's speed traces on the keys, the buttons and
// their pictures, the engine and skid sounds, the finish and its one result, and laps driven on the keys
// by a simple pilot, one of them after the player stood still for minutes.
#include "RaceFinish.h"
#include "support/GameWorld.h"

#include "game/PhysicsGame.h"
#include "game/Utilities.h"
#include "levels/betting/Level22.h"
#include "runtime/display/Stage.h"
#include "runtime/input/PointerInput.h"
#include "services/LoopChannel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {
constexpr const char* kWin = "showRaceScreenWin";
constexpr const char* kLose = "showRaceScreenLose";
constexpr double kEps = 1e-9;

struct Key {
    const char* name;
    int code;
};
constexpr Key kUp{"UP", 38}, kDown{"DOWN", 40}, kLeft{"LEFT", 37}, kRight{"RIGHT", 39}, kW{"W", 87},
    kS{"S", 83}, kSpace{" ", 32};

class DrivenRace : public ::testing::Test {
  protected:
    void SetUp() override { l = world.load<Level22>(22); }
    // Skips the countdown.
    void go() {
        l->light_check = false;
        l->light_allow = true;
    }
    void key(Key k, bool down) { world.stage().queueKey(down, k.code, k.name); }
    // The speed of the player's car after each of `n` frames.
    std::vector<double> speeds(int n) {
        std::vector<double> out;
        for (int i = 0; i < n; ++i) {
            world.frames(1);
            out.push_back(car().drive.speed);
        }
        return out;
    }
    int results() const { return world.journal.count(kWin) + world.journal.count(kLose); }
    carPlayerTop& car() const { return l->car1(); }
    DriveButtons& buttons() const { return l->c.buttons; }

    GameWorld world;
    Level22* l = nullptr;
};

void expectTrace(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-6) << what << ", frame " << i + 1;
}

// n values from `from` by `step`, then `hold` frames at `last`.
std::vector<double> ramp(double from, double step, int n, double last, int hold) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(from + step * i);
    v.insert(v.end(), static_cast<size_t>(hold), last);
    return v;
}
} // namespace

TEST(DrivenRaceSetUp, TheCarsTheMarkerTheButtonsAndTheSounds) {
    GameWorld world;
    Utilities::_dpiFinal = 0.8;
    Utilities::_buttOffsetX = 44;
    const double oneX = 0, twoX = 480; // where the art places the groups
    auto& l = *world.load<Level22>(22);
    EXPECT_EQ(world.stage().pointer().mode(), rt::PointerInput::Mode::TouchPoint);
    EXPECT_FALSE(l.allowDragging);
    EXPECT_TRUE(world.journal.has("hideHUD"));
    ASSERT_EQ(l.PlaceArray.size(), 4u);
    EXPECT_EQ(l.PlaceArray[0], &l.car1());
    for (int k = 2; k <= 4; ++k) {
        carJaguarTop& ai = l.car(k);
        EXPECT_EQ(ai.carNum, k) << "the computer's cars are numbered from 2";
        EXPECT_EQ(ai.picture().currentFrame(), k);
        EXPECT_FALSE(ai.BOOL_POS);
        EXPECT_FALSE(ai.RANDOM_PRIOR);
        EXPECT_EQ(l.PlaceArray[static_cast<size_t>(k - 1)], &ai);
    }
    carPlayerTop& car = l.car1();
    EXPECT_EQ(car.levelParent, &l);
    EXPECT_EQ(car.currPP, &l.checkpoint(11));
    EXPECT_EQ(car.picture().parent(), &car.body()) << "the picture rides on the body";
    EXPECT_EQ(l.focus(), &car.body()) << "the camera follows the player from the start";
    EXPECT_FALSE(car.picture().find("left")->visible());
    EXPECT_FALSE(car.picture().find("right")->visible());
    EXPECT_FALSE(l.c.carImg->visible()) << "the skid marker is hidden";
    EXPECT_TRUE(l.carSelectMC().visible());
    EXPECT_NEAR(l.carSelectMC().x(), car.x(), kEps) << "the marker shows the player's car";

    DriveButtons& b = l.c.buttons;
    for (rt::DisplayNode* area : {b.leftBut.get(), b.rightBut.get(), b.gasBut.get(), b.breakBut.get()})
        EXPECT_EQ(area->alpha(), 0) << "unseen, but they take touches";
    EXPECT_NEAR(b.buttonGroupOneMC->scaleX(), 0.8, kEps);
    EXPECT_NEAR(b.buttonGroupTwoMC->scaleY(), 0.8, kEps);
    EXPECT_NEAR(b.buttonGroupOneMC->x(), oneX - 44, kEps) << "steering at the left edge";
    EXPECT_NEAR(b.buttonGroupTwoMC->x(), twoX + 44, kEps) << "pedals at the right edge";
    EXPECT_EQ(l.hudSpriteMC().parent(), &world.host());

    EXPECT_TRUE(car.engine().loop().started());
    EXPECT_DOUBLE_EQ(car.engine().loop().target(), 0);
    EXPECT_TRUE(l.zanosSoundChannel.started());
    EXPECT_DOUBLE_EQ(l.zanosSoundChannel.target(), 0);

    auto hud = l.hudSpriteMC().shared_from_this();
    world.host().clearLvl();
    EXPECT_FALSE(hud->parent());
}

// A window widened mid-race: once Main has measured the new screen, the pads move out to its edges and take
// its button scale, from where the art places them; the level gone, nothing listens any more.
TEST(DrivenRaceSetUp, ThePadsFollowTheScreenWhenTheWindowChangesShape) {
    GameWorld world;
    Utilities::_dpiFinal = 1;
    Utilities::_buttOffsetX = 0;
    auto& l = *world.load<Level22>(22);
    DriveButtons& b = l.c.buttons;
    EXPECT_NEAR(b.buttonGroupOneMC->x(), 0, kEps);
    EXPECT_NEAR(b.buttonGroupTwoMC->x(), 480, kEps);
    struct Step {
        double scale, offset;
    };
    for (Step s : {Step{0.8, 44}, Step{0.68, 16}, Step{1, 0}}) {
        Utilities::_dpiFinal = s.scale; // as Main measures it, first among the listeners
        Utilities::_buttOffsetX = s.offset;
        world.stage().screenChanged();
        EXPECT_NEAR(b.buttonGroupOneMC->x(), -s.offset, kEps) << s.offset;
        EXPECT_NEAR(b.buttonGroupTwoMC->x(), 480 + s.offset, kEps) << s.offset;
        EXPECT_NEAR(b.buttonGroupTwoMC->scaleX(), s.scale, kEps) << s.offset;
    }
    auto pads = b.buttonGroupOneMC->shared_from_this();
    world.host().clearLvl();
    Utilities::_buttOffsetX = 44;
    world.stage().screenChanged();
    EXPECT_NEAR(pads->x(), 0, kEps) << "the unloaded race no longer follows";
}

TEST_F(DrivenRace, SpeedTracesOnTheKeys) {
    const struct {
        const char* what;
        std::vector<Key> keys;
        double start;
        std::vector<double> trace;
    } cases[] = {
        // The throttle adds only below 5.5: the top speed is the first step at or above it.
        {"gas from standstill", {kUp}, 0, ramp(0.4, 0.4, 14, 5.6, 3)},
        // 0.6 a frame while positive (5.0 ... 0.2), once more to -0.4, then 0.4 a frame to -2.8.
        {"brake from top speed",
         {kDown},
         5.6,
         [] {
             auto v = ramp(5.0, -0.6, 9, 0, 0);
             auto r = ramp(-0.4, -0.4, 7, -2.8, 2);
             v.insert(v.end(), r.begin(), r.end());
             return v;
         }()},
        {"brake from standstill", {kS}, 0, ramp(-0.4, -0.4, 7, -2.8, 3)},
        {"gas and brake: gas wins", {kW, kS}, 5, {5.4, 5.8, 5.8}},
        {"gas with the handbrake: coasting, then 0.9 of it",
         {kUp, kSpace},
         4,
         {4 * 0.95 * 0.9, 4 * 0.95 * 0.95 * 0.81}},
        {"nothing held: coasting without a cut-off", {}, 2, {1.9, 1.805, 1.71475}},
    };
    for (const auto& c : cases) {
        GameWorld w;
        auto& race = *w.load<Level22>(22);
        race.light_check = false;
        race.light_allow = true;
        race.car1().drive.speed = c.start;
        for (Key k : c.keys)
            w.stage().queueKey(true, k.code, k.name);
        std::vector<double> got;
        for (size_t i = 0; i < c.trace.size(); ++i) {
            w.frames(1);
            got.push_back(race.car1().drive.speed);
        }
        expectTrace(got, c.trace, c.what);
    }
}

TEST_F(DrivenRace, TheCarStandsUntilTheStartAndFacesAlongTheTrackThen) {
    const rt::Point placed = car().body().positionPx();
    key(kUp, true);
    world.frames(99);
    EXPECT_EQ(car().drive.speed, 0) << "the countdown";
    EXPECT_EQ(car().body().positionPx().x, placed.x);
    EXPECT_FALSE(car().drive.UP_CONTROL);
    EXPECT_EQ(buttons().gasButImg->currentFrame(), 2) << "the pictures answer before the start";
    EXPECT_TRUE(car().engine().audible()) << "before the start the keys sound the engine";
    world.frames(1);
    EXPECT_TRUE(l->light_allow);
    EXPECT_NEAR(car().drive.speed, 0.4, kEps) << "it drives from the 100th frame";
    EXPECT_TRUE(car().drive.UP_CONTROL);
    EXPECT_FALSE(car().engine().audible()) << "racing, the keys drive in silence";
    EXPECT_NEAR(car().body().angle(), 0, 1e-6) << "the model's heading from the first race frame";
    world.frames(20);
    EXPECT_GT(car().body().positionPx().x, placed.x + 20);
}

TEST_F(DrivenRace, TouchPedalsSoundTheEngineOnlyInTheRace) {
    const rt::Point gas = GameWorld::centre(buttons().gasBut.get());
    const rt::Point brake = GameWorld::centre(buttons().breakBut.get());
    world.press(gas, 2);
    EXPECT_TRUE(l->BOOL_BUTT_GAS);
    world.frames(1);
    EXPECT_FALSE(car().engine().audible()) << "before the start the buttons are silent";
    go();
    world.frames(1);
    EXPECT_TRUE(car().engine().audible());
    EXPECT_DOUBLE_EQ(car().engine().loop().target(), 1);

    // Sliding from the gas onto the brake lets go of the gas; off all buttons lets go of everything.
    world.move(brake, 2);
    EXPECT_FALSE(l->BOOL_BUTT_GAS);
    EXPECT_TRUE(l->BOOL_BUTT_BREAK);
    EXPECT_EQ(buttons().breakButImg->currentFrame(), 2);
    world.move({240, 100}, 2);
    EXPECT_FALSE(l->BOOL_BUTT_BREAK);
    world.frames(1);
    EXPECT_FALSE(car().engine().audible());
    EXPECT_DOUBLE_EQ(car().engine().loop().target(), 0);
    EXPECT_EQ(buttons().gasButImg->currentFrame(), 1);
    EXPECT_EQ(buttons().breakButImg->currentFrame(), 1);

    // After the finish the keys sound it again, the buttons not.
    car().THIS_FINISH = true;
    world.press(gas, 3);
    world.frames(1);
    EXPECT_FALSE(car().engine().audible());
    world.release(gas, 3);
    key(kDown, true);
    world.frames(1);
    EXPECT_TRUE(car().engine().audible());
}

// "A touch is on the gas": the pedal is held while any finger is on it, whichever lifts first.
TEST_F(DrivenRace, APedalIsHeldWhileAnyFingerIsOnIt) {
    go();
    const rt::Point gas = GameWorld::centre(buttons().gasBut.get());
    world.press(gas, 1);
    world.press(gas, 2);
    world.release(gas, 2);
    EXPECT_TRUE(l->BOOL_BUTT_GAS) << "the first finger still holds it";
    world.frames(1);
    EXPECT_TRUE(car().drive.UP_CONTROL);
    world.press(gas, 3);
    world.move({240, 100}, 3); // slides off
    EXPECT_TRUE(l->BOOL_BUTT_GAS);
    world.release({240, 100}, 3);
    EXPECT_TRUE(l->BOOL_BUTT_GAS);
    world.release(gas, 1);
    EXPECT_FALSE(l->BOOL_BUTT_GAS) << "the last finger off lets go";

    // A finger that lifts where the pedal no longer is lets go all the same.
    world.press(gas, 4);
    EXPECT_TRUE(l->BOOL_BUTT_GAS);
    buttons().gasBut->setVisible(false);
    world.release(gas, 4);
    EXPECT_FALSE(l->BOOL_BUTT_GAS);
    buttons().gasBut->setVisible(true);
}

TEST_F(DrivenRace, ButtonPicturesFollowTheInputsThatAct) {
    go();
    const rt::Point gas = GameWorld::centre(buttons().gasBut.get());
    const rt::Point brake = GameWorld::centre(buttons().breakBut.get());
    world.press(brake, 1);
    world.frames(1);
    EXPECT_EQ(buttons().breakButImg->currentFrame(), 2);
    world.press(gas, 2);
    world.frames(1);
    EXPECT_EQ(buttons().gasButImg->currentFrame(), 2) << "gas wins";
    EXPECT_EQ(buttons().breakButImg->currentFrame(), 2) << "the brake picture keeps its frame";
    EXPECT_TRUE(car().drive.UP_CONTROL);

    world.release(brake, 1);
    key(kSpace, true);
    world.frames(1);
    EXPECT_EQ(buttons().gasButImg->currentFrame(), 1) << "gas with the handbrake is no throttle";
    EXPECT_EQ(buttons().breakButImg->currentFrame(), 1);
    EXPECT_FALSE(car().drive.UP_CONTROL);
    EXPECT_NEAR(car().drive.Zanos, 0.15, kEps);
    key(kSpace, false);
    world.release(gas, 2);
    world.frames(1);
    EXPECT_NEAR(car().drive.Zanos, 0.15, kEps) << "the drift blend stays for the rest of the race";
    EXPECT_NEAR(car().drive.modiferRot, 1.3, kEps);

    const rt::Point left = GameWorld::centre(buttons().leftBut.get());
    world.press(left, 4);
    world.frames(1);
    EXPECT_EQ(buttons().leftButImg->currentFrame(), 2);
    EXPECT_LT(car().drive.steeringAngle(), 0);
    world.release(left, 4);
    key(kRight, true);
    world.frames(1);
    EXPECT_EQ(buttons().rightButImg->currentFrame(), 2);
    key(kRight, false);
    world.frames(1);
    EXPECT_EQ(buttons().leftButImg->currentFrame(), 1);
    EXPECT_EQ(buttons().rightButImg->currentFrame(), 1);
}

TEST_F(DrivenRace, ThePlaceTextEveryTenRaceFrames) {
    const std::string before = l->placeText().text();
    go();
    world.frames(9);
    EXPECT_EQ(l->placeText().text(), before);
    world.frames(1);
    EXPECT_EQ(l->placeText().text(), std::to_string(l->placeOf(car()) + 1) + "/4");
}

TEST_F(DrivenRace, TheFinishReportsOnceTwoSecondsLaterByThePlaceAsLastSorted) {
    struct Case {
        const char* what;
        int index;
        const char* result;
    } cases[] = {{"first as last sorted, though a car crossed since", 0, kWin}, {"second", 1, kLose}};
    for (const auto& c : cases) {
        GameWorld w;
        auto& race = *w.load<Level22>(22);
        carPlayerTop& player = race.car1();
        crossTheLineAt(race, player, {&race.car(2), &race.car(3), &race.car(4)}, c.index);
        EXPECT_TRUE(player.THIS_FINISH);
        EXPECT_EQ(player.levelPlace, c.index) << c.what;
        w.seconds(1.9);
        EXPECT_TRUE(player.engine().loop().started());
        EXPECT_EQ(w.journal.count(kWin) + w.journal.count(kLose), 0) << "the result waits 2 s";
        w.seconds(0.2);
        EXPECT_EQ(w.journal.count(c.result), 1) << c.what;
        EXPECT_EQ(w.journal.count(kWin) + w.journal.count(kLose), 1) << c.what;
        EXPECT_FALSE(player.engine().loop().started()) << "both loops stop with the result";
        EXPECT_FALSE(race.zanosSoundChannel.started());
        w.seconds(30);
        EXPECT_EQ(w.journal.count(kWin) + w.journal.count(kLose), 1)
            << "the computer's finishes report nothing";
    }
}

TEST_F(DrivenRace, AfterTheFinishTheCarCoastsAndTheSkidOnlyFadesOut) {
    go();
    key(kUp, true);
    world.frames(20);
    const double last = car().drive.speed;
    car().THIS_FINISH = true;
    world.frames(5);
    EXPECT_EQ(car().drive.speed, last) << "no more model steps: the speed keeps its value";
    EXPECT_FALSE(car().drive.UP_CONTROL);
    EXPECT_NEAR(car().drive.OptPos.x, car().body().position().x, kEps);
    // Travelling sideways at speed, the skid would be heard, but without the throttle it never fades in.
    car().body().setLinearVelocity({0, 8});
    world.frames(3);
    EXPECT_FALSE(l->skid.ZANOS_S);
    EXPECT_DOUBLE_EQ(l->zanosSoundChannel.target(), 0);
}

TEST_F(DrivenRace, DriftingUnderThrottleSoundsTheSkidOnce) {
    go();
    key(kUp, true);
    world.frames(20);
    ASSERT_GT(car().drive.speed, 4);
    // A shove across the heading: the car travels far off the way it faces.
    car().body().setLinearVelocity({0, 12});
    world.frames(2);
    EXPECT_TRUE(l->skid.ZANOS_S);
    EXPECT_DOUBLE_EQ(l->zanosSoundChannel.target(), 0.4);
    key(kUp, false);
    world.frames(40);
    EXPECT_FALSE(l->skid.ZANOS_S) << "slow again, the skid fades";
    EXPECT_DOUBLE_EQ(l->zanosSoundChannel.target(), 0);
}

namespace {
// Drives the player's car on the keys round the track, gas held, steering at the markers in the order the
// lap passes them; notes each key change by the frame after the start.
struct Pilot {
    std::vector<const rt::DisplayNode*> route;
    size_t next = 0;
    bool left = false, right = false;
    std::vector<std::string> changes;
    static constexpr double kNear = 110; // px: on to the next marker

    explicit Pilot(const Level22& l) {
        route.push_back(&l.checkpoint(11));
        for (int n = 1; n <= RaceTrack::kWaypoints; ++n) {
            route.push_back(&l.waypoint(n));
            route.push_back(&l.checkpoint(n));
        }
        route.push_back(&l.checkpoint(11));
    }
    void set(GameWorld& w, bool& held, bool want, Key k, int frame) {
        if (held == want) return;
        held = want;
        w.stage().queueKey(want, k.code, k.name);
        changes.push_back(std::to_string(frame) + (want ? " down " : " up ") + k.name);
    }
    void frame(GameWorld& w, Level22& l, int f) {
        carPlayerTop& car = l.car1();
        const rt::Point at = car.body().positionPx();
        rt::Point to = l.nodeToWorld(*route[next]).apply({0, 0});
        if (std::hypot(to.x - at.x, to.y - at.y) < kNear && next + 1 < route.size()) {
            ++next;
            to = l.nodeToWorld(*route[next]).apply({0, 0});
        }
        const double off = carJaguarTop::AngleRadian(
            std::atan2(to.y - at.y, to.x - at.x), std::remainder(car.drive.OptAngle, 2 * std::numbers::pi));
        set(w, left, off < -0.06, kLeft, f);
        set(w, right, off > 0.06, kRight, f);
    }
};

struct LapDriven : DrivenRace {
    // Drives the lap from where the car stands; the frames it took, or -1 with no result.
    int driveTheLap() {
        Pilot pilot(*l);
        int f = 0;
        for (; f < 2000 && results() == 0; ++f) {
            pilot.frame(world, *l, f);
            world.frames(1);
        }
        std::string keys;
        for (const auto& c : pilot.changes)
            keys += c + "\n";
        EXPECT_EQ(results(), 1) << "no result in " << f << " frames, at route point " << pilot.next << "\n"
                                << keys;
        return results() == 1 ? f : -1;
    }
};
} // namespace

TEST_F(LapDriven, ALapDrivenOnTheKeysFinishesTheRaceWithOneResult) {
    // Gas held through the countdown, as a player would.
    key(kUp, true);
    world.frames(100);
    ASSERT_TRUE(l->light_allow);
    const int f = driveTheLap();
    EXPECT_EQ(car().currPPtotal, 12) << "a lap";
    EXPECT_GT(f, 0);
    EXPECT_LT(f, 1000) << "about as long as the computer's cars take";
    world.seconds(30);
    EXPECT_EQ(results(), 1);
}

TEST_F(LapDriven, ThePlayersCarIsNeverSettledByAClockItRacesOnUntilItFinishes) {
    world.frames(101);
    ASSERT_TRUE(l->light_allow);
    // Parked, or pinned on a wall, for two minutes: every computer car is home long before.
    world.seconds(120);
    EXPECT_EQ(results(), 0);
    EXPECT_FALSE(car().THIS_FINISH);
    EXPECT_TRUE(l->car(2).THIS_FINISH && l->car(3).THIS_FINISH && l->car(4).THIS_FINISH);
    key(kUp, true);
    ASSERT_GT(driveTheLap(), 0);
    EXPECT_EQ(car().currPPtotal, 12) << "over the line";
    EXPECT_EQ(world.journal.count(kLose), 1);
}
