// Each chapter mission played once by the built game from the command line: its winning play aligns the
// crosshair by node paths (allowing for each mission's offset) and fires; the log and the chapter save
// show the win. Every losing play and every window is tested in process.
#include "support/WinningPlays.h"

using namespace hosttest;

TEST(ChapterPlay, Mission1TheKillerBehindHisHostage) {
    const MissionRun o = playToWin(30);
    EXPECT_TRUE(o.has("level loaded Level30\n")) << "no title wait from the command line\n" << o.log;
    EXPECT_TRUE(o.won()) << o.log;
}

TEST(ChapterPlay, Mission2TheHookShotThirtyPixelsOffTheCrosshair) {
    const MissionRun o = playToWin(31);
    EXPECT_TRUE(o.has("sound shootMetall")) << o.log;
    EXPECT_TRUE(o.won()) << o.log;
}

TEST(ChapterPlay, Mission3TheRivalAimedOffForTheLongRange) {
    EXPECT_TRUE(playToWin(32).won());
}

TEST(ChapterPlay, Mission4TheRifleBeforeTheCountdownEnds) {
    const MissionRun o = playToWin(33);
    EXPECT_TRUE(o.has("sound shootMetall")) << o.log;
    EXPECT_TRUE(o.won()) << o.log;
}

TEST(ChapterPlay, Mission5TheContainerOnTheEscapingCar) {
    const MissionRun o = playToWin(34);
    EXPECT_TRUE(o.has("sound carTestarossaCrash")) << o.log;
    EXPECT_TRUE(o.has("ach earned cop3")) << o.log;
    EXPECT_TRUE(o.won()) << o.log;
}
