// Each interrogation won once by the built game from the command line: its winning play answers the talk,
// applies the pressure its waits ask for with fingers or keys, and ends the man after he has told; the log
// and the saved progress show the win. Every failure path and timing is tested in process.
#include "support/WinningPlays.h"

using namespace hosttest;

namespace {
std::string tail(const std::string& log) {
    return log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
}
} // namespace

TEST(InterrogationPlay, Mission7BirchesTearTheManOnceHeHasTold) {
    const MissionRun o = playToWin(9);
    EXPECT_TRUE(o.has("level loaded Level9\n")) << o.log.substr(0, 2000);
    EXPECT_EQ(o.count("sound birchBend\n"), 2) << "both stages";
    EXPECT_TRUE(o.has("sound carBodyExpl"));
    EXPECT_TRUE(o.has("ach earned interrog"));
    EXPECT_TRUE(o.won()) << tail(o.log);
}

TEST(InterrogationPlay, Mission10TheCarDragsTheManToDeathAfterHeHasTold) {
    const MissionRun o = playToWin(18);
    EXPECT_TRUE(o.has("sound bodyHitTD")) << o.log.substr(0, 2000);
    EXPECT_EQ(o.count("sound ropeCut\n"), 1) << "one break";
    EXPECT_TRUE(o.won()) << tail(o.log);
}

TEST(InterrogationPlay, Mission14TheTruckStretchesTheManAndTearsHimOnceHeHasTold) {
    const MissionRun o = playToWin(7);
    EXPECT_TRUE(o.has("sound carGas")) << o.log.substr(0, 2000);
    EXPECT_TRUE(o.has("sound carBodyExpl")) << "torn";
    EXPECT_TRUE(o.won()) << tail(o.log);
}

TEST(InterrogationPlay, Mission18TheSawHalvesTheManOnceHeHasTold) {
    const MissionRun o = playToWin(10);
    EXPECT_EQ(o.count("sound sawCutFast\n"), 4)
        << "four logs, and he never died early" << o.log.substr(0, 2000);
    EXPECT_TRUE(o.has("sound bodyHalfFall"));
    EXPECT_TRUE(o.won()) << tail(o.log);
}
