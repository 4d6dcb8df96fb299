/*
 * Drives the free cash panel through its events and the rewarded video callbacks, then reads the
 * outcome from the video flag, the money, the stores and the journal. SetUp replaces the video
 * service with three hooks over `ready`, `loads` and `shows`, so a test decides what is ready and
 * counts what is asked for. The last test attaches an rt::AdService instead and lets frames pass.
 * Where the order of effects matters, journal positions are compared.
 */
#include "Shell2Fixture.h"
#include "runtime/services/AdService.h"

namespace {
class FreeCashTest : public Shell2Test {
  protected:
    void SetUp() override {
        Shell2Test::SetUp();
        // The hooks read the fixture's members at each call, so changing `ready` later in a test
        // changes the next answer without installing them again.
        FreeCash::ads() = {[this] { return ready; }, [this] { ++loads; }, [this] { ++shows; }};
        startWithHost();
        send(GameEvent::SHOW_LEVEL_SCREEN);
    }
    // The panel as it opens: it marks itself open and asks whether a video is ready.
    void openPanel() {
        // This request has to come first: it fills st().cashScreen, and sendFrom fails on a null
        // sender.
        send(GameEvent::SHOW_CASH_SCREEN);
        Utilities::_FREE_CASH_SCREEN = true;
        sendFrom(st().cashScreen, GameEvent::CHECK_APPLOVIN_VIDEO);
    }
    // CLOSE_CASH_SCREEN goes last because it empties st().cashScreen, which the event before it
    // still needs as its sender.
    void closePanel() {
        Utilities::_FREE_CASH_SCREEN = false;
        sendFrom(st().cashScreen, GameEvent::CACHE_APPLOVIN_VIDEO);
        sendFrom(st().cashScreen, GameEvent::CLOSE_CASH_SCREEN);
    }
    bool ready = false;
    int loads = 0, shows = 0;
};
} // namespace

TEST_F(FreeCashTest, TheVideoAsksAreAnsweredByWhatTheServiceHasReady) {
    for (bool r : {false, true}) {
        ready = r;
        // Both rounds share one fixture, so the counts start over: with none ready 0 shows and 1
        // load are expected, with one ready 1 show and 0 loads.
        loads = shows = 0;
        openPanel();
        EXPECT_TRUE(journal().has("FreeCashScreen.updateButtons(0)"));
        EXPECT_EQ(Utilities::_APPLOVIN_VIDEO, r);
        send(GameEvent::SHOW_APPLOVIN_VIDEO);
        EXPECT_EQ(shows, r ? 1 : 0) << "a show request with none ready does nothing";
        closePanel();
        EXPECT_EQ(loads, r ? 0 : 1) << "closing asks for a video unless one is ready";
        EXPECT_EQ(st().cashScreen, nullptr);
    }
}

TEST_F(FreeCashTest, LoadedAndFailedCallbacks) {
    FreeCash::onRewardedAdFailedToLoad("no fill");
    EXPECT_FALSE(Utilities::_APPLOVIN_VIDEO) << "a failure leaves the flag";
    FreeCash::onRewardedAdLoaded();
    EXPECT_TRUE(Utilities::_APPLOVIN_VIDEO);
    FreeCash::onRewardedAdFailedToLoad("no fill");
    EXPECT_TRUE(Utilities::_APPLOVIN_VIDEO);
    // A click alone pays nothing; the money is still the starting 400.
    FreeCash::onRewardedAdClicked();
    EXPECT_EQ(GameLogic::_money, 400);
}

TEST_F(FreeCashTest, ARewardPaysOnlyWhileThePanelIsOpenAndReloadsNothing) {
    ready = true;
    GameLogic::_money = 250;
    openPanel();
    send(GameEvent::START_LEVEL_28); // whatever level is held stays as it is
    journal().clear();
    FreeCash::onRewardedAdDisplayed();
    EXPECT_TRUE(journal().has("log volume 0"));
    FreeCash::onRewardedAdReceivedReward();
    FreeCash::onRewardedAdHidden();
    // One reward adds 120: 250 + 120 = 370, in memory and in the store alike.
    EXPECT_EQ(GameLogic::_money, 370);
    EXPECT_EQ(GameStores::get(Keys::money), 370);
    // The new sum is flushed before either screen is refreshed, and the map's text is refreshed
    // before the panel's button.
    EXPECT_LT(journal().at("log store flushed savegame"), journal().at("LevelScreen.updateMoneyTxt(0)"));
    EXPECT_LT(journal().at("LevelScreen.updateMoneyTxt(0)"),
              journal().at("FreeCashScreen.updateWatchAdButton(0)"));
    EXPECT_TRUE(journal().has("log volume 0.9"));
    EXPECT_FALSE(journal().hasPrefix("create Level")) << "no level reload after a reward";
    EXPECT_EQ(held()->cls(), "Level28");

    closePanel();
    FreeCash::onRewardedAdReceivedReward();
    EXPECT_EQ(GameLogic::_money, 370) << "nothing is paid with the panel closed";
}

TEST_F(FreeCashTest, ClosingRefreshesTheMapsMoneyBeforeThePanelGoes) {
    openPanel();
    GameLogic::_money += 50; // a social link
    journal().clear();
    closePanel();
    EXPECT_LT(journal().at("LevelScreen.updateMoneyTxt(0)"), journal().at("gone FreeCashScreen"));
}

TEST_F(FreeCashTest, TheWholeRoadThroughTheRewardedVideoStandIn) {
    rt::ArtLibrary settings;
    settings.loadJson({{"settings",
                        {{"ads.key", "test-key"},
                         {"ads.rewardedUnit", "0123456789abcdef"},
                         {"ads.loadSeconds", "0.5"},
                         {"ads.videoSeconds", "2"}}}});
    rt::AdService service;
    service.configure(settings);
    service.init(service.settingsKey());
    FreeCash::attach(service);
    GameLogic::_money = 100;
    send(GameEvent::CACHE_APPLOVIN_VIDEO);
    // These 24 frames have to outlast the 0.5 second load, and the 60 further down the 2 second
    // video; changing either setting means checking the frame counts.
    frames(24);
    EXPECT_TRUE(Utilities::_APPLOVIN_VIDEO) << "loaded";
    openPanel();
    EXPECT_TRUE(Utilities::_APPLOVIN_VIDEO);
    journal().clear();
    sendFrom(st().cashScreen, GameEvent::SHOW_APPLOVIN_VIDEO);
    frames(2);
    EXPECT_TRUE(service.showing());
    EXPECT_TRUE(journal().has("log volume 0"));
    frames(60);
    EXPECT_FALSE(service.showing());
    EXPECT_EQ(GameLogic::_money, 220);
    EXPECT_TRUE(journal().has("FreeCashScreen.updateWatchAdButton(0)"));
    EXPECT_TRUE(journal().has("log volume 0.9"));
    // The used video is gone: a second press shows nothing until another has loaded.
    sendFrom(st().cashScreen, GameEvent::CHECK_APPLOVIN_VIDEO);
    EXPECT_FALSE(Utilities::_APPLOVIN_VIDEO);
}
