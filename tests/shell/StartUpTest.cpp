/*
 * Starts Main on a headless stage and checks the order of its start-up steps, the stacking of its
 * layers, the screen measurements and the stored flags. Start-up runs when Main is added to the
 * stage, so device metrics, stored values and missing classes have to be set before startMain().
 * The tests then read the journal, the shell state behind st() and the statics of Utilities, and
 * some go on to send requests or stage changes.
 */
#include "ShellFixture.h"

TEST_F(ShellTest, StartUpRunsInOrderWhenMainReachesTheStage) {
    // Built by hand instead of through startMain(), so the journal can be looked at between
    // construction and joining the stage.
    main = std::make_shared<Main>();
    EXPECT_TRUE(journal().lines.empty()) << "nothing starts before the stage";
    stage->addChild(main);

    const auto& j = journal();
    const int awake = j.at("log app keep awake on");
    const int ads = j.at("log services ads init");
    const int quality = j.at("log app quality medium");
    const int intro = j.at("make IntroScreen");
    const int showIntro = j.at("IntroScreen.showIntro(0)");
    const int ach = j.at("make achInfo");
    const int services =
        j.at("log services sounds init 480x320; music init fade 0.05; ach init myAch, loaded");
    const int music = j.at("log music fadeTo level20 0.7");
    // A missing line has position -1, which would pass as the smaller side of the comparisons
    // below. Presence is therefore asserted first, and a failure ends the test here.
    for (int i : {awake, ads, quality, intro, showIntro, ach, services, music})
        ASSERT_GE(i, 0);
    EXPECT_LT(awake, ads);
    EXPECT_LT(ads, quality);
    EXPECT_LT(quality, intro);
    EXPECT_LT(intro, showIntro);
    EXPECT_LT(showIntro, ach);
    EXPECT_LT(ach, services);
    EXPECT_LT(services, music);
    EXPECT_EQ(stage->quality, "medium");

    // Layers: cutscene screen, border, pop-up; the cutscene screen is visible for the opening cutscene.
    ASSERT_EQ(main->numChildren(), 3);
    EXPECT_EQ(main->getChildAt(0), st().introScreen.get());
    EXPECT_EQ(main->getChildAt(1), st().borderScreen.get());
    EXPECT_EQ(main->getChildAt(2), st().achInfoClip.get());
    EXPECT_TRUE(st().introScreen->visible());
    EXPECT_FALSE(st().achInfoClip->visible());
    EXPECT_EQ(st().achInfoClip->x(), 148);
    EXPECT_EQ(st().achInfoClip->y(), 7);
    EXPECT_TRUE(GameLogic::inStory());

    // Start-up runs once, even if Main is shown again.
    main->removeFromParent();
    stage->addChild(main);
    EXPECT_EQ(journal().count("IntroScreen.showIntro(0)"), 1);
}

TEST_F(ShellTest, MetricsAreReadyBeforeTheCutsceneScreenIsBuilt) {
    ShellServices::deviceMetrics() = rt::ScreenMetrics{1280, 800, 160, 1280, 800};
    double offsetSeen = -1;
    // Takes the place of the maker from SetUp and notes the offset at the moment IntroScreen is
    // asked for; reading it after startMain() would not show the order. The start value -1 cannot
    // pass for 16 if the screen is never requested.
    Main::screenMaker() = [&](const std::string& cls) -> Main::ScreenPtr {
        if (cls == "IntroScreen") offsetSeen = Utilities::_buttOffsetX;
        return std::make_shared<TestScreen>(cls);
    };
    startMain();
    EXPECT_DOUBLE_EQ(Utilities::_dpiFinal, 0.68);
    // The 320-high stage fills 800 pixels at scale 2.5, so 1280 pixels show 512 units: 32 more
    // than the 480 of the design, 16 at each side.
    EXPECT_NEAR(Utilities::_buttOffsetX, 16, 1e-9);
    EXPECT_NEAR(offsetSeen, 16, 1e-9);
}

// The window resized to another shape: the screen is measured again, for what is placed from then on.
TEST_F(ShellTest, AResizedScreenIsMeasuredAgain) {
    ShellServices::deviceMetrics() = rt::ScreenMetrics{960, 640, 160, 960, 640};
    startMain();
    EXPECT_EQ(Utilities::_buttOffsetX, 0.0);
    ShellServices::deviceMetrics() = rt::ScreenMetrics{1136, 640, 160, 1136, 640};
    stage->screenChanged();
    // At scale 2 the new width shows 1136 / 2 = 568 units, and (568 - 480) / 2 = 44; the first
    // shape gave exactly 480 and so no offset.
    EXPECT_NEAR(Utilities::_buttOffsetX, 44, 1e-9);
    EXPECT_DOUBLE_EQ(Utilities::_dpiFinal, 0.77);
    EXPECT_TRUE(journal().has("log main screen measured again"));
}

TEST_F(ShellTest, NonsenseMetricsFromTheDeviceGiveNeutralValues) {
    // Same screen as the one that gives an offset of 16 above, except for a third value of 0; the
    // offset then falls back to 0 as well, not just the dpi factor.
    ShellServices::deviceMetrics() = rt::ScreenMetrics{1280, 800, 0, 1280, 800};
    startMain();
    EXPECT_EQ(Utilities::_dpiFinal, 1.0);
    EXPECT_EQ(Utilities::_buttOffsetX, 0.0);
}

TEST_F(ShellTest, StoredFlagsAreReadAtStartUp) {
    GameStores::put(Keys::face, true);
    GameStores::put(Keys::introShown(5), true);
    GameStores::put(Keys::introShown(9), true);
    GameStores::putRaw(Store::Save, "intro4_isShown", "yes"); // not a Boolean: reads as absent
    startMain();
    EXPECT_TRUE(Utilities::_face);
    EXPECT_FALSE(Utilities::_twit);
    EXPECT_FALSE(st().INTRO_4_IS_SHOWN);
    EXPECT_TRUE(st().INTRO_5_IS_SHOWN);
    EXPECT_FALSE(st().INTRO_6_IS_SHOWN);
    EXPECT_FALSE(st().INTRO_8_IS_SHOWN);
    EXPECT_TRUE(st().INTRO_9_IS_SHOWN);
}

TEST_F(ShellTest, FirstStartHasNoOnceOnlyFlags) {
    startMain();
    EXPECT_FALSE(st().INTRO_4_IS_SHOWN || st().INTRO_5_IS_SHOWN || st().INTRO_6_IS_SHOWN ||
                 st().INTRO_8_IS_SHOWN || st().INTRO_9_IS_SHOWN);
    EXPECT_FALSE(Utilities::_face || Utilities::_twit);
}

TEST_F(ShellTest, BackgroundMutesAndForegroundRestoresFullVolume) {
    startMain();
    journal().clear();
    stage->setActive(false);
    stage->setActive(true);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"log volume 0", "log volume 1"}));
}

TEST_F(ShellTest, WithoutScreenClassesTheLayersStillStand) {
    // Both makers look in this set when they are called, so names added after SetUp still count,
    // as long as they are there before Main asks for the class.
    missingScreens = {"IntroScreen", "achInfo", "StartScreen"};
    startMain();
    ASSERT_EQ(main->numChildren(), 3);
    EXPECT_EQ(main->getChildAt(1), st().borderScreen.get());
    send(GameEvent::SHOW_START_SCREEN);
    EXPECT_EQ(st().startScreen, nullptr);
    EXPECT_TRUE(journal().has("log screen no class StartScreen: show request ignored"));
    EXPECT_EQ(main->numChildren(), 3);
}

TEST_F(ShellTest, DepthRuleKeepsNewScreensUnderTheCutsceneScreen) {
    startMain();
    ASSERT_TRUE(st().introScreen->visible());
    send(GameEvent::SHOW_START_SCREEN);
    // A copy of the shared pointer keeps the first menu alive for the comparisons after the field
    // moves on to the second.
    auto first = st().startScreen;
    send(GameEvent::SHOW_ACH_SCREEN);
    auto& host = main->ensureGameHost();
    send(GameEvent::SHOW_DLC_SCREEN_2);

    // Bottom to top: the screens and the game host in creation order, then cutscene, border, pop-up.
    const std::vector<rt::DisplayNode*> expected = {first.get(),
                                                    st().achScreenMC.get(),
                                                    &host,
                                                    st().dlcScreen2MC.get(),
                                                    st().introScreen.get(),
                                                    st().borderScreen.get(),
                                                    st().achInfoClip.get()};
    // Asserted, not expected: the loop below would otherwise index children that may not exist.
    ASSERT_EQ(main->numChildren(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(main->getChildAt(static_cast<int>(i)), expected[i]) << i;

    // A second start menu is another instance on top of the first; the field names the newest.
    send(GameEvent::SHOW_START_SCREEN);
    EXPECT_NE(st().startScreen, first);
    EXPECT_EQ(indexOf(st().startScreen.get()), indexOf(st().introScreen.get()) - 1);
    EXPECT_EQ(&main->ensureGameHost(), &host) << "one game host per run";
}
