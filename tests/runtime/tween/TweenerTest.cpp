/*
 * Checks the easing curves, the tweens that move a target's properties over time, and the delayed
 * calls that share their clock. The static Tweener functions work on whichever engine is current,
 * so each fixture installs its own and moves it on frame by frame; nothing happens between those
 * steps. Targets and owners are not kept alive by the engine, and much of the testing is about
 * what must stop when one is destroyed, cancelled or replaced. The last test drives the engine
 * from a stage instead.
 */
#include "runtime/tween/Tweener.h"
#include "runtime/display/DisplayNode.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace rt;

namespace {

struct TweenFixture : ::testing::Test {
    TweenEngine engine;
    double t = 0;
    TweenFixture() { TweenEngine::setCurrent(&engine); }
    // Clears the global pointer before the engine, a member here, is destroyed.
    ~TweenFixture() override { TweenEngine::setCurrent(nullptr); }
    // Frames at 24 fps, as the stage advances the clock.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            t += 1.0 / 24;
            engine.advanceTo(t);
        }
    }
    // Rounds to whole frames, so 0.5 seconds are 12 steps.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 24))); }
};

std::shared_ptr<DisplayNode> node() {
    return std::make_shared<DisplayNode>();
}

// A target that is no display node. It knows a single property and answers nullopt for other
// names, which is how a target says that it lacks one.
struct Volume : TweenTarget {
    double v = 0;
    std::optional<double> tweenGet(const std::string& p) const override {
        return p == "volume" ? std::optional<double>(v) : std::nullopt;
    }
    void tweenSet(const std::string& p, double x) override {
        if (p == "volume") v = x;
    }
};

} // namespace

TEST(Easing, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const auto& name : Easing::names()) {
        auto f = Easing::byName(name);
        ASSERT_TRUE(f) << name;
        // Both ends are compared exactly. The plain formula for an exponential ease-out gives 1 -
        // 2^-10 at the end, about 0.999, so such a curve needs its end handled apart.
        EXPECT_EQ(f(0), 0) << name;
        EXPECT_EQ(f(1), 1) << name;
    }
    EXPECT_FALSE(Easing::byName("easeSideways"));
    // Shape checks that catch a swapped in/out pair.
    EXPECT_GT(Easing::easeOutExpo(0.1), 0.4);
    EXPECT_LT(Easing::easeInExpo(0.9), 0.6);
    // At the midpoint cubic out has reached 0.875 and quadratic out 0.75.
    EXPECT_GT(Easing::easeOutCubic(0.5), Easing::easeOutQuad(0.5));
    // The first arc of the bounce ends here, touching the target before the first rebound.
    EXPECT_NEAR(Easing::easeOutBounce(1 / 2.75), 1, 1e-12);
}

TEST_F(TweenFixture, EachEasingLandsExactlyOnTheTarget) {
    for (const char* e : {"linear", "easeOutExpo", "easeInExpo", "easeInOutExpo", "easeOutCubic",
                          "easeOutQuad", "easeInQuad", "easeOutBounce"}) {
        // Neither the start nor the target has an exact binary form, so adding the scaled distance
        // to the start could miss by the last digit. The time of 0.7 seconds is 16.8 frames, so
        // the end falls between two frames as well.
        auto n = node();
        n->setX(3.3);
        Tweener::addTween(n, {.to = {{"x", 123.456}, {"alpha", 0.25}}, .time = 0.7, .transition = e});
        seconds(1);
        EXPECT_EQ(n->x(), 123.456) << e;
        EXPECT_EQ(n->alpha(), 0.25) << e;
        EXPECT_FALSE(Tweener::isTweening(*n)) << e;
    }
}

TEST_F(TweenFixture, DefaultEaseIsExponentialOut) {
    auto a = node(), b = node();
    Tweener::addTween(a, {.to = {{"x", 100}}, .time = 1});
    Tweener::addTween(b, {.to = {{"x", 100}}, .time = 1, .transition = "easeOutExpo"});
    // A quarter of the way in time, exponential out has covered about 82 of the 100, while a
    // linear tween would be at 25.
    frames(6);
    EXPECT_GT(a->x(), 80);
    EXPECT_DOUBLE_EQ(a->x(), b->x());
}

TEST_F(TweenFixture, NewerTweenOfAPropertyReplacesTheRunningOneOthersGoOn) {
    auto n = node();
    // xOnlyDone counts the end of the alpha tween, which shares no property with the others and
    // must not be disturbed by them.
    int firstDone = 0, secondDone = 0, xOnlyDone = 0;
    Tweener::addTween(n,
                      {.to = {{"x", 100}, {"y", 100}}, .time = 1, .transition = "linear", .onComplete = [&] {
                           ++firstDone;
                       }});
    Tweener::addTween(n, {.to = {{"alpha", 0}}, .time = 1, .onComplete = [&] { ++xOnlyDone; }});
    // The linear x tween stands at 50 now. One frame later the old tween would be above 50 and the
    // new one, heading for -50, is below.
    seconds(0.5);
    Tweener::addTween(
        n, {.to = {{"x", -50}}, .time = 1, .transition = "linear", .onComplete = [&] { ++secondDone; }});
    frames(1);
    EXPECT_LT(n->x(), 50) << "the old x tween no longer writes";
    seconds(2);
    EXPECT_EQ(n->x(), -50);
    EXPECT_EQ(n->y(), 100);
    EXPECT_EQ(firstDone, 1) << "its y part still ran to the end";
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(xOnlyDone, 1);

    // A tween stripped of all its properties ends without completing.
    int stripped = 0;
    Tweener::addTween(n, {.to = {{"x", 10}}, .time = 1, .onComplete = [&] { ++stripped; }});
    frames(2);
    // Takes over the only property of the tween before it, so nothing is left there to finish and
    // its onComplete must not run.
    Tweener::addTween(n, {.to = {{"x", 20}}, .time = 0.5});
    seconds(2);
    EXPECT_EQ(stripped, 0);
    EXPECT_EQ(n->x(), 20);
}

TEST_F(TweenFixture, ChainedTweenWithDelayDoesNotReplaceTheFirst) {
    auto n = node();
    std::vector<std::string> trace;
    Tweener::addTween(n, {.to = {{"x", 100}}, .time = 1, .onComplete = [&] { trace.push_back("a"); }});
    // The delay equals the length of the first tween. Replacement must therefore take place when
    // this one starts, not when it is added, or the first would be cut off at once. At the shared
    // moment the first also has to finish before this one starts, so that onStart sees 100.
    Tweener::addTween(n, {.to = {{"x", 0}}, .time = 1, .delay = 1, .onStart = [&] {
                              trace.push_back("b start at " + std::to_string(n->x()));
                          }});
    seconds(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b start at 100.000000"}));
    EXPECT_EQ(n->x(), 0);
}

TEST_F(TweenFixture, PerFrameReissuedVolumeTweenFollowsTheLatestTarget) {
    auto vol = std::make_shared<Volume>();
    for (int i = 0; i < 24; ++i) {
        // Added again in each frame, it starts from the value reached so far and replaces the one
        // before. The engine thus holds one tween at the end and not 24.
        Tweener::addTween(vol, {.to = {{"volume", 1.3}}, .time = 0.5, .transition = "linear"});
        frames(1);
    }
    EXPECT_EQ(engine.tweenCount(), 1u);
    seconds(1);
    EXPECT_EQ(vol->v, 1.3) << "targets above 1 are not clamped here";
}

TEST_F(TweenFixture, RotationTakesTheShorterWay) {
    // The way from 170 to -170 is 20 degrees through 180, not 340 back through 0. From 10 to 350
    // it is 20 degrees down, with 0 in the middle.
    struct Case {
        double from, to, halfway;
    };
    for (Case c : {Case{170, -170, 180}, Case{-90, 180, -135}, Case{10, 350, 0}, Case{-170, 170, 180},
                   Case{0, 90, 45}}) {
        auto n = node();
        n->setRotation(c.from);
        Tweener::addTween(n, {.to = {{"rotation", c.to}}, .time = 1, .transition = "linear"});
        seconds(0.5);
        double mid = n->rotation();
        // 180 and -180 are the same angle, so either sign is accepted.
        if (c.halfway == 180)
            EXPECT_NEAR(std::abs(mid), 180, 1e-9) << c.from << " -> " << c.to;
        else
            EXPECT_NEAR(mid, c.halfway, 1e-9) << c.from << " -> " << c.to;
        seconds(1);
        // Compares modulo a full turn, since a target of 350 may be read back as -10.
        EXPECT_NEAR(std::remainder(n->rotation() - c.to, 360), 0, 1e-9);
    }
}

TEST_F(TweenFixture, RelativeTweenStartsFromTheValueWhenItStarts) {
    auto n = node();
    n->setX(20);
    // The start value is taken when the delay ends: x goes from 100 to 150, where reading it at
    // once would have led to 70. A relative rotation is not shortened; 400 degrees are a full turn
    // and 40 more.
    Tweener::addTween(n, {.by = {{"x", 50}, {"rotation", 400}}, .time = 0.5, .delay = 0.5});
    frames(3);
    n->setX(100); // moved during the delay
    seconds(2);
    EXPECT_DOUBLE_EQ(n->x(), 150);
    EXPECT_NEAR(n->rotation(), 40, 1e-9);
}

TEST_F(TweenFixture, CallbacksRunInOrderAfterTheDelay) {
    auto n = node();
    std::vector<std::string> trace;
    Tweener::addTween(
        n, {.to = {{"y", 10}},
            .time = 2.0 / 24,
            .delay = 0.25,
            .onStart = [&] { trace.push_back("start " + std::to_string(engine.now() > 0.25 - 1e-6)); },
            .onUpdate = [&] { trace.push_back("update"); },
            .onComplete = [&] { trace.push_back("complete"); }});
    // The delay is six frames long, so nothing has happened after five. The sixth starts the tween
    // and updates it, the seventh updates, and the eighth updates and completes, which makes three
    // updates.
    frames(5);
    EXPECT_TRUE(trace.empty());
    frames(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"start 1", "update", "update", "update", "complete"}));
}

TEST_F(TweenFixture, RemoveTweensAndIsTweening) {
    auto n = node();
    Tweener::addTween(n, {.to = {{"x", 100}, {"y", 100}}, .time = 1});
    EXPECT_TRUE(Tweener::isTweening(*n));
    frames(2);
    // Takes away one property only; the same tween carries y on to its end.
    EXPECT_TRUE(Tweener::removeTweens(*n, {"x"}));
    double x = n->x();
    seconds(2);
    EXPECT_EQ(n->x(), x);
    EXPECT_EQ(n->y(), 100);
    Tweener::addTween(n, {.to = {{"x", 500}}, .time = 1});
    EXPECT_TRUE(Tweener::removeTweens(*n));
    EXPECT_FALSE(Tweener::isTweening(*n));
    // The result tells whether anything was removed, so a second call gives false.
    EXPECT_FALSE(Tweener::removeTweens(*n));
}

TEST_F(TweenFixture, TweenOfADestroyedNodeOrOwnerNeverRunsItsCallbacks) {
    int calls = 0;
    auto target = node();
    {
        // The owner dies at the end of this block while the target lives on. That alone must end
        // the tween, before it has moved x at all.
        auto owner = node();
        Tweener::addTween(target, {.to = {{"x", 100}},
                                   .time = 1,
                                   .onUpdate = [&] { ++calls; },
                                   .onComplete = [&] { ++calls; },
                                   .owner = Owner(owner)});
    }
    {
        // The reverse case: the tween must not keep its target alive, and it ends without a
        // completion.
        auto gone = node();
        Tweener::addTween(gone, {.to = {{"x", 100}}, .time = 1, .onComplete = [&] { ++calls; }});
    }
    seconds(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(target->x(), 0);
    EXPECT_EQ(engine.tweenCount(), 0u);
}

TEST_F(TweenFixture, ThrowingCallbackIsLoggedAndTheOthersGoOn) {
    auto a = node(), b = node();
    Tweener::addTween(a,
                      {.to = {{"x", 1}}, .time = 0, .onComplete = [] { throw std::runtime_error("boom"); }});
    Tweener::addTween(b, {.to = {{"x", 2}}, .time = 0});
    int later = 0;
    // An int is no std::exception, so the engine has to catch every type to reach the next call.
    Tweener::delayedCall({}, 0, [] { throw 3; });
    Tweener::delayedCall({}, 0, [&] { ++later; });
    frames(1);
    EXPECT_EQ(b->x(), 2);
    EXPECT_EQ(later, 1);
}

// ---- delayed calls ----------------------------------------------------------------------------------

TEST_F(TweenFixture, CallsFireInTimeOrderTiesInSchedulingOrder) {
    std::vector<std::string> trace;
    // Makes a callback with its own copy of the text, since s is gone by the time it runs; only
    // trace is held by reference.
    auto log = [&](std::string s) { return [&trace, s] { trace.push_back(s); }; };
    Tweener::delayedCall({}, 0.5, log("c"));
    Tweener::delayedCall({}, 0.1, log("a"));
    Tweener::delayedCall({}, 0.5, log("d"));
    Tweener::delayedCall({}, 0.2, log("b"));
    Tweener::delayedCall({}, 14, log("late"));
    seconds(1);
    // c and d are due at the same time and run in the order they were scheduled.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c", "d"}));
    seconds(13);
    EXPECT_EQ(trace.back(), "late");
}

TEST_F(TweenFixture, CallScheduledFromACallForNowRunsOnTheNextPhase) {
    std::vector<int> phases;
    int phase = 0;
    // Schedules itself again with no delay. If such a call ran in the same phase, all three
    // entries would be 1, and without the limit of three the phase would never end.
    std::function<void()> again = [&] {
        phases.push_back(phase);
        if (phases.size() < 3) Tweener::delayedCall({}, 0, again);
    };
    Tweener::delayedCall({}, 0, again);
    for (phase = 1; phase <= 5; ++phase)
        frames(1);
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3}));
}

// Has two methods of the same signature, so cancelling by function must tell them apart by more
// than their type.
struct Speaker : DisplayNode {
    int hidden = 0, other = 0;
    void hideSpeech() { ++hidden; }
    void hideAimInfo() { ++other; }
};

TEST_F(TweenFixture, CancelByFunctionByOwnerAndGlobally) {
    auto s = std::make_shared<Speaker>();
    auto s2 = std::make_shared<Speaker>();
    Tweener::delayedCall(s.get(), 1, &Speaker::hideSpeech);
    Tweener::delayedCall(s.get(), 2, &Speaker::hideSpeech);
    Tweener::delayedCall(s.get(), 1, &Speaker::hideAimInfo);
    Tweener::delayedCall(s2.get(), 1, &Speaker::hideSpeech);
    // Matches object and method together: both calls of hideSpeech on s go, whatever their delay,
    // while its other method stays.
    EXPECT_EQ(Tweener::cancelCalls(s.get(), &Speaker::hideSpeech), 2u);
    seconds(3);
    EXPECT_EQ(s->hidden, 0);
    EXPECT_EQ(s->other, 1);
    EXPECT_EQ(s2->hidden, 1) << "another object's call of the same method stays";

    int n = 0;
    Tweener::delayedCall(Owner(s), 1, [&] { ++n; });
    // The label makes no difference when cancelling by owner; this call goes along with the
    // unlabelled one.
    Tweener::delayedCall(
        Owner(s), 1, [&] { ++n; }, "countdown");
    auto keep = Tweener::delayedCall(Owner(s2), 1, [&] { n += 100; });
    EXPECT_EQ(Tweener::cancelCalls(Owner(s)), 2u);
    seconds(2);
    EXPECT_EQ(n, 100);
    EXPECT_FALSE(Tweener::cancelCall(keep)) << "already ran";

    Tweener::delayedCall({}, 1, [&] { ++n; });
    auto moving = node();
    Tweener::addTween(moving, {.to = {{"x", 10}}, .time = 1});
    // Drops calls and tweens alike, with or without an owner.
    Tweener::cancelAll();
    seconds(2);
    EXPECT_EQ(n, 100);
    EXPECT_EQ(moving->x(), 0);
    EXPECT_EQ(engine.pendingCalls(), 0u);
}

TEST_F(TweenFixture, CallOwnedByADestroyedNodeNeverRuns) {
    int ran = 0;
    auto s = std::make_shared<Speaker>();
    Tweener::delayedCall(s.get(), 1, &Speaker::hideSpeech);
    Tweener::delayedCall(Owner(s), 1, [&] { ++ran; });
    // This was the last reference, so the two pending calls must not hold the object.
    s.reset();
    seconds(2);
    EXPECT_EQ(ran, 0);
}

TEST_F(TweenFixture, OwnerDestroyedByAnEarlierCallInTheSamePhase) {
    auto a = node();
    auto b = std::make_shared<Speaker>();
    a->addChild(b);
    // Both calls are due in the same phase. This one runs first and destroys b, so the owner of
    // the second has to be looked at just before it runs, not when the phase begins.
    Tweener::delayedCall(Owner(a), 1, [&] { a->removeChildren(); });
    Tweener::delayedCall(b.get(), 1, &Speaker::hideSpeech);
    Speaker* raw = b.get();
    // Leaves the parent a as the only one holding b.
    b.reset();
    seconds(2); // would be a use after free if the second call ran
    EXPECT_EQ(a->numChildren(), 0);
    (void)raw;
}

TEST_F(TweenFixture, CancelSubtreeStopsALevelsCallsAndTweensOnly) {
    auto stageRoot = node(), level = node(), inLevel = node(), outside = node();
    stageRoot->addChild(level);
    level->addChild(inLevel);
    stageRoot->addChild(outside);
    int levelCalls = 0, outsideCalls = 0;
    Tweener::delayedCall(Owner(level), 1, [&] { ++levelCalls; });
    Tweener::delayedCall(Owner(inLevel), 1, [&] { ++levelCalls; });
    Tweener::delayedCall(Owner(outside), 1, [&] { ++outsideCalls; });
    Tweener::addTween(inLevel, {.to = {{"x", 5}}, .time = 1});
    // Its target lies outside the level but its owner is the level, so it is cancelled. The y
    // tween on the same target has no such owner and runs to its end.
    Tweener::addTween(
        outside, {.to = {{"x", 5}}, .time = 1, .onComplete = [&] { ++levelCalls; }, .owner = Owner(level)});
    Tweener::addTween(outside, {.to = {{"y", 5}}, .time = 1});
    Tweener::cancelSubtree(*level);
    seconds(2);
    EXPECT_EQ(levelCalls, 0);
    EXPECT_EQ(outsideCalls, 1);
    EXPECT_EQ(inLevel->x(), 0);
    EXPECT_EQ(outside->x(), 0) << "tween owned by the level";
    EXPECT_EQ(outside->y(), 5);
}

TEST(TweenerStage, EngineFollowsTheStageClock) {
    Stage stage;
    TweenEngine engine;
    TweenEngine::setCurrent(&engine);
    stage.runFrame(); // the engine joins a running clock
    engine.attach(stage);
    std::vector<uint64_t> at;
    Tweener::delayedCall({}, 1, [&] { at.push_back(stage.frameCount()); });
    auto n = std::make_shared<DisplayNode>();
    stage.addChild(n);
    Tweener::addTween(n, {.to = {{"x", 48}}, .time = 1, .transition = "linear"});
    for (int i = 0; i < 12; ++i)
        stage.runFrame();
    // Twelve frames at 24 fps are half a second, so the linear tween is halfway to 48.
    EXPECT_NEAR(n->x(), 24, 1e-9);
    for (int i = 0; i < 30; ++i)
        stage.runFrame();
    EXPECT_EQ(at, (std::vector<uint64_t>{24})) << "one second at 24 fps, counted from frame 1";
    // At half the frame rate twelve frames make a full second, so delays are measured in time and
    // not in a fixed number of frames.
    stage.setFrameRate(12);
    Tweener::delayedCall({}, 1, [&] { at.push_back(stage.frameCount()); });
    for (int i = 0; i < 12; ++i)
        stage.runFrame();
    EXPECT_EQ(at.size(), 2u);
    // The engine is a local variable, so the global pointer must not outlive this test.
    TweenEngine::setCurrent(nullptr);
}
