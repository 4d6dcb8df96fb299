// Each staged accident played once by the built game from the command line, the winning way: the plays
// align the scope by node paths, dial the phone, or work both crane joysticks with two fingers; the log
// and the saved progress show the win. The failures and the frame windows are tested in process.
#include "support/WinningPlays.h"

using namespace hosttest;

TEST(AccidentsPlay, Mission4TheGateShotFreesTheCar) {
    const MissionRun o = playToWin(17);
    EXPECT_TRUE(o.has("sound shootMetall")) << o.log;
    EXPECT_TRUE(o.has("sound carHit")) << o.log;
    EXPECT_TRUE(o.won()) << o.log;
}

TEST(AccidentsPlay, Mission5TheCodeDialledAsTheRedCarPassesTheManhole) {
    const MissionRun o = playToWin(4);
    EXPECT_TRUE(o.has("sound sewerExplos")) << o.log;
    EXPECT_TRUE(o.won()) << o.log;
}

TEST(AccidentsPlay, Mission11TheBillboardLegCut) {
    const MissionRun o = playToWin(16);
    EXPECT_TRUE(o.has("sound shotBillboard")) << o.log;
    EXPECT_TRUE(o.has("sound carTestarossaCrash")) << o.log;
    EXPECT_TRUE(o.won()) << o.log;
}

TEST(AccidentsPlay, Mission17ThePlankShotAsTheCarComes) {
    const MissionRun o = playToWin(14);
    EXPECT_TRUE(o.has("sound carDeloreanCrash")) << o.log;
    EXPECT_TRUE(o.won()) << o.log;
}

TEST(AccidentsPlay, Mission19BothJoysticksAtOnceDropTheCarIntoTheRiver) {
    const MissionRun o = playToWin(8);
    EXPECT_TRUE(o.has("sound magnetCarContact")) << o.log;
    EXPECT_TRUE(o.has("sound splashWater")) << o.log;
    EXPECT_TRUE(o.won()) << o.log;
}
