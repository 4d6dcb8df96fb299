// Runs the built marksman binary the way a player, a developer or CI would.
#include "runtime/store/LocalStore.h"
#include "support/Spawn.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sys/stat.h>

using namespace hosttest;

namespace {

// Each test spawns the built binary as its own process in a temporary folder and judges it from
// outside, by exit status, standard error, the log and the files left behind. Arguments go through
// marksman(), and relative names such as log.txt resolve in the folder the process runs in. The
// tests hold the exit statuses apart: 0 for a normal end, 1 for art or a symbol that cannot be
// used, 2 for a bad command line or script, 3 for a script node that is not found, 4 for an output
// that could not be made.
const std::string kBinary = MARKSMAN_BINARY;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Searching backwards from position 0 can match only at the very start, so this is a prefix test
// on the eight signature bytes. A picture cut short after them would still pass.
bool isPng(const fs::path& p) {
    return readFile(p).rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

// Width and height from the PNG header.
std::pair<int, int> pngSize(const fs::path& p) {
    std::string s = readFile(p);
    // The header needs 24 bytes: 8 of signature, 4 of chunk length, 4 of chunk type, then width
    // and height at 16 and 20. A shorter file gives 0 x 0, which equals no expected size.
    if (s.size() < 24) return {0, 0};
    // PNG numbers are big-endian. The bytes 00 00 03 C0 give 3 * 256 + 192 = 960. Without the
    // unsigned cast, C0 could be a negative char and its sign bits would swamp the rest.
    auto be = [&](size_t i) {
        return (static_cast<unsigned char>(s[i]) << 24) | (static_cast<unsigned char>(s[i + 1]) << 16) |
               (static_cast<unsigned char>(s[i + 2]) << 8) | static_cast<unsigned char>(s[i + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

void write(const fs::path& p, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // process is started to read it. The parent folder must exist already, since a failed open
    // goes unreported here.
    std::ofstream(p) << text;
}

// Every run keeps its saved games in its own folder, never in the user's.
std::vector<std::string> marksman(std::vector<std::string> args) {
    // The program has to come first, so these go in front of the test's own arguments. The
    // relative data folder lands inside the temporary folder of the run.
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
        // Frame 24 lies well inside the 48 frames, so the shot is taken before the run ends.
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

    // The log and the shot are asked for only so that their absence below can show that the script
    // was refused before the first frame.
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
    // The JSON itself is well formed. What fails is the reference to a symbol that the folder does
    // not define, so the error can name the file, the symbol and the missing part.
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

    // This run uses the default catalogue, which is sound, so only the symbol asked for is at
    // fault. That ends with 1, while a level that does not exist ends with 2.
    auto unknownSymbol = run(marksman({"--headless", "--symbol", "NoSuchSymbol"}), dir.path());
    EXPECT_EQ(unknownSymbol.status, 1);
    EXPECT_TRUE(contains(unknownSymbol.err, "NoSuchSymbol")) << unknownSymbol.err;
}

TEST(Marksman, ScriptTapsOnANodeReachTheNodeAndAreLogged) {
    TempDir dir;
    // Both taps come before frame 6, so the picture and the tree show the stage after them.
    write(dir / "tap.play", "# the button is shown at the origin\n"
                            "at 2 tap @StdButton\n"
                            "at 4 tap 400 300\n"
                            "at 6 shot after.png\n"
                            "at 6 tree\n");
    auto r = run(marksman({"--headless", "--symbol", "StdButton", "--play", "tap.play", "--log", "log.txt"}),
                 dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    std::string log = readFile(dir / "log.txt");
    EXPECT_TRUE(contains(log, "input tap @StdButton 0 0")) << log;
    EXPECT_TRUE(contains(log, "click StdButton")) << log;
    EXPECT_TRUE(contains(log, "input tap 400 300")) << log;
    EXPECT_TRUE(contains(log, "shot after.png")) << log;
    EXPECT_TRUE(contains(log, "6 tree stage: ")) << log;
    EXPECT_TRUE(contains(log, "6 tree   StdButton Clip symbol StdButton visible ")) << log;
    EXPECT_TRUE(isPng(dir / "after.png"));
    // The tap on empty stage clicks nothing.
    size_t clicks = 0;
    // The spaces on both sides keep the count to whole words in the log, and starting again at one
    // past the last match makes the loop move on.
    for (size_t at = log.find(" click "); at != std::string::npos; at = log.find(" click ", at + 1))
        ++clicks;
    EXPECT_EQ(clicks, 1u) << log;
}

TEST(Marksman, ScriptNodeThatIsNotThereExitsWithThree) {
    TempDir dir;
    // The three taps are an unknown name, a name one letter short, and the real one. The near miss
    // earns a hint but is not redirected to the button.
    write(dir / "ghost.play", "at 1 tap @ghost\nat 2 tap @StdButon\nat 3 tap @StdButton\n");
    auto r =
        run(marksman({"--headless", "--symbol", "StdButton", "--play", "ghost.play", "--log", "log.txt"}),
            dir.path());
    // A missing node does not stop the script. The status is reported at the end, after the third
    // tap has still been played.
    EXPECT_EQ(r.status, 3);
    std::string log = readFile(dir / "log.txt");
    EXPECT_TRUE(contains(log, "ghost.play:1: tap @ghost names no node")) << log;
    EXPECT_TRUE(contains(log, "ghost.play:2: tap @StdButon names no node (nearest: @StdButton)")) << log;
    EXPECT_TRUE(contains(log, "click StdButton")) << log; // the rest still ran
}

TEST(Marksman, MonkeyRunsRepeatForTheSameSeed) {
    // Three folders keep the runs from overwriting each other's log, pictures and saved games, so
    // the second run starts as empty as the first.
    TempDir a, b, c;
    auto args = [](const std::string& seed) {
        // One picture is taken halfway and one at frame 241, just past the 240 given to the
        // monkey.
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
    // Two logs without any monkey input would also be equal, so the presses are checked first.
    EXPECT_TRUE(contains(logA, "monkey press")) << logA;
    // The logs are compared whole, so a time of day or an absolute path written to the log would
    // break this test.
    EXPECT_EQ(logA, readFile(b / "log.txt"));
    // Without the third run, a monkey that ignored its seed would pass.
    EXPECT_NE(logA, readFile(c / "log.txt"));
    for (const char* png : {"mid.png", "end.png"}) {
        ASSERT_TRUE(isPng(a / png)) << png;
        EXPECT_EQ(readFile(a / png), readFile(b / png)) << png;
    }
}

// The desktop's icon, as the build draws it from the generated art: a 256 x 256 picture.
TEST(Marksman, IconToolWritesASquarePng) {
    TempDir dir;
    auto r = run(marksman({"--write-icon", "GameIcon", "icon.png"}), dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(isPng(dir / "icon.png"));
    EXPECT_EQ(pngSize(dir / "icon.png"), std::make_pair(256, 256));
    // An unknown symbol must fail without leaving an empty or partial picture behind.
    auto missing = run(marksman({"--write-icon", "NoSuchSymbol", "none.png"}), dir.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(fs::exists(dir / "none.png"));
}

TEST(Marksman, ArtSheetToolWritesOnePng) {
    TempDir dir;
    auto r = run(marksman({"--art-sheet", "StdButton", "sheet.png"}), dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(isPng(dir / "sheet.png"));
    // The sheet tool follows the same rule as the icon tool, and its error must also name the
    // symbol.
    auto unknown = run(marksman({"--art-sheet", "NoSuchSymbol", "none.png"}), dir.path());
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(contains(unknown.err, "NoSuchSymbol")) << unknown.err;
    EXPECT_FALSE(fs::exists(dir / "none.png"));
}

TEST(Marksman, ALevelThatDoesNotExistIsABadCommandLine) {
    TempDir dir;
    auto r = run(marksman({"--headless", "--level", "77", "--log", "log.txt"}), dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.err, "--level 77: there is no level 77")) << r.err;
    EXPECT_TRUE(contains(r.err, "Usage:")) << r.err;
    EXPECT_FALSE(fs::exists(dir / "log.txt")) << "nothing ran";
    // Even the data folder is absent, so the level is refused before any store is written.
    EXPECT_FALSE(fs::exists(dir / "data"));
}

TEST(Marksman, OutputsTheRunCannotMakeAreSaidAndEndItWithFour) {
    struct Case {
        // An empty script means that the run gets no --play argument.
        std::string name, script;
        std::vector<std::string> args;
        std::string says;
    };
    // On Linux, /dev/full opens normally and fails each write as if the disk were full. In the
    // late shots the run's last frame comes first: 5 against 10 on the command line, and quit at 3
    // against 8 in the script. The two refusals name the script and its line.
    const Case cases[] = {
        {"a full disk under the log",
         "",
         {"--log", "/dev/full", "--frames", "3"},
         "the log file /dev/full cannot be written (No space left on device)"},
        {"a shot after the last frame",
         "",
         {"--frames", "5", "--shot", "10:late.png"},
         "screenshot late.png for frame 10 was not taken: the run ended after frame 5"},
        {"a script's shot after its quit",
         "at 3 quit\nat 8 shot late.png\n",
         {},
         "the play script's screenshot late.png for frame 8 was not taken: the run ended after frame 3"},
        {"a script's shot through a link",
         "at 2 shot link.png\n",
         {},
         "s.play:1: shot link.png refused: it is a symbolic link"},
        {"a script's shot out of its folder",
         "at 2 shot out/victim.png\n",
         {},
         "s.play:1: shot out/victim.png refused: it would land in"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        fs::create_directories(dir / "scripts");
        fs::create_directories(dir / "elsewhere");
        write(dir / "elsewhere" / "victim.png", "keep me");
        // A script's shots land beside the script, not in the working folder, so the links are
        // planted in scripts. One is a link to the file itself, the other a linked folder that
        // leads to the same file.
        fs::create_symlink(dir / "elsewhere" / "victim.png", dir / "scripts" / "link.png");
        fs::create_directory_symlink(dir / "elsewhere", dir / "scripts" / "out");
        auto args = marksman({"--headless", "--symbol", "StdButton"});
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (!c.script.empty()) {
            write(dir / "scripts" / "s.play", c.script);
            args.insert(args.end(), {"--play", "scripts/s.play"});
        }
        auto r = run(args, dir.path());
        EXPECT_EQ(r.status, 4) << c.name << ": " << r.err;
        EXPECT_TRUE(contains(r.err, c.says)) << c.name << ": " << r.err;
        EXPECT_EQ(readFile(dir / "elsewhere" / "victim.png"), "keep me") << c.name;
        // Replacing the link with a new picture would leave the victim's text intact, so the link
        // itself is checked too.
        EXPECT_TRUE(fs::is_symlink(dir / "scripts" / "link.png")) << c.name;
        // The late picture is looked for in both places, because a command line shot resolves in
        // the working folder and a script's shot beside the script.
        EXPECT_FALSE(fs::exists(dir / "late.png") || fs::exists(dir / "scripts" / "late.png")) << c.name;
    }
}

// The three runs share one folder. The broken recipe does not disturb the last run, because that
// one is not given --art and uses the default catalogue.
TEST(Marksman, DamagedInputsAtStartUpAreRefusedWithoutHanging) {
    TempDir dir;
    // A play script that is a pipe: a bad command line, not a run that waits for a writer.
    ASSERT_EQ(::mkfifo((dir / "pipe.play").c_str(), 0600), 0);
    auto pipe = run(marksman({"--headless", "--play", "pipe.play", "--log", "log.txt"}), dir.path());
    EXPECT_EQ(pipe.status, 2);
    EXPECT_TRUE(contains(pipe.err, "play script pipe.play: is a named pipe")) << pipe.err;
    EXPECT_FALSE(fs::exists(dir / "log.txt"));

    // A sound recipe that cannot be made stops start-up, naming its file and itself.
    fs::create_directory(dir / "art");
    // This is valid JSON with an unknown value, so the fault shows only when the recipe is
    // interpreted.
    write(dir / "art" / "noise.json", R"({"sounds": {"hum": {"wave": "wobble"}}})");
    auto recipe = run(marksman({"--headless", "--art", "art"}), dir.path());
    EXPECT_EQ(recipe.status, 1);
    EXPECT_TRUE(contains(recipe.err, R"(art/noise.json: sound "hum": unknown wave "wobble")")) << recipe.err;

    // The achievement cookie nested 100000 deep is set aside; the game starts and runs.
    fs::path cookie = rt::LocalStore::fileFor(dir / "data", "myAch", "/");
    // The earlier runs stopped at start-up, so the store's folder may not exist yet.
    fs::create_directories(cookie.parent_path());
    // The brackets are balanced, so the text is well formed and only its depth can be refused.
    // Unbounded recursion over 100000 levels could exhaust the stack.
    write(cookie,
          R"({"cookie": {"key_lev1_active": )" + std::string(100000, '[') + std::string(100000, ']') + "}}");
    // The unfinished flush of a store the run never opens is cleared at start-up all the same.
    const fs::path late = rt::LocalStore::fileFor(dir / "data", "countForDLC", "/");
    // Only the .tmp file is planted, with no finished store beside it, and its text breaks off
    // inside a key.
    write(late.string() + ".tmp", R"({"cookie": {"key_cut)");
    auto game = run(marksman({"--headless", "--frames", "3"}), dir.path());
    EXPECT_EQ(game.status, 0) << game.err;
    EXPECT_TRUE(contains(game.err, "nests values deeper than 32 levels")) << game.err;
    EXPECT_TRUE(fs::exists(cookie.string() + ".bad-1"));
    EXPECT_FALSE(fs::exists(late.string() + ".tmp"));
}

TEST(Marksman, ACatalogueWithoutASymbolTheGameBuildsStopsStartUp) {
    TempDir dir;
    // The catalogue is copied so that the edit below does not touch the one the build uses.
    fs::copy(MARKSMAN_ART_DIR, dir / "art", fs::copy_options::recursive);
    // The catalogue as the build checked it, with its index beside it: start-up opens it from the index.
    auto indexed = run(marksman({"--art", "art", "--write-art-index", "art.index"}), dir.path());
    ASSERT_EQ(indexed.status, 0) << indexed.err;
    ASSERT_TRUE(fs::exists(dir / "art.index"));
    // This run must succeed first, so that the failure after the edit can be put down to the
    // missing symbol.
    EXPECT_EQ(run(marksman({"--headless", "--art", "art", "--frames", "2"}), dir.path()).status, 0);
    // The start menu's picture taken out: found at start-up, not as a black menu once it is shown.
    auto edit = [&](const fs::path& file, const std::function<void(nlohmann::json&)>& change) {
        std::ifstream in(dir / "art" / file);
        auto doc = nlohmann::json::parse(in);
        change(doc);
        // The parsed document is held in memory, so its own source file can be overwritten here.
        // Dumping it also changes the layout, so the file's bytes differ beyond the change asked
        // for.
        write(dir / "art" / file, doc.dump());
    };
    // Only the definition goes. The art.index written above stays in place and is now out of date.
    edit("screens.json", [](nlohmann::json& d) { d["symbols"].erase("StartScreenArt"); });
    // The index no longer speaks for the files, so start-up checks the whole catalogue.
    auto r = run(marksman({"--headless", "--art", "art", "--frames", "2"}), dir.path());
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(contains(r.err, "StartScreenArt")) << r.err;
    // The build's own check stops on it the same way.
    auto build = run(marksman({"--art", "art", "--write-art-index", "art.index"}), dir.path());
    EXPECT_EQ(build.status, 1);
    // The message names the code as the user of the symbol, so the check covers what the game
    // builds by name as well as references between art files.
    EXPECT_TRUE(contains(build.err, "code builds symbol \"StartScreenArt\", which no file defines"))
        << build.err;
}
