#include "runtime/host/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

using rt::CommandLine;

namespace {

struct Run {
    CommandLine::Result result;
    std::string out, err;
};

Run parse(std::vector<std::string> args) {
    args.insert(args.begin(), "marksman");
    std::vector<const char*> argv;
    for (auto& a : args)
        argv.push_back(a.c_str());
    std::ostringstream out, err;
    Run r{CommandLine::parse(static_cast<int>(argv.size()), argv.data(), out, err), "", ""};
    r.out = out.str();
    r.err = err.str();
    return r;
}

} // namespace

TEST(CommandLine, ReadsEveryOption) {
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
    };
    for (const auto& args : cases) {
        auto r = parse(args);
        EXPECT_FALSE(r.result.options) << args[0];
        EXPECT_EQ(r.result.exitCode, 2) << args[0];
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << args[0] << ": " << r.err;
    }
}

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
    EXPECT_EQ(r.out.rfind("marksman ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find_first_of("0123456789"), std::string::npos) << r.out;
    EXPECT_TRUE(r.err.empty());
}
