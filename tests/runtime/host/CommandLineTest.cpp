/*
 * Hands argument lists to CommandLine::parse and checks what it returns and prints. The local
 * parse helper supplies the program name, captures both output streams and returns them with the
 * result in a Run. A result holds either options or none, and in the second case the exit code
 * tells why: 0 after help or version text, 2 after bad input. Options must therefore be known to
 * be present before they are read.
 */
#include "runtime/host/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

using rt::CommandLine;

namespace {

struct Run {
    CommandLine::Result result;
    std::string out, err;
};

// Takes the list by value, so adding the program name leaves the caller's list alone.
Run parse(std::vector<std::string> args) {
    // Has to come before the pointers are gathered: inserting moves the strings, and pointers
    // taken earlier would dangle.
    args.insert(args.begin(), "marksman");
    std::vector<const char*> argv;
    for (auto& a : args)
        argv.push_back(a.c_str());
    std::ostringstream out, err;
    // The texts start out empty and are copied from the streams after the call, because parse
    // fills the streams while it runs.
    Run r{CommandLine::parse(static_cast<int>(argv.size()), argv.data(), out, err), "", ""};
    r.out = out.str();
    r.err = err.str();
    return r;
}

} // namespace

TEST(CommandLine, ReadsEveryOption) {
    // All options go into one command line, so none may swallow the next one's value. The device
    // name is a single argument despite its spaces, --art-sheet takes two values, and --shot may
    // be repeated.
    auto r = parse({"--headless",
                    "--frames",
                    "48",
                    "--data-dir",
                    "/tmp/d",
                    "--seed",
                    "77",
                    "--screen",
                    "1136x640",
                    "--dpi",
                    "326",
                    "--device",
                    "iPhone OS 6.1 iPhone5,1",
                    "--shot",
                    "24:a.png",
                    "--shot",
                    "48:b.PNG",
                    "--monkey",
                    "300",
                    "--level",
                    "7",
                    "--log",
                    "/tmp/l.txt",
                    "--symbol",
                    "StdButton",
                    "--fps",
                    "48",
                    "--art-sheet",
                    "Aim",
                    "aim.png"});
    // An assertion that stops the test, because the next line dereferences the options; the error
    // text shows why parsing failed.
    ASSERT_TRUE(r.result.options) << r.err;
    const auto& o = *r.result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 48u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.seed, 77u);
    EXPECT_EQ(o.screenWidth, 1136);
    EXPECT_EQ(o.screenHeight, 640);
    EXPECT_EQ(o.dpi, 326);
    EXPECT_EQ(o.device, "iPhone OS 6.1 iPhone5,1");
    // Shots keep the order they were given in, and the ending .PNG is accepted in capitals too.
    ASSERT_EQ(o.shots.size(), 2u);
    EXPECT_EQ(o.shots[0].frame, 24u);
    EXPECT_EQ(o.shots[0].file, "a.png");
    EXPECT_EQ(o.shots[1].frame, 48u);
    EXPECT_EQ(o.shots[1].file, "b.PNG");
    EXPECT_EQ(o.monkeyFrames, 300u);
    EXPECT_EQ(o.level, 7);
    EXPECT_EQ(o.logFile, "/tmp/l.txt");
    EXPECT_EQ(o.symbol, "StdButton");
    EXPECT_EQ(o.fps, 48);
    EXPECT_EQ(o.artSheetSymbol, "Aim");
    EXPECT_EQ(o.artSheetFile, "aim.png");
}

// A value that was not given reads as false, so the host can tell it from a chosen one. Level 0
// can serve the same purpose because "--level 0" is refused as input. The seed is the exception:
// it starts at 1.
TEST(CommandLine, DefaultsLeaveTheHostToDecide) {
    auto r = parse({});
    ASSERT_TRUE(r.result.options);
    const auto& o = *r.result.options;
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.screenWidth);
    EXPECT_FALSE(o.dpi);
    EXPECT_FALSE(o.artSheet());
    EXPECT_EQ(o.seed, 1u);
    EXPECT_EQ(o.level, 0);
}

TEST(CommandLine, BadInputPrintsUsageAndExitsWithTwo) {
    // Each entry is a command line of its own with one thing wrong, so that one bad value cannot
    // hide behind another. Some have too few values: "--art-sheet" with only a symbol lacks its
    // file. The first element is read without a check below, so no entry may be empty.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "ten"},
        {"--screen", "960"},
        {"--screen", "0x640"},
        {"--screen", "960x640x2"},
        {"--dpi", "-5"},
        {"--dpi", "inf"},
        {"--fps", "0"},
        {"--shot", "out.png"},
        {"--shot", "0:out.png"},
        {"--shot", "24:out.bmp"},
        {"--level", "0"},
        {"--seed", "-1"},
        {"--frames", "-1"},
        {"--monkey", "-5"},
        {"--art-sheet", "Aim"},
        {"--art-sheet", "Aim", "aim.jpg"},
        {"--write-icon", "GameIcon"},
        {"--write-icon", "GameIcon", "icon.svg"},
        {"--play", "/nonexistent/script.play"},
        {"--art", "/nonexistent/art"},
        {"stray"},
        // Numbers are decimal digits only.
        {"--level", "0x1C"},
        {"--frames", "0x10"},
        {"--monkey", "0b101"},
        {"--level", "1e1"},
        {"--seed", "+5"},
        {"--level", " 7"},
        {"--shot", "0x18:out.png"},
        {"--fps", "2.4e1"},
        {"--dpi", "0x100"},
        {"--dpi", "160."},
        // An empty value is no value; an empty data folder would mean the player's own saves.
        {"--data-dir", ""},
        {"--frames", ""},
        {"--seed", ""},
        {"--level", ""},
        {"--log", ""},
        {"--symbol", ""},
        {"--device", ""},
        {"--play", ""},
        {"--art", ""},
        {"--screen", ""},
        {"--fps", ""},
    };
    for (const auto& args : cases) {
        auto r = parse(args);
        // Names the option and its first value in failure messages, as one loop covers all the
        // cases.
        const std::string shown = args[0] + (args.size() > 1 ? " '" + args[1] + "'" : "");
        EXPECT_FALSE(r.result.options) << shown;
        EXPECT_EQ(r.result.exitCode, 2) << shown;
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << shown << ": " << r.err;
    }
}

// A leading zero makes no octal number: every number reads as the decimal digits it is written with.
TEST(CommandLine, LeadingZerosAreDecimal) {
    // Read as octal, 010 would be 8 and 08 would not be a number at all; here they must give 10
    // and 8.
    auto r = parse(
        {"--level", "010", "--frames", "010", "--seed", "007", "--monkey", "08", "--shot", "010:a.png"});
    ASSERT_TRUE(r.result.options) << r.err;
    const auto& o = *r.result.options;
    EXPECT_EQ(o.level, 10);
    EXPECT_EQ(o.frames, 10u);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.monkeyFrames, 8u);
    ASSERT_EQ(o.shots.size(), 1u);
    EXPECT_EQ(o.shots[0].frame, 10u);
    EXPECT_EQ(parse({"--level", "08"}).result.options->level, 8);
    EXPECT_EQ(parse({"--fps", "023.5"}).result.options->fps, 23.5);
}

// No options come back although nothing went wrong, so a caller has to go by the exit code to tell
// this from bad input.
TEST(CommandLine, HelpGoesToStdoutWithStatusZero) {
    auto r = parse({"--help"});
    EXPECT_FALSE(r.result.options);
    EXPECT_EQ(r.result.exitCode, 0);
    EXPECT_NE(r.out.find("--headless"), std::string::npos);
    EXPECT_NE(r.out.find("--play"), std::string::npos);
    EXPECT_TRUE(r.err.empty());
}

TEST(CommandLine, VersionGoesToStdoutWithStatusZero) {
    auto r = parse({"--version"});
    EXPECT_FALSE(r.result.options);
    EXPECT_EQ(r.result.exitCode, 0);
    // A match at position 0 means that the text begins with the program name. The next check wants
    // just some digit, so a new version number does not break the test.
    EXPECT_EQ(r.out.rfind("marksman ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find_first_of("0123456789"), std::string::npos) << r.out;
    EXPECT_TRUE(r.err.empty());
}
