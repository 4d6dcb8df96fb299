// The game from an empty data folder, driven by a play script: the opening cutscene, the menu, a new
// game and its cutscene skipped.
#include "support/Spawn.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace hosttest;

namespace {
std::vector<std::string> marksman(std::vector<std::string> args) {
    args.insert(args.begin(), MARKSMAN_BINARY);
    return args;
}

// The frame of the first log line holding `text`, or -1.
long frameOf(const std::string& log, const std::string& text) {
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line))
        if (line.find(text) != std::string::npos) return std::stol(line);
    return -1;
}
} // namespace

TEST(FirstRun, OpeningCutsceneMenuNewGameAndSkip) {
    TempDir dir;
    std::ofstream(dir / "run.play") << "at 100 tap @skipButton\n" // first run: no skip button yet
                                       "at 960 tap @startButton\n"
                                       "at 1100 tap @skipButton\n"
                                       "at 1110 quit\n";
    auto r = run(marksman({"--headless", "--data-dir", (dir / "data").string(), "--play", "run.play", "--log",
                           "log.txt"}),
                 dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string log = readFile(dir / "log.txt");

    const long menu = frameOf(log, "screen shown StartScreen");
    EXPECT_GE(menu, 930) << "the opening plays to its end: nothing skipped it\n" << log;
    EXPECT_GE(frameOf(log, "screens sound click1"), 959) << "the tap at frame 100 found no skip button";

    const long start = frameOf(log, "event startGame");
    EXPECT_GE(start, 959 + 23) << "the new game starts after the 1 s fade";
    EXPECT_LE(start, 959 + 26);
    EXPECT_GT(frameOf(log, "event hideStartScreen"), 0);

    const long after = frameOf(log, "event startGameAfterIntro");
    EXPECT_GE(after, 1099) << "cutscene 1 ran until the skip";
    EXPECT_LE(after, 1101);
    EXPECT_GE(frameOf(log, "event showTutorTitleScreen"), after);
}
