// Each sniper mission played once by the built game from the command line: a play script aligns the
// scope's crosshair by node paths and taps the fire button; the log and the saved progress show the
// win. The losing shots and the frame windows are tested in process.
#include "support/MissionPlay.h"

using namespace hosttest;

TEST(SniperPlay, Mission1SmokerShotOnceHeSmokes) {
    // The tap on frame 55 fires on his frame 56, the first that kills.
    const MissionRun o =
        playMission(1, aim(20, 1, "animMan/headArea") + at(55, "tap @killBut") + at(55 + 75, "quit"));
    EXPECT_TRUE(o.has("level loaded Level1\n")) << "a fresh game on the level, no title wait\n" << o.log;
    EXPECT_FALSE(o.has("StartScreen")) << o.log;
    EXPECT_TRUE(o.won(1)) << o.log;
    EXPECT_TRUE(o.has("ach earned lev1"));
}

TEST(SniperPlay, Mission2BranchCutOverHisHead) {
    const MissionRun o = playMission(2, aim(5, 2, "animMan/headArea", "40 -70") + at(15, "tap @killBut") +
                                            at(15 + 110, "quit"));
    EXPECT_TRUE(o.has("sound branch")) << o.log;
    EXPECT_TRUE(o.won(2)) << o.log;
}

TEST(SniperPlay, Mission3PainterWithTheBrush) {
    const MissionRun o =
        playMission(6, aim(10, 6, "animMan1/headArea") + at(20, "tap @killBut") + at(20 + 75, "quit"));
    EXPECT_TRUE(o.won(3)) << o.log;
}

TEST(SniperPlay, Mission9JumperAimedOffForWindAndDrop) {
    // The bullet lands 15 px right of and 1.5 px below the crosshair.
    const MissionRun o = playMission(5, aim(5, 5, "animMan1/headArea", "-15 -1.5") + at(15, "tap @killBut") +
                                            at(15 + 110, "quit"));
    EXPECT_TRUE(o.won(9)) << o.log;
}

TEST(SniperPlay, Mission12OneBulletThroughBothHeads) {
    // Bullets land (45, 45.78) px off the crosshair; aimed in the kiss, where the heads meet at (240, 168).
    const MissionRun o = playMission(3, aim(105, 3, "animMan1/headArea", "-41.77 -45.74") +
                                            at(120, "tap @shootBut2") + at(120 + 110, "quit"));
    EXPECT_TRUE(o.won(12)) << o.log;
}
