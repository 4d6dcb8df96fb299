// Each staged accident played once by the built game from the command line, the winning way: play
// scripts align the scope by node paths, dial the phone, or work both crane joysticks with two fingers;
// the log and the saved progress show the win. The failures and the frame windows are tested in process.
#include "support/MissionPlay.h"

using namespace hosttest;

TEST(AccidentsPlay, Mission4TheGateShotFreesTheCar) {
    // The bullet drops 15.6 px at 520.
    const MissionRun o = playMission(17, aim(10, 17, "autovosWallMC", "0 -15.6") + at(20, "tap @killBut") +
                                             at(20 + 24 * 7 + 12, "quit"));
    EXPECT_TRUE(o.has("sound shootMetall")) << o.log;
    EXPECT_TRUE(o.has("sound carHit")) << o.log;
    EXPECT_TRUE(o.won(4)) << o.log;
}

TEST(AccidentsPlay, Mission5TheCodeDialledAsTheRedCarPassesTheManhole) {
    std::string s = at(350, "tap @phoneBut");
    int f = 390;
    for (const char* key : {"butStar", "but7", "but2", "but4", "butSharp", "butCall"})
        s += at(f += 2, std::string("tap @gameSprite/phoneL4/") + key);
    const MissionRun o = playMission(4, s + at(f + 24 * 6, "quit"));
    EXPECT_TRUE(o.has("sound sewerExplos")) << o.log;
    EXPECT_TRUE(o.won(5)) << o.log;
}

TEST(AccidentsPlay, Mission11TheBillboardLegCut) {
    // At 490 and wind -15 the bullet lands 22.5 px left of and 14.7 px below the crosshair.
    const MissionRun o = playMission(16, aim(10, 16, "billboardLeg", "22.5 -14.7") + at(20, "tap @killBut") +
                                             at(20 + 24 * 10, "quit"));
    EXPECT_TRUE(o.has("sound shotBillboard")) << o.log;
    EXPECT_TRUE(o.has("sound carTestarossaCrash")) << o.log;
    EXPECT_TRUE(o.won(11)) << o.log;
}

TEST(AccidentsPlay, Mission17ThePlankShotAsTheCarComes) {
    // At 1000 and wind 51 the bullet lands 76.5 px right of and 30 px below the crosshair.
    const MissionRun o = playMission(14, aim(236, 14, "plankBrokeAnimMC", "-76.5 -30") +
                                             at(243, "tap @killBut") + at(243 + 24 * 7, "quit"));
    EXPECT_TRUE(o.has("sound carDeloreanCrash")) << o.log;
    EXPECT_TRUE(o.won(17)) << o.log;
}

TEST(AccidentsPlay, Mission19BothJoysticksAtOnceDropTheCarIntoTheRiver) {
    // Finger 1 on the horizontal knob (120, 292), finger 2 on the vertical one (420, 232).
    std::string s = at(1, "press 120 292 1") + at(2, "move 170 292 1") + at(3, "press 420 232 2") +
                    at(4, "move 420 282 2");
    // The arm over the car, clear of it; the guard looks over and sees nothing moving.
    s += at(157, "release 170 292 1") + at(158, "release 420 282 2");
    // Once he has looked away: the magnet on, the car pulled up and welded, the arm swung to the river.
    s += at(268, "tap @magnetOn") + at(290, "press 120 292 1") + at(291, "move 70 292 1");
    s += at(561, "release 70 292 1") + at(640, "quit");
    const MissionRun o = playMission(8, s);
    EXPECT_TRUE(o.has("sound magnetCarContact")) << o.log;
    EXPECT_TRUE(o.has("sound splashWater")) << o.log;
    EXPECT_TRUE(o.won(19)) << o.log;
}
