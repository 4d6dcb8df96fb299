/*
 * Sends effect requests through PlaySnd and reads back what the null audio backend recorded: the
 * play lines, voices, volumes and pans. The fixture resets the service before each test, so the
 * tests that play something first call init with the stage size, from which the centre and the
 * reach are derived. Recorded calls are cleared just before the requests under test, so index 0 is
 * the first playback. The effect switch and volume are shared by the whole service, not held per
 * request.
 */
#include "ServicesFixture.h"

#include <set>

using Sounds = ServicesTest;

TEST_F(Sounds, FiftyTwoIdsEachWithItsOwnExportName) {
    // A set drops duplicates, so its size counts distinct ids; the export names get the same check
    // below.
    std::set<std::string_view> ids(sounds::ids().begin(), sounds::ids().end());
    EXPECT_EQ(ids.size(), 52u);
    std::set<std::string> names;
    int soundSuffix = 0, sSuffix = 0;
    for (auto id : sounds::ids()) {
        const auto n = sounds::exportName(id);
        names.insert(n);
        // Each comparison adds 0 or 1. Of the 52 names, 19 are the id plus "Sound", like
        // shoot8BITSound, and 22 the id plus "S", like ropeCutS; the other 11, such as Zanos, fit
        // neither pattern.
        soundSuffix += n == std::string(id) + "Sound";
        sSuffix += n == std::string(id) + "S";
    }
    EXPECT_EQ(names.size(), 52u);
    EXPECT_EQ(soundSuffix, 19);
    EXPECT_EQ(sSuffix, 22);
    const std::pair<const char*, const char*> table[] = {{"snd_ach", "snd_ach"},
                                                         {"shoot8BIT", "shoot8BITSound"},
                                                         {"weapOn", "weapOnSound"},
                                                         {"buyErr", "buyErrorSound"},
                                                         {"click1", "clickSound"},
                                                         {"click2", "clickBetSound"},
                                                         {"phoneClick", "phoneClickSound"},
                                                         {"zanos", "Zanos"},
                                                         {"raceCarHit", "HitSound"},
                                                         {"raceEngineRev", "EngineRev"},
                                                         {"carGas", "carGasDopros"},
                                                         {"carBodyExpl", "carBodyExplosion"},
                                                         {"splashWater", "splashWaterLargeS"},
                                                         {"magnetMove", "magnetMoveS"},
                                                         {"ropeCut", "ropeCutS"},
                                                         {"nope", ""}};
    for (auto [id, name] : table)
        EXPECT_EQ(sounds::exportName(id), name) << id;
}

TEST_F(Sounds, EveryRequestIsANewCentredPlaybackAtTheEffectVolume) {
    sounds::init(480, 320);
    EXPECT_DOUBLE_EQ(sounds::cenX, 240);
    EXPECT_DOUBLE_EQ(sounds::cenY, 160);
    EXPECT_NEAR(sounds::stageReach, 480 / 1.4, 1e-9);
    null().clearCalls();
    sounds::PlaySnd("headExplos");
    sounds::PlaySnd("headExplos");
    sounds::PlaySnd("carGas", 0.3); // a distance factor without a source changes nothing
    sounds::PlaySnd("carGas");
    EXPECT_EQ(calls("play"),
              (std::vector<std::string>{"play headExplosSound 0.9 0", "play headExplosSound 0.9 0",
                                        "play carGasDopros 0.9 0", "play carGasDopros 0.9 0"}));
    // The checks below index into the calls, so a wrong count has to end the test here.
    ASSERT_EQ(null().calls().size(), 4u);
    EXPECT_NE(null().calls()[0].voice, null().calls()[1].voice) << "two overlapping playbacks";
    EXPECT_TRUE(null().playing(null().calls()[0].voice));
    EXPECT_TRUE(null().playing(null().calls()[1].voice));
}

TEST_F(Sounds, SilencedPlaybackStillStartsButOffOrQuietEffectsDoNot) {
    sounds::init(480, 320);
    audio->setMasterVolume(0); // the application in the background
    null().clearCalls();
    sounds::PlaySnd("shoot");
    ASSERT_EQ(calls("play").size(), 1u);
    EXPECT_EQ(null().appliedGain(null().calls()[0].voice), 0);

    null().clearCalls();
    sounds::sndEnable = false;
    sounds::PlaySnd("shoot");
    // Effects go back on before the volume drops, so the second request is refused for its volume
    // alone.
    sounds::sndEnable = true;
    sounds::vol = 0.0005;
    sounds::PlaySnd("shoot");
    EXPECT_TRUE(calls("play").empty());
}

TEST_F(Sounds, UnknownIdsAreLoggedOnceAndPlayNothing) {
    sounds::init(480, 320);
    null().clearCalls();
    sounds::PlaySnd("kaboom");
    sounds::PlaySnd("kaboom");
    EXPECT_TRUE(calls("play").empty());
    EXPECT_EQ(logged("unknown effect 'kaboom'"), 1);
}

TEST_F(Sounds, ASourceNodeAttenuatesAndPansByItsPlace) {
    sounds::init(480, 320);
    auto node = std::make_shared<rt::DisplayNode>();
    stage->addChild(node);
    // With y at the centre, distance is horizontal: at x 480 it is 240 of a reach of 342.86, or
    // 0.7, leaving 0.9 * 0.3 = 0.27. Pan is 240 / 240 = 1, and the factor does not change it.
    const struct {
        double x, y, factor, volume, pan;
    } cases[] = {
        {240, 160, 1, 0.9, 0}, // at the centre
        {480, 160, 1, 0.9 * (1 - 240 / (480 / 1.4)), 1},
        {0, 160, 1, 0.9 * (1 - 240 / (480 / 1.4)), -1},
        {480, 160, 0.3, 0, 1}, // beyond the reach
    };
    for (const auto& c : cases) {
        node->setPosition(c.x, c.y);
        null().clearCalls();
        sounds::PlaySnd("rockFall", c.factor, node.get());
        // A source out of reach still makes one call, with volume 0, whereas a vol near zero makes
        // none.
        ASSERT_EQ(null().calls().size(), 1u);
        EXPECT_NEAR(null().calls()[0].value, c.volume, 1e-9) << c.x << " " << c.factor;
        EXPECT_NEAR(null().calls()[0].pan, c.pan, 1e-9) << c.x;
    }
}
