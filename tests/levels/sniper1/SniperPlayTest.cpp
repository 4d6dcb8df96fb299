// Each sniper mission played once by the built game from the command line: its winning play aligns the
// scope's crosshair by node paths and taps the fire button; the log and the saved progress show the win.
// The losing shots and the frame windows are tested in process.
#include "support/WinningPlays.h"

using namespace hosttest;

TEST(SniperPlay, Mission1SmokerShotOnceHeSmokes) {
    const MissionRun o = playToWin(1);
    EXPECT_TRUE(o.has("level loaded Level1\n")) << "a fresh game on the level, no title wait\n" << o.log;
    EXPECT_FALSE(o.has("StartScreen")) << o.log;
    EXPECT_TRUE(o.won()) << o.log;
    EXPECT_TRUE(o.has("ach earned lev1"));
}

TEST(SniperPlay, Mission2BranchCutOverHisHead) {
    const MissionRun o = playToWin(2);
    EXPECT_TRUE(o.has("sound branch")) << o.log;
    EXPECT_TRUE(o.won()) << o.log;
}

TEST(SniperPlay, Mission3PainterWithTheBrush) {
    EXPECT_TRUE(playToWin(6).won());
}

TEST(SniperPlay, Mission9JumperAimedOffForWindAndDrop) {
    EXPECT_TRUE(playToWin(5).won());
}

TEST(SniperPlay, Mission12OneBulletThroughBothHeads) {
    EXPECT_TRUE(playToWin(3).won());
}
