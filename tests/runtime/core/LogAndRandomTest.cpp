// The trace sink and the one random source.
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace rt;

namespace {

TEST(LogTest, LinesCarryTheFrameNumberAndWarnOnceWarnsOnce) {
    std::vector<std::string> lines;
    // The sink is handed each line fully formatted, so the test compares it with the text of the
    // file exactly.
    Log::setSink([&](const std::string& l) { lines.push_back(l); });
    uint64_t frame = 42;
    Log::setFrameSource([&] { return frame; });
    std::string path = ::testing::TempDir() + "log_test.txt";
    Log::openFile(path);
    Log::line("screen", "shown StartScreen");
    Log::warnOnce("k", "first");
    Log::warnOnce("k", "again");
    Log::close();
    // Both callbacks capture locals of this test by reference, so they are cleared before `frame`
    // and `lines` go out of scope.
    Log::setFrameSource(nullptr);
    Log::setSink(nullptr);
    // The key alone decides: "again" is dropped although its text is new, because "k" has already
    // warned.
    EXPECT_EQ(lines, (std::vector<std::string>{"42 screen shown StartScreen", "42 warn first"}));
    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "42 screen shown StartScreen");
    std::remove(path.c_str());
    EXPECT_THROW(Log::openFile("/nonexistent-dir/x.log"), std::runtime_error);
}

TEST(LogTest, ALogFileThatCannotBeWrittenSaysSoOnceOnStderr) {
    Log::setQuietStderr(true); // only warnings are quiet; the log's own failure is always said
    ::testing::internal::CaptureStderr();
    Log::openFile("/dev/full");
    // Opening /dev/full succeeds; the failure shows once a line is written.
    EXPECT_FALSE(Log::fileFailed());
    Log::line("host", "headless seed 1");
    Log::line("main", "started");
    EXPECT_TRUE(Log::fileFailed());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("the log file /dev/full cannot be written (No space left on device)"),
              std::string::npos)
        << err;
    // The first and the last match at the same position mean one message, although two lines were
    // written.
    EXPECT_EQ(err.find("cannot be written"), err.rfind("cannot be written")) << err;

    // A new log starts afresh.
    std::string path = ::testing::TempDir() + "log_test_again.txt";
    Log::openFile(path);
    // Reopening clears the failure left by /dev/full.
    EXPECT_FALSE(Log::fileFailed());
    Log::line("main", "started");
    Log::close();
    EXPECT_FALSE(Log::fileFailed());
    std::remove(path.c_str());
    Log::setQuietStderr(false);
}

TEST(RandomTest, SeededSequencesRepeatAndStayInRange) {
    Random::seed(7);
    std::vector<double> a;
    for (int i = 0; i < 100; ++i)
        a.push_back(Random::uniform());
    Random::seed(7);
    for (int i = 0; i < 100; ++i) {
        double v = Random::uniform();
        // Exact equality is right here, as reseeding replays the same bits.
        EXPECT_EQ(v, a[i]);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 1);
    }
    for (int i = 0; i < 1000; ++i) {
        int k = Random::integer(3, 6);
        // The upper bound is exclusive, so 3, 4 and 5 are the possible results.
        EXPECT_TRUE(k >= 3 && k < 6) << k;
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::integer(5, 5), 5);
    // The first value for the default seed is fixed by mt19937_64 itself, on every standard library.
    Random::seed(1);
    // The shift keeps the top 53 of 64 bits, as many as a double holds exactly, and 2^-53 scales
    // them. The largest result is 1 - 2^-53, so 1 is out of reach.
    EXPECT_DOUBLE_EQ(Random::uniform(), double(std::mt19937_64(1)() >> 11) * 0x1.0p-53);
}

} // namespace
