// Each chapter mission played once by the built game from the command line: a play script aligns the
// crosshair by node paths (allowing for each mission's offset) and fires; the log and the chapter save
// show the win. Every losing play and every window is tested in process.
#include "support/MissionPlay.h"

using namespace hosttest;

// Every chapter mission aims with the first scope, "aimL1".

TEST(ChapterPlay, Mission1TheKillerBehindHisHostage) {
    const MissionRun o =
        playMission(30, aim(10, 1, "animManL30/headArea1") + at(24, "tap @killBut") + at(24 + 80, "quit"));
    EXPECT_TRUE(o.has("level loaded Level30\n")) << "no title wait from the command line\n" << o.log;
    EXPECT_TRUE(o.wonChapter(1)) << o.log;
}

TEST(ChapterPlay, Mission2TheHookShotThirtyPixelsOffTheCrosshair) {
    const MissionRun o =
        playMission(31, aim(10, 1, "headArea2", "-30 -3") + at(24, "tap @killBut") + at(24 + 95, "quit"));
    EXPECT_TRUE(o.has("sound shootMetall")) << o.log;
    EXPECT_TRUE(o.wonChapter(2)) << o.log;
}

TEST(ChapterPlay, Mission3TheRivalAimedOffForTheLongRange) {
    const MissionRun o =
        playMission(32, aim(10, 1, "headArea1", "90 -45.3") + at(24, "tap @killBut") + at(24 + 110, "quit"));
    EXPECT_TRUE(o.wonChapter(3)) << o.log;
}

TEST(ChapterPlay, Mission4TheRifleBeforeTheCountdownEnds) {
    const MissionRun o =
        playMission(33, aim(10, 1, "rifleArea", "-45 -30") + at(24, "tap @killBut") + at(24 + 110, "quit"));
    EXPECT_TRUE(o.has("sound shootMetall")) << o.log;
    EXPECT_TRUE(o.wonChapter(4)) << o.log;
}

TEST(ChapterPlay, Mission5TheContainerOnTheEscapingCar) {
    // The car leaves at frame 240; a shot at 250 brings the container down on it.
    const MissionRun o =
        playMission(34, aim(200, 1, "headArea1", "15 -15") + at(250, "tap @killBut") + at(250 + 130, "quit"));
    EXPECT_TRUE(o.has("sound carTestarossaCrash")) << o.log;
    EXPECT_TRUE(o.has("ach earned cop3")) << o.log;
    EXPECT_TRUE(o.wonChapter(5)) << o.log;
}
