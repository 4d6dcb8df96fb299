// Each chapter mission played once by the built game from the command line: a play script aligns the
// crosshair by node paths (allowing for each mission's offset) and fires; the log and the chapter save
// show the win. Every losing play and every window is tested in process.
#include "support/Spawn.h"

#include "runtime/store/LocalStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

using namespace hosttest;

namespace {

struct Outcome {
    std::string log;
    std::optional<int> chapter; // "savegameDLC" _levelPassedDLC after the run
    bool has(const std::string& text) const { return log.find(text) != std::string::npos; }
    bool won(int k) const {
        return has("event levelCompleteScreen") && has("event level" + std::to_string(k) + "PassedDLC") &&
               !has("event endGame") && chapter == k;
    }
};

Outcome play(int level, const std::string& script) {
    TempDir dir;
    std::ofstream(dir / "run.play") << script;
    Process p({MARKSMAN_BINARY, "--headless", "--level", std::to_string(level), "--seed", "1", "--data-dir",
               "data", "--play", "run.play", "--log", "log.txt"},
              dir.path(), dir.path(), {{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, {}});
    const int status = p.wait(std::chrono::seconds(300));
    Outcome o;
    o.log = readFile(dir / "log.txt");
    EXPECT_EQ(status, 0) << p.err() << o.log;
    const auto doc =
        nlohmann::json::parse(readFile(rt::LocalStore::fileFor(dir / "data", "savegameDLC")), nullptr, false);
    if (doc.is_object() && doc.contains("_levelPassedDLC") && doc["_levelPassedDLC"].is_number())
        o.chapter = doc["_levelPassedDLC"].get<int>();
    return o;
}

std::string at(int frame, const std::string& command) {
    return "at " + std::to_string(frame) + " " + command + "\n";
}

// Drags the scope until its crosshair lies on the node plus an offset (the mission's impact offset
// taken back), over 8 frames from `frame`.
std::string aim(int frame, const std::string& node, const std::string& offset = "") {
    return at(frame, "align @aimL1 @gameSprite/aimL1/aimAnim @gameSprite/" + node + " 8" +
                         (offset.empty() ? "" : " " + offset));
}

} // namespace

TEST(ChapterPlay, Mission1TheKillerBehindHisHostage) {
    const Outcome o =
        play(30, aim(10, "animManL30/headArea1") + at(24, "tap @killBut") + at(24 + 80, "quit"));
    EXPECT_TRUE(o.has("level loaded Level30\n")) << "no title wait from the command line\n" << o.log;
    EXPECT_TRUE(o.won(1)) << o.log;
}

TEST(ChapterPlay, Mission2TheHookShotThirtyPixelsOffTheCrosshair) {
    const Outcome o = play(31, aim(10, "headArea2", "-30 -3") + at(24, "tap @killBut") + at(24 + 95, "quit"));
    EXPECT_TRUE(o.has("sound shootMetall")) << o.log;
    EXPECT_TRUE(o.won(2)) << o.log;
}

TEST(ChapterPlay, Mission3TheRivalAimedOffForTheLongRange) {
    const Outcome o =
        play(32, aim(10, "headArea1", "90 -45.3") + at(24, "tap @killBut") + at(24 + 110, "quit"));
    EXPECT_TRUE(o.won(3)) << o.log;
}

TEST(ChapterPlay, Mission4TheRifleBeforeTheCountdownEnds) {
    const Outcome o =
        play(33, aim(10, "rifleArea", "-45 -30") + at(24, "tap @killBut") + at(24 + 110, "quit"));
    EXPECT_TRUE(o.has("sound shootMetall")) << o.log;
    EXPECT_TRUE(o.won(4)) << o.log;
}

TEST(ChapterPlay, Mission5TheContainerOnTheEscapingCar) {
    // The car leaves at frame 240; a shot at 250 brings the container down on it.
    const Outcome o =
        play(34, aim(200, "headArea1", "15 -15") + at(250, "tap @killBut") + at(250 + 130, "quit"));
    EXPECT_TRUE(o.has("sound carTestarossaCrash")) << o.log;
    EXPECT_TRUE(o.has("ach earned cop3")) << o.log;
    EXPECT_TRUE(o.won(5)) << o.log;
}
