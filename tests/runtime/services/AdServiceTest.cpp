/*
 * Runs the ad service against a real stage, stepping frames by hand so that time is exact.
 * Settings loaded into the art library configure the service, and each of its signals appends a
 * line to a shared trace, prefixed with the stage's frame count. The tests compare that trace with
 * the expected order and timing of load, display, click, reward and hide. They also cover failed
 * loads, bad settings and a service destroyed while a video plays.
 */
#include "runtime/services/AdService.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextLabel.h"
#include "runtime/tween/Tweener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace rt;

namespace {

// The stage and tween engine are made current for the length of one test. The destructor clears
// both pointers before the members they refer to are destroyed.
struct AdFixture : ::testing::Test {
    Stage stage;
    TweenEngine engine;
    ArtLibrary lib;
    std::vector<std::string> trace;

    AdFixture() {
        Stage::setCurrent(&stage);
        TweenEngine::setCurrent(&engine);
        engine.attach(stage);
    }
    ~AdFixture() override {
        TweenEngine::setCurrent(nullptr);
        Stage::setCurrent(nullptr);
    }
    // Settings are passed as strings, as the service has to parse them, so tests can also hand in
    // malformed values. The handlers capture the fixture, which outlives the returned service
    // because each test holds that in a local variable.
    std::unique_ptr<AdService> service(const std::string& succeeds, const std::string& loadS = "0.5",
                                       const std::string& videoS = "3") {
        lib.loadJson({{"settings",
                       {{"ads.key", "test-key-123"},
                        {"ads.rewardedUnit", "unit-7"},
                        {"ads.loadSucceeds", succeeds},
                        {"ads.loadSeconds", loadS},
                        {"ads.videoSeconds", videoS}}}});
        auto ads = std::make_unique<AdService>();
        ads->configure(lib);
        auto& a = *ads;
        a.loaded.connect({}, [this](std::string u) { trace.push_back(frame() + " loaded " + u); });
        a.failedToLoad.connect({}, [this](std::string u, int c) {
            trace.push_back(frame() + " failed " + u + " " + std::to_string(c));
        });
        a.displayed.connect({}, [this](std::string u) { trace.push_back(frame() + " displayed " + u); });
        a.clicked.connect({}, [this](std::string u) { trace.push_back(frame() + " clicked " + u); });
        a.receivedReward.connect({}, [this](std::string u, int n) {
            trace.push_back(frame() + " reward " + u + " " + std::to_string(n));
        });
        a.hidden.connect({}, [this](std::string u) { trace.push_back(frame() + " hidden " + u); });
        return ads;
    }
    std::string frame() const { return std::to_string(stage.frameCount()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            stage.runFrame();
    }
};

} // namespace

TEST_F(AdFixture, LoadsFromSettingsThenShowsAndPaysTheReward) {
    auto ads = service("true");
    EXPECT_EQ(ads->settingsKey(), "test-key-123");
    ads->init(ads->settingsKey());
    ads->load(ads->rewardedUnit());
    EXPECT_FALSE(ads->isReady("unit-7"));
    frames(11);
    EXPECT_TRUE(trace.empty());
    frames(1); // 0.5 s at 24 fps
    // Twelve frames have run, yet the trace says 11: signals are delivered before the frame count
    // moves on, so the first frame reports 0.
    EXPECT_EQ(trace, (std::vector<std::string>{"11 loaded unit-7"}));
    EXPECT_TRUE(ads->isReady("unit-7"));
    EXPECT_FALSE(ads->isReady("unit-8"));

    ads->show("unit-7");
    EXPECT_EQ(trace.size(), 1u) << "nothing from inside show()";
    // Showing uses up the loaded ad at once, before it is even displayed.
    EXPECT_FALSE(ads->isReady("unit-7"));
    frames(1);
    ASSERT_TRUE(ads->showing());
    EXPECT_EQ(trace.back(), "12 displayed unit-7");
    DisplayNode* overlay = ads->overlay();
    EXPECT_EQ(overlay->parent(), &stage);
    EXPECT_EQ(stage.getChildIndex(overlay), stage.numChildren() - 1) << "on top of everything";
    EXPECT_GE(overlay->getBounds(nullptr).width, Stage::kDesignWidth);
    auto* label = dynamic_cast<TextLabel*>(overlay->getChildAt(0));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Video ends in 3");
    frames(24);
    EXPECT_EQ(label->text(), "Video ends in 2");

    stage.queuePointer(PointerInput::Phase::Down, {240, 100});
    stage.queuePointer(PointerInput::Phase::Up, {240, 100});
    // Frames 37 and 38 run here; a press and release queued together already make a click in the
    // first of them.
    frames(2);
    EXPECT_EQ(trace.back(), "37 clicked unit-7");

    // The video lasts 3 s, or 72 frames, from its display at frame 12, so it ends at 12 + 72 = 84.
    // The reward comes before hidden, and the click does not cut the video short.
    frames(48);
    EXPECT_EQ(trace, (std::vector<std::string>{"11 loaded unit-7", "12 displayed unit-7", "37 clicked unit-7",
                                               "84 reward unit-7 1", "84 hidden unit-7"}));
    EXPECT_FALSE(ads->showing());
    EXPECT_EQ(stage.numChildren(), 0);
    EXPECT_FALSE(ads->isReady("unit-7"));
}

TEST_F(AdFixture, FailedLoadsAreReportedOnTheNextPhase) {
    auto ads = service("false", "1");
    ads->load("unit-7"); // before init
    ads->init("");       // a missing key does not initialise
    ads->load("unit-7");
    EXPECT_TRUE(trace.empty());
    frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"0 failed unit-7 -1", "0 failed unit-7 -1"}));
    ads->init("k");
    // A unit other than the configured one fails with -2 on the next frame, while the configured
    // one waits out its load time: 1 s is 24 frames, counted from frame 1 to frame 24.
    ads->load("elsewhere");
    ads->load("unit-7");
    frames(24);
    EXPECT_EQ(trace, (std::vector<std::string>{"0 failed unit-7 -1", "0 failed unit-7 -1",
                                               "1 failed elsewhere -2", "24 failed unit-7 204"}));
    EXPECT_FALSE(ads->isReady("unit-7"));
    ads->show("unit-7"); // not ready: ignored
    // Six seconds would outlast the 3 s video, so an ad started by mistake would show up in the
    // trace.
    frames(24 * 6);
    EXPECT_EQ(trace.size(), 4u);
    EXPECT_FALSE(ads->showing());
}

TEST_F(AdFixture, DestroyedServiceDeliversNothingAndTakesItsOverlay) {
    auto ads = service("true", "0", "2");
    ads->init("k");
    ads->load("unit-7");
    frames(1);
    ads->show("unit-7");
    frames(1);
    ASSERT_TRUE(ads->showing());
    // Destroyed in mid-video. The 72 frames that follow outlast the 2 s video, so a leftover timer
    // would add a reward or hidden line.
    ads.reset();
    frames(24 * 3);
    EXPECT_EQ(stage.numChildren(), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"0 loaded unit-7", "1 displayed unit-7"}));
}

// Each value is unusable in its own way: an unknown word for a flag, text for a number, and a
// negative duration.
TEST_F(AdFixture, BadTimingSettingsFallBackToDefaults) {
    auto ads = service("maybe", "soon", "-4");
    EXPECT_TRUE(ads->loadSucceeds);
    EXPECT_EQ(ads->loadSeconds, 1);
    EXPECT_EQ(ads->videoSeconds, 5);
}

TEST_F(AdFixture, RewardHandlerMayDestroyTheService) {
    auto ads = service("true", "0", "1");
    ads->init("k");
    ads->load("unit-7");
    frames(1);
    ads->show("unit-7");
    // This destroys the service, and with it the signal being emitted, from inside the handler.
    // Displayed at frame 1, the 1 s video pays at 1 + 24 = 25, and no hidden line may follow.
    ads->receivedReward.connect({}, [&](std::string, int) { ads.reset(); });
    frames(30); // hidden would reach a destroyed service
    EXPECT_FALSE(ads);
    EXPECT_EQ(trace.back(), "25 reward unit-7 1");
    EXPECT_EQ(stage.numChildren(), 0);
}
