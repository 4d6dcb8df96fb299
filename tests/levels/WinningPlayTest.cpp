// Every mission with a winning play, won once by the built game from the command line (`--level N`):
// its play aligns the scope by node paths, dials the phones, works the joysticks, pedals or keys and
// answers the talks; the log and the saved progress show the win its story table row gives. Beside the
// win a run shows what only that mission does. Failures and frame windows are tested in process.
#include "support/WinningPlays.h"

#include <map>
#include <string>
#include <vector>

using namespace hosttest;

namespace {

// A log text the run must hold: at least once when `times` is negative, else exactly that often.
struct Logged {
    std::string text;
    int times = -1;
    const char* why = "";
};

struct Run {
    const char* name; // the test's name after the class: what the winning play does
    std::vector<Logged> logged;
};

const std::map<int, Run> kRuns = {
    {1,
     {"SmokerShotOnceHeSmokes",
      {{"level loaded Level1\n", -1, "a fresh game on the level, no title wait"},
       {"StartScreen", 0},
       {"ach earned lev1"}}}},
    {2, {"BranchCutOverHisHead", {{"sound branch"}}}},
    {3, {"OneBulletThroughBothHeads", {}}},
    {4, {"TheCodeDialledAsTheRedCarPassesTheManhole", {{"sound sewerExplos"}}}},
    {5, {"JumperAimedOffForWindAndDrop", {}}},
    {6, {"PainterWithTheBrush", {}}},
    {7,
     {"TheTruckStretchesTheManAndTearsHimOnceHeHasTold",
      {{"sound carGas"}, {"sound carBodyExpl", -1, "torn"}}}},
    {8, {"BothJoysticksAtOnceDropTheCarIntoTheRiver", {{"sound magnetCarContact"}, {"sound splashWater"}}}},
    {9,
     {"BirchesTearTheManOnceHeHasTold",
      {{"level loaded Level9\n"},
       {"sound birchBend\n", 2, "both stages"},
       {"sound carBodyExpl"},
       {"ach earned interrog"}}}},
    {10,
     {"TheSawHalvesTheManOnceHeHasTold",
      {{"sound sawCutFast\n", 4, "four logs, and he never died early"}, {"sound bodyHalfFall"}}}},
    {11, {"TheSecondRiderInTheSlowStretch", {{"ach earned xgames"}}}},
    {12, {"BikerTwoAnswersThePhone", {{"sound motoLeaves"}}}},
    {13, {"TheManWithTheCaseInTheMirror", {}}},
    {14, {"ThePlankShotAsTheCarComes", {{"sound carDeloreanCrash"}}}},
    {15, {"TheWalkerOnceHeStands", {{"sound headExplos"}}}},
    {16, {"TheBillboardLegCut", {{"sound shotBillboard"}, {"sound carTestarossaCrash"}}}},
    {17, {"TheGateShotFreesTheCar", {{"sound shootMetall"}, {"sound carHit"}}}},
    {18,
     {"TheCarDragsTheManToDeathAfterHeHasTold", {{"sound bodyHitTD"}, {"sound ropeCut\n", 1, "one break"}}}},
    {19, {"TheRiderAtTheCorner", {{"ach earned mistake"}}}},
    {20, {"TheRotaryDialAndTheWalkBehindTheWindow", {{"sound phoneDialRealese"}, {"sound shootWindow"}}}},
    {30,
     {"TheKillerBehindHisHostage", {{"level loaded Level30\n", -1, "no title wait from the command line"}}}},
    {31, {"TheHookShotThirtyPixelsOffTheCrosshair", {{"sound shootMetall"}}}},
    {32, {"TheRivalAimedOffForTheLongRange", {}}},
    {33, {"TheRifleBeforeTheCountdownEnds", {{"sound shootMetall"}}}},
    {34, {"TheContainerOnTheEscapingCar", {{"sound carTestarossaCrash"}, {"ach earned cop3"}}}},
};

std::string tail(const std::string& log) {
    return log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
}

class MissionPlay : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(MissionPlay, WinsTheMissionFromTheCommandLine) {
    const int level = GetParam();
    const MissionRun o = playToWin(level);
    EXPECT_TRUE(o.won()) << tail(o.log);
    const auto run = kRuns.find(level);
    ASSERT_NE(run, kRuns.end()) << "no run for Level" << level << " in the table above";
    for (const Logged& l : run->second.logged) {
        if (l.times < 0)
            EXPECT_TRUE(o.has(l.text)) << l.text << " " << l.why << "\n" << o.log.substr(0, 2000);
        else
            EXPECT_EQ(o.count(l.text), l.times) << l.text << " " << l.why << "\n" << o.log.substr(0, 2000);
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionPlay, ::testing::ValuesIn(winningLevels()),
                         [](const ::testing::TestParamInfo<int>& p) {
                             const auto run = kRuns.find(p.param);
                             return "Level" + std::to_string(p.param) + "_" +
                                    (run == kRuns.end() ? "Unnamed" : run->second.name);
                         });
