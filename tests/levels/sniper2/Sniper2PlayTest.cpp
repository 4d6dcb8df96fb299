// Each mission of the second group won once by the built game from the command line: its winning play
// aligns the scope by node paths (and works the phones and the rotary dial by hand), the log and the
// saved progress show the win. Every other outcome and window is tested in process.
#include "support/WinningPlays.h"

using namespace hosttest;

TEST(Sniper2Play, Mission6TheManWithTheCaseInTheMirror) {
    EXPECT_TRUE(playToWin(13).won());
}

TEST(Sniper2Play, Mission8TheWalkerOnceHeStands) {
    const MissionRun o = playToWin(15);
    EXPECT_TRUE(o.has("sound headExplos")) << o.log;
    EXPECT_TRUE(o.won()) << o.log;
}

TEST(Sniper2Play, Mission13BikerTwoAnswersThePhone) {
    const MissionRun o = playToWin(12);
    EXPECT_TRUE(o.has("sound motoLeaves")) << o.log;
    EXPECT_TRUE(o.won()) << o.log;
}

TEST(Sniper2Play, Mission15TheSecondRiderInTheSlowStretch) {
    const MissionRun o = playToWin(11);
    EXPECT_TRUE(o.has("ach earned xgames")) << o.log;
    EXPECT_TRUE(o.won()) << o.log;
}

TEST(Sniper2Play, Mission16TheRotaryDialAndTheWalkBehindTheWindow) {
    const MissionRun o = playToWin(20);
    EXPECT_TRUE(o.has("sound phoneDialRealese")) << o.log;
    EXPECT_TRUE(o.has("sound shootWindow")) << o.log;
    EXPECT_TRUE(o.won()) << o.log;
}

TEST(Sniper2Play, Mission20TheRiderAtTheCorner) {
    const MissionRun o = playToWin(19);
    EXPECT_TRUE(o.has("ach earned mistake")) << o.log;
    EXPECT_TRUE(o.won()) << o.log;
}
