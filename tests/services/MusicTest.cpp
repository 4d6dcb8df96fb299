/*
 * Checks the cross-fades of musicEnv by ticking them by hand and reading the volumes after each
 * tick. fadeTo makes the current track the outgoing one and starts the new one silently; vol then
 * gives the target, and each fadeTick moves volumes by volFadeSpeed until fading() is false.
 * musicEnv keeps its state outside the fixture, so set-up calls init and sets the speed again.
 * Volumes are checked in the channels, and in the null backend's calls where what the mixer
 * receives matters.
 */
#include "ServicesFixture.h"
#include "runtime/audio/SoundChannel.h"

namespace {
class Music : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        musicEnv::init();
        musicEnv::volFadeSpeed = 0.05;
    }
    void fade(const char* id, double v) {
        // The target is set after fadeTo and before a tick runs, so the whole rise heads for it.
        musicEnv::fadeTo(id);
        musicEnv::vol = v;
    }
    // Ticks until the fade is over; the number of the tick that ended it.
    int ticksToEnd(int limit = 200) {
        // With no fade running this returns 1, since the check comes after a tick; a fade that
        // outlasts the limit gives -1, which no expected count matches.
        for (int n = 1; n <= limit; ++n) {
            musicEnv::fadeTick();
            if (!musicEnv::fading()) return n;
        }
        return -1;
    }
    double gainOf(const std::shared_ptr<rt::SoundChannel>& c) {
        // Walks backwards to the latest gain sent for this sound. Calls are matched by the sound's
        // name, so two copies of one track can't be told apart; -1 means none was found.
        for (auto it = null().calls().rbegin(); it != null().calls().rend(); ++it)
            if (it->sound == c->sound() && (it->op == "gain" || it->op == "loop")) return it->value;
        return -1;
    }
};
} // namespace

TEST_F(Music, TwentyNineTracksNoLevel8AndTheRaceTrackIsRacingMusic) {
    EXPECT_EQ(musicEnv::ids().size(), 29u);
    EXPECT_EQ(musicEnv::exportName("race"), "racingMusic");
    EXPECT_EQ(musicEnv::exportName("level20"), "level20Music");
    EXPECT_EQ(musicEnv::exportName("level8"), "");
}

TEST_F(Music, FirstFadeOfTheRunRisesOverFourteenTicks) {
    fade("level20", 0.7);
    EXPECT_TRUE(musicEnv::musicOn());
    EXPECT_TRUE(musicEnv::fading());
    ASSERT_EQ(calls("loop"), (std::vector<std::string>{"loop level20Music x-1 0 0"}));
    // 0.7 / 0.05 = 14: with nothing to fade out, the rise starts on the first tick.
    EXPECT_EQ(ticksToEnd(), 14);
    EXPECT_DOUBLE_EQ(musicEnv::currentVolume(), 0.7);
    EXPECT_DOUBLE_EQ(musicEnv::currentChannel()->volume(), 0.7);
}

TEST_F(Music, CrossFadeBetweenTwoTracksAtPointSevenTickByTick) {
    fade("map", 0.7);
    ticksToEnd();
    const auto oldTrack = musicEnv::currentChannel();
    fade("level1", 0.7);
    const auto newTrack = musicEnv::currentChannel();
    ASSERT_NE(oldTrack, newTrack);
    // tick: outgoing and current volume after it
    const struct {
        // The new track waits until the old one has come down to 0.35 at tick 7, then both move by
        // 0.05 a tick. From there the current volume is 0.05 x (tick - 6), so 0.7 is due at tick
        // 20.
        int tick;
        double out, cur;
    } table[] = {{1, 0.65, 0}, {6, 0.4, 0}, {7, 0.35, 0.05}, {13, 0.05, 0.35}, {14, 0, 0.4}, {19, 0, 0.65}};
    int n = 0;
    for (const auto& row : table) {
        // Rows are cumulative: only the ticks missing since the previous row are run.
        while (n < row.tick) {
            musicEnv::fadeTick();
            ++n;
        }
        EXPECT_NEAR(musicEnv::outgoingVolume(), row.out, 1e-9) << "tick " << row.tick;
        EXPECT_NEAR(musicEnv::currentVolume(), row.cur, 1e-9) << "tick " << row.tick;
        EXPECT_NEAR(oldTrack->volume(), row.out, 1e-9) << "tick " << row.tick;
        EXPECT_NEAR(newTrack->volume(), row.cur, 1e-9) << "tick " << row.tick;
        EXPECT_TRUE(musicEnv::fading());
    }
    musicEnv::fadeTick(); // the 20th
    EXPECT_FALSE(musicEnv::fading());
    EXPECT_DOUBLE_EQ(newTrack->volume(), 0.7);
    EXPECT_FALSE(oldTrack->playing());
    EXPECT_FALSE(musicEnv::hasOutgoing());
}

TEST_F(Music, InformationRisesToOnePointThreeWhileTheMixerGetsAtMostOne) {
    fade("map", 0.6);
    ticksToEnd();
    fade("information", 1.3);
    // 1.3 / 0.05 = 26, so here the rise begins on the first tick, while the old track is still
    // fading from 0.6.
    EXPECT_EQ(ticksToEnd(), 26);
    EXPECT_DOUBLE_EQ(musicEnv::currentVolume(), 1.3);
    const auto ch = musicEnv::currentChannel();
    EXPECT_DOUBLE_EQ(ch->volume(), 1.3);
    // The channel keeps 1.3 but the backend is sent no more than 1.
    EXPECT_DOUBLE_EQ(gainOf(ch), 1.0);
    // The next fade starts the outgoing track from the unclamped target.
    fade("weapon", 0.7);
    musicEnv::fadeTick();
    // 1.3 - 0.05. Starting from the clamped 1 would give 0.95 and an audible drop at once, whereas
    // the gain stays at 1 for now.
    EXPECT_NEAR(musicEnv::outgoingVolume(), 1.25, 1e-9);
    EXPECT_DOUBLE_EQ(gainOf(ch), 1.0);
}

TEST_F(Music, TheTimerRunsOnTheClockOnlyWhileAFadeIsInProgress) {
    fade("level20", 0.7);
    int framesRun = 0;
    // The limit of 50 lets a fade that never ends fail the check below instead of hanging the run.
    while (musicEnv::fading() && framesRun < 50) {
        stage->runFrame();
        ++framesRun;
    }
    // 14 ticks of 10 ms: under six frames at 24 per second.
    EXPECT_GE(framesRun, 3);
    // A frame lasts about 41.7 ms and holds about four ticks, so 140 ms takes between three and
    // four frames; the bounds leave some room for how the ticks fall.
    EXPECT_LE(framesRun, 6);
    EXPECT_DOUBLE_EQ(musicEnv::currentChannel()->volume(), 0.7);
    musicEnv::vol = 0.2; // after the fade: nothing changes until the next fadeTo
    frames(10);
    EXPECT_DOUBLE_EQ(musicEnv::currentChannel()->volume(), 0.7);
    EXPECT_FALSE(musicEnv::fading());
}

TEST_F(Music, PlayedFalseSilencesOnceAndTheNextFadeWaitsOnTheStoppedTrack) {
    fade("level20", 0.7);
    ticksToEnd();
    const auto menu = musicEnv::currentChannel();
    musicEnv::played(false);
    EXPECT_FALSE(menu->playing());
    EXPECT_FALSE(musicEnv::musicOn());
    const auto before = null().calls().size();
    musicEnv::played(false);
    EXPECT_EQ(null().calls().size(), before) << "the second call does nothing";

    fade("map", 0.6);
    int silent = 0;
    // The tick that first makes the new track audible also ends this loop and is counted in
    // silent.
    while (musicEnv::currentVolume() == 0 && silent < 50) {
        musicEnv::fadeTick();
        ++silent;
    }
    EXPECT_GE(silent, 5) << "a few ticks of silence first";
    // 0.6 takes 12 steps of 0.05: one was made in the loop above, 11 remain.
    EXPECT_EQ(ticksToEnd() + silent, silent + 11);
    EXPECT_DOUBLE_EQ(musicEnv::currentChannel()->volume(), 0.6);
}

TEST_F(Music, TwoFadesInOneTickCutTheOldestAndFadeTheSilentOneFromTheTarget) {
    fade("map", 0.7);
    ticksToEnd();
    const auto playing = musicEnv::currentChannel();
    fade("casino", 0.7);
    const auto silent = musicEnv::currentChannel();
    // No tick has run since the fade to casino, so there are three tracks for two places. The
    // oldest is dropped and casino, still at volume 0, becomes the outgoing one.
    fade("race", 0.7);
    EXPECT_FALSE(playing->playing()) << "stopped at once";
    EXPECT_EQ(musicEnv::outgoingChannel(), silent);
    musicEnv::fadeTick();
    // 0.7 - 0.05: the outgoing volume starts from the target and not from the 0 that casino had
    // reached.
    EXPECT_NEAR(silent->volume(), 0.65, 1e-9) << "heard fading out from the target";
    EXPECT_EQ(musicEnv::currentChannel()->sound(), "racingMusic");
}

TEST_F(Music, TheSameIdAgainStartsASecondCopyAndFadesTheFirst) {
    fade("map", 0.6);
    ticksToEnd();
    const auto first = musicEnv::currentChannel();
    fade("map", 0.6);
    // Asking for the track already playing is not ignored; it gets a new channel and the old copy
    // fades out like any other track.
    EXPECT_NE(musicEnv::currentChannel(), first);
    EXPECT_EQ(calls("loop").size(), 2u);
    ticksToEnd();
    EXPECT_FALSE(first->playing());
    EXPECT_TRUE(musicEnv::currentChannel()->playing());
}

TEST_F(Music, UnknownTracksAreLoggedOnceAndChangeNothing) {
    fade("map", 0.6);
    ticksToEnd();
    const auto before = calls("loop").size();
    musicEnv::fadeTo("level8");
    musicEnv::fadeTo("level8");
    EXPECT_EQ(calls("loop").size(), before);
    // The unknown id must not replace the current name, and the current track must go on playing.
    EXPECT_EQ(musicEnv::curMusName, "map");
    EXPECT_EQ(logged("unknown track 'level8'"), 1);
    EXPECT_TRUE(musicEnv::currentChannel()->playing());
}

TEST_F(Music, PlayedTrueReturnsToTheLastTrackFromItsStart) {
    musicEnv::played(true);
    // With no track requested before, played(true) has nothing to return to and starts none.
    EXPECT_TRUE(calls("loop").empty()) << "nothing asked for yet";
    fade("final", 1);
    musicEnv::played(false);
    musicEnv::played(true);
    // One loop from the fade and a second from played(true): the track is started anew, not
    // resumed.
    EXPECT_EQ(calls("loop").size(), 2u);
    EXPECT_TRUE(musicEnv::musicOn());
}
