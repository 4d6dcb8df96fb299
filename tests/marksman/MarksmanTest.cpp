// Runs the built marksman binary the way a player, a developer or CI would.
#include "support/Spawn.h"

#include <gtest/gtest.h>

using namespace hosttest;

namespace {

const std::string kBinary = MARKSMAN_BINARY;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool isPng(const fs::path& p) {
    return readFile(p).rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

// Width and height from the PNG header.
std::pair<int, int> pngSize(const fs::path& p) {
    std::string s = readFile(p);
    if (s.size() < 24) return {0, 0};
    auto be = [&](size_t i) {
        return (static_cast<unsigned char>(s[i]) << 24) | (static_cast<unsigned char>(s[i + 1]) << 16) |
               (static_cast<unsigned char>(s[i + 2]) << 8) | static_cast<unsigned char>(s[i + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

void write(const fs::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

// Every run keeps its saved games in its own folder, never in the user's.
std::vector<std::string> marksman(std::vector<std::string> args) {
    args.insert(args.begin(), {kBinary, "--data-dir", "data"});
    return args;
}

} // namespace

TEST(Marksman, HeadlessRunWritesTheRequestedFrameAsPng) {
    struct Case {
        std::vector<std::string> extra;
        std::pair<int, int> size;
    };
    const Case cases[] = {{{}, {960, 640}}, {{"--screen", "1136x640"}, {1136, 640}}};
    for (const auto& c : cases) {
        TempDir dir;
        auto args = marksman({"--headless", "--frames", "48", "--shot", "24:out.png", "--log", "log.txt"});
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        auto r = run(args, dir.path());
        EXPECT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(isPng(dir / "out.png")) << r.err;
        EXPECT_EQ(pngSize(dir / "out.png"), c.size);
        EXPECT_TRUE(contains(readFile(dir / "log.txt"), "24 shot out.png")) << readFile(dir / "log.txt");
    }
}

TEST(Marksman, BadCommandLinesAndScriptsExitWithTwoBeforeRunning) {
    TempDir dir;
    write(dir / "bad.play", "at 1 tap 10 10\nat 2 tap ten 10\n");
    auto unknown = run(marksman({"--headless", "--frobnicate"}), dir.path());
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(contains(unknown.err, "--frobnicate")) << unknown.err;
    EXPECT_TRUE(contains(unknown.err, "Usage:")) << unknown.err;

    auto badValue = run(marksman({"--headless", "--screen", "wide"}), dir.path());
    EXPECT_EQ(badValue.status, 2);
    EXPECT_TRUE(contains(badValue.err, "Usage:")) << badValue.err;

    auto script = run(marksman({"--headless", "--play", "bad.play", "--log", "log.txt", "--shot", "1:x.png"}),
                      dir.path());
    EXPECT_EQ(script.status, 2);
    EXPECT_TRUE(contains(script.err, "play script bad.play:2:")) << script.err;
    EXPECT_TRUE(contains(script.err, "'ten' is not a coordinate")) << script.err;
    // Nothing ran.
    EXPECT_FALSE(fs::exists(dir / "log.txt"));
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

TEST(Marksman, BrokenArtStopsStartUpWithOneNamingFileAndSymbol) {
    TempDir dir;
    fs::create_directory(dir / "art");
    write(dir / "art" / "broken.json",
          R"({"symbols": {"BrokenDoor": {"layers": [{"items": [{"use": "NoSuchHinge"}]}]}}})");
    for (bool headless : {true, false}) {
        auto args = marksman({"--art", "art", "--log", "log.txt"});
        if (headless) args.push_back("--headless");
        // No display at all for the window run: the art must fail first, before any window is tried.
        auto r = run(args, dir.path(), {{"SDL_VIDEODRIVER=none-such"}, {"DISPLAY"}});
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_TRUE(contains(r.err, "broken.json")) << r.err;
        EXPECT_TRUE(contains(r.err, "BrokenDoor")) << r.err;
        EXPECT_TRUE(contains(r.err, "NoSuchHinge")) << r.err;
    }

    auto unknownSymbol = run(marksman({"--headless", "--symbol", "NoSuchSymbol"}), dir.path());
    EXPECT_EQ(unknownSymbol.status, 1);
    EXPECT_TRUE(contains(unknownSymbol.err, "NoSuchSymbol")) << unknownSymbol.err;
}

TEST(Marksman, ScriptTapsOnANodeReachTheNodeAndAreLogged) {
    TempDir dir;
    write(dir / "tap.play", "# the button is shown at the origin\n"
                            "at 2 tap @StdButton\n"
                            "at 4 tap 400 300\n"
                            "at 6 shot after.png\n");
    auto r = run(marksman({"--headless", "--symbol", "StdButton", "--play", "tap.play", "--log", "log.txt"}),
                 dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    std::string log = readFile(dir / "log.txt");
    EXPECT_TRUE(contains(log, "input tap @StdButton 0 0")) << log;
    EXPECT_TRUE(contains(log, "click StdButton")) << log;
    EXPECT_TRUE(contains(log, "input tap 400 300")) << log;
    EXPECT_TRUE(contains(log, "shot after.png")) << log;
    EXPECT_TRUE(isPng(dir / "after.png"));
    // The tap on empty stage clicks nothing.
    size_t clicks = 0;
    for (size_t at = log.find(" click "); at != std::string::npos; at = log.find(" click ", at + 1))
        ++clicks;
    EXPECT_EQ(clicks, 1u) << log;
}

TEST(Marksman, ScriptNodeThatIsNotThereExitsWithThree) {
    TempDir dir;
    write(dir / "ghost.play", "at 1 tap @ghost\nat 3 tap @StdButton\n");
    auto r =
        run(marksman({"--headless", "--symbol", "StdButton", "--play", "ghost.play", "--log", "log.txt"}),
            dir.path());
    EXPECT_EQ(r.status, 3);
    std::string log = readFile(dir / "log.txt");
    EXPECT_TRUE(contains(log, "ghost.play:1: tap @ghost names no node")) << log;
    EXPECT_TRUE(contains(log, "click StdButton")) << log; // the rest still ran
}

TEST(Marksman, MonkeyRunsRepeatForTheSameSeed) {
    TempDir a, b, c;
    auto args = [](const std::string& seed) {
        return marksman({"--headless", "--symbol", "StdButton", "--monkey", "240", "--seed", seed, "--log",
                         "log.txt", "--shot", "120:mid.png", "--shot", "241:end.png"});
    };
    auto ra = run(args("9"), a.path());
    auto rb = run(args("9"), b.path());
    auto rc = run(args("10"), c.path());
    ASSERT_EQ(ra.status, 0) << ra.err;
    ASSERT_EQ(rb.status, 0) << rb.err;
    ASSERT_EQ(rc.status, 0) << rc.err;
    std::string logA = readFile(a / "log.txt");
    EXPECT_TRUE(contains(logA, "monkey press")) << logA;
    EXPECT_EQ(logA, readFile(b / "log.txt"));
    EXPECT_NE(logA, readFile(c / "log.txt"));
    for (const char* png : {"mid.png", "end.png"}) {
        ASSERT_TRUE(isPng(a / png)) << png;
        EXPECT_EQ(readFile(a / png), readFile(b / png)) << png;
    }
}

TEST(Marksman, ArtSheetToolWritesOnePng) {
    TempDir dir;
    auto r = run(marksman({"--art-sheet", "StdButton", "sheet.png"}), dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(isPng(dir / "sheet.png"));
    auto unknown = run(marksman({"--art-sheet", "NoSuchSymbol", "none.png"}), dir.path());
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(contains(unknown.err, "NoSuchSymbol")) << unknown.err;
    EXPECT_FALSE(fs::exists(dir / "none.png"));
}
