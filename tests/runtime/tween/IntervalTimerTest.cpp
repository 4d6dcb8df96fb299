/*
 * Checks a repeating timer that runs on the tween engine's clock instead of real time. The fixture
 * makes its own engine the current one, and frames moves that engine on in steps of one frame;
 * ticks, and the completion after a set number of them, arrive during those steps. No test
 * therefore has to wait: four seconds are simply 96 steps.
 */
#include "runtime/tween/IntervalTimer.h"
#include "runtime/display/DisplayNode.h"
#include "runtime/tween/Tweener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace rt;

namespace {
struct TimerFixture : ::testing::Test {
    TweenEngine engine;
    // Absolute time in seconds since the test began. It is kept between calls of frames, because
    // advanceTo takes a point in time and not a step.
    double t = 0;
    TimerFixture() { TweenEngine::setCurrent(&engine); }
    // The engine is a member of this fixture, so the global pointer must be cleared before it is
    // destroyed.
    ~TimerFixture() override { TweenEngine::setCurrent(nullptr); }
    void frames(int n, double fps = 24) {
        for (int i = 0; i < n; ++i) {
            t += 1.0 / fps;
            engine.advanceTo(t);
        }
    }
};
} // namespace

TEST_F(TimerFixture, TenMillisecondFaderTicksSeveralTimesPerFrameInOrder) {
    IntervalTimer fader(10);
    std::vector<int> counts;
    fader.tick.connect({}, [&] { counts.push_back(fader.currentCount()); });
    fader.start();
    EXPECT_TRUE(fader.running());
    std::vector<size_t> perFrame;
    for (int i = 0; i < 24; ++i) {
        size_t before = counts.size();
        frames(1);
        perFrame.push_back(counts.size() - before);
    }
    // A frame at 24 fps lasts about 41.7 ms and so holds four or five ticks of 10 ms. What is left
    // over carries into the next frame, which gives exactly 100 in one second.
    for (size_t n : perFrame)
        EXPECT_TRUE(n == 4 || n == 5) << n;
    EXPECT_EQ(counts.size(), 100u);
    for (size_t i = 0; i < counts.size(); ++i)
        ASSERT_EQ(counts[i], static_cast<int>(i + 1));
    fader.stop();
    EXPECT_FALSE(fader.running());
    frames(5);
    EXPECT_EQ(counts.size(), 100u);
    EXPECT_EQ(fader.currentCount(), 100) << "stop keeps the count";
}

TEST_F(TimerFixture, OneShotCompletesOnceAfterFourSeconds) {
    IntervalTimer popup(4000, 1);
    std::vector<std::string> trace;
    popup.tick.connect({}, [&] { trace.push_back("tick"); });
    // Records the state during the call: the timer must already be stopped when complete fires.
    popup.complete.connect({},
                           [&] { trace.push_back("complete running=" + std::to_string(popup.running())); });
    popup.start();
    // 95 frames are about 3.96 seconds, just short of the delay; the next frame reaches 4.
    frames(95);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(popup.running());
    frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"tick", "complete running=0"}));
    frames(200);
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_FALSE(popup.running());
}

TEST_F(TimerFixture, RepeatCountTickCompleteResetAndStartAgain) {
    IntervalTimer keypad(1000, 2);
    std::vector<std::string> trace;
    keypad.tick.connect({}, [&] { trace.push_back("tick" + std::to_string(keypad.currentCount())); });
    keypad.complete.connect({}, [&] { trace.push_back("complete"); });
    keypad.start();
    frames(24 * 3);
    EXPECT_EQ(trace, (std::vector<std::string>{"tick1", "tick2", "complete"}));
    keypad.reset();
    EXPECT_EQ(keypad.currentCount(), 0);
    keypad.start();
    // One second, which is enough for the first of the two ticks.
    frames(24);
    keypad.reset(); // mid-run: nothing more arrives
    frames(24 * 3);
    EXPECT_EQ(trace, (std::vector<std::string>{"tick1", "tick2", "complete", "tick1"}));
    keypad.start();
    keypad.start(); // a second start while running changes nothing
    frames(24 * 3);
    // The four earlier entries plus one full run of tick, tick and complete. A second start that
    // counted would have added more.
    EXPECT_EQ(trace.size(), 7u);
}

TEST_F(TimerFixture, TicksAndDelayedCallsInterleaveInTimeOrder) {
    std::vector<std::string> trace;
    IntervalTimer timer(30, 3);
    timer.tick.connect({}, [&] { trace.push_back("tick" + std::to_string(timer.currentCount())); });
    timer.start();
    Tweener::delayedCall({}, 0.05, [&] { trace.push_back("call"); });
    // The second frame runs from about 42 to 83 ms and holds both the call due at 50 and the tick
    // due at 60, so they must be sorted by due time within one frame.
    frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"tick1", "call", "tick2", "tick3"}));
}

TEST_F(TimerFixture, DestroyedTimerOrCancelledOwnerNeverTicks) {
    int ticks = 0;
    {
        IntervalTimer gone(10);
        gone.tick.connect({}, [&] { ++ticks; });
        gone.start();
    }
    auto level = std::make_shared<DisplayNode>();
    IntervalTimer owned(10, 0, Owner(level));
    owned.tick.connect({}, [&] { ++ticks; });
    owned.start();
    // Cancelling a node's subtree also stops the timers it owns, not just tweens and calls.
    Tweener::cancelSubtree(*level);
    EXPECT_FALSE(owned.running());
    frames(10);
    EXPECT_EQ(ticks, 0);
    owned.start(); // a fresh start after the cancel works
    frames(1);
    EXPECT_GT(ticks, 0);
}

TEST_F(TimerFixture, StopFromInsideATick) {
    IntervalTimer timer(5);
    timer.tick.connect({}, [&] {
        if (timer.currentCount() == 3) timer.stop();
    });
    timer.start();
    // Eight ticks are due in the first frame alone, so stopping in the third must also drop those
    // still waiting in that frame.
    frames(4);
    EXPECT_EQ(timer.currentCount(), 3);
    EXPECT_FALSE(timer.running());
}

TEST_F(TimerFixture, HandlerMayDestroyItsOwnTimer) {
    auto timer = std::make_unique<IntervalTimer>(10, 1);
    int after = 0;
    // This resets the unique_ptr and so destroys the timer while its own tick is running. The
    // completion that would follow this single tick must then not be sent.
    timer->tick.connect({}, [&] { timer.reset(); });
    timer->complete.connect({}, [&] { ++after; });
    timer->start();
    frames(1); // a use after free under the sanitizers if the timer touched itself afterwards
    EXPECT_FALSE(timer);
    EXPECT_EQ(after, 0);
    Tweener::delayedCall({}, 0, [&] { ++after; });
    frames(1);
    EXPECT_EQ(after, 1) << "the engine carries on";
}
