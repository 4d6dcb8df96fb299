/*
 * Runs rt::AudioOut against a null backend that records each call as a text line, and against
 * SDL_mixer on SDL's dummy and disk drivers, which need no sound card. The fixture supplies a
 * small catalogue, a log sink and a clock the test moves by hand, so positions are exact numbers.
 * Started with a bare Null mode, the tests expect a loop to reach the backend inside the call;
 * started with Options and held or absent workers, it waits until its samples are made. Driver
 * variables have to be set before start(), because SDL reads them when its audio starts.
 */
#include "runtime/audio/AudioOut.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/audio/NullAudioBackend.h"
#include "runtime/core/Log.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using nlohmann::json;
using rt::AudioOut;

namespace {

// The values are chosen for the arithmetic of the tests. "tone" has no attack or release, so it
// lasts exactly 0.5 s and peaks at its gain of 0.5. "information" is 4 beats at 120 bpm, 2 s, and
// "menu" 4 beats at 240 bpm, 1 s. "broken" names a wave the synthesiser rejects, so it is known to
// the library but can never be made.
json catalogue() {
    // The track lists are spelled json::array because nlohmann reads a brace list as an object
    // when every element is a pair headed by a string.
    return {
        {"sounds",
         {{"click1", {{"wave", "square"}, {"freq", 900}, {"duration", 0.03}}},
          {"tone",
           {{"wave", "sine"},
            {"freq", 440},
            {"duration", 0.5},
            {"gain", 0.5},
            {"env", {{"a", 0}, {"r", 0}}}}},
          {"long", {{"wave", "sine"}, {"duration", 3}}},
          {"broken", {{"wave", "hum"}}}}},
        {"music",
         {{"information",
           {{"tempo", 120}, {"bars", 1}, {"tracks", json::array({{{"drum", "kick"}, {"pattern", "x..."}}})}}},
          {"menu",
           {{"tempo", 240}, {"bars", 1}, {"tracks", json::array({{{"drum", "hat"}, {"pattern", "x"}}})}}}}}};
}

// Members are destroyed in reverse order, so audio goes before the library it was started with.
// log goes before audio, which is why the destructor's body takes the sink away first: the sink's
// lambda writes to log through this.
struct AudioFixture : ::testing::Test {
    rt::ArtLibrary lib;
    AudioOut audio;
    std::vector<std::string> log;
    double clock = 0;
    AudioFixture() {
        lib.loadJson(catalogue());
        rt::Log::resetOnce(); // a warning an earlier test gave is this test's to give again
        rt::Log::setSink([this](const std::string& l) { log.push_back(l); });
        audio.setClock([this] { return clock; });
    }
    ~AudioFixture() override { rt::Log::setSink(nullptr); }
    // Counts lines that contain the text anywhere, so a test can check that something was reported
    // once without fixing the whole wording.
    int count(const std::string& part) const {
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                              [&](auto& l) { return l.find(part) != std::string::npos; }));
    }
    // Only for tests whose output is the null one: the pointer is dereferenced as it comes.
    rt::NullAudioBackend& null() { return *audio.nullBackend(); }
    // Null output whose workers wait for beginSynthesis(), as the host holds them until the first frame.
    static AudioOut::Options held(int workers) {
        AudioOut::Options o;
        o.mode = AudioOut::Mode::Null;
        o.workers = workers;
        o.holdSynthesis = true;
        return o;
    }
};

} // namespace

TEST_F(AudioFixture, NullBackendRecordsPlaysLoopsVolumesStopsAndMaster) {
    audio.start(lib, AudioOut::Mode::Null);
    audio.play("click1", 0.9); // before the worker got there: synthesised at once
    audio.play("click1", 0.9, -0.5);
    auto music = audio.loop("information", -1, 0);
    // The channel keeps 1.3 for the game to read back, while the backend is told 1: see "gain
    // information 1" below.
    music->setVolume(1.3);
    EXPECT_EQ(music->volume(), 1.3) << "kept as asked";
    // Pan 2 lies outside -1 to 1 and is recorded as 1. The second stop() adds no line.
    auto dial = audio.loop("tone", 10, 0.5, 2);
    dial->stop();
    dial->stop();
    audio.setMasterVolume(0);
    audio.setMasterVolume(0.9);
    audio.stopAll();
    // The exact list also shows what is not sent: "master 1" comes from start() itself, and
    // stopAll is one line with no separate stop for the music.
    EXPECT_EQ(null().lines(), (std::vector<std::string>{"master 1", "play click1 0.9 0",
                                                        "play click1 0.9 -0.5", "loop information x-1 0 0",
                                                        "gain information 1", "loop tone x10 0.5 1",
                                                        "stop tone", "master 0", "master 0.9", "stopAll"}));
    EXPECT_FALSE(music->playing());
    music->stop(); // after stopAll: harmless
    EXPECT_EQ(count("sound play click1"), 2);
}

// The tween path and setVolume obey the same rule. 1.3 reads back as 1.3 and goes out as 1; -2
// becomes 0 on both sides, so only the upper limit is left to the backend.
TEST_F(AudioFixture, ChannelVolumeAboveOneIsClampedOnlyAtTheMixer) {
    audio.start(lib, AudioOut::Mode::Null);
    auto ch = audio.loop("information", -1, 0);
    for (double v : {0.4, 1.0, 1.3, -2.0}) {
        ch->tweenSet("volume", v);
        EXPECT_EQ(ch->tweenGet("volume"), std::max(0.0, v));
        EXPECT_EQ(null().calls().back().value, std::clamp(v, 0.0, 1.0));
    }
    // NaN has to become 0 before it is stored: it would pass through ordinary comparisons and make
    // every later product NaN.
    ch->setVolume(std::nan(""));
    EXPECT_EQ(ch->volume(), 0);
    // A property the channel does not have gives an empty optional, not a zero that could be taken
    // for a value.
    EXPECT_FALSE(ch->tweenGet("pitch").has_value());
}

TEST_F(AudioFixture, UnknownOrBrokenNamesAreLoggedOncePlayNothing) {
    audio.start(lib, AudioOut::Mode::Null);
    null().clearCalls();
    audio.play("nope");
    audio.play("nope");
    auto ch = audio.loop("broken");
    // A sound that cannot be made still yields a channel, so callers may set its volume or stop it
    // without a null check.
    ASSERT_TRUE(ch);
    ch->setVolume(1);
    ch->stop();
    audio.loop("broken");
    EXPECT_FALSE(ch->playing());
    EXPECT_EQ(count("no sound or track named 'nope'"), 1);
    EXPECT_EQ(count("'broken' cannot be synthesised"), 1);
}

// waitUntilReady() returns although "broken" never becomes ready: a failed recipe counts as dealt
// with, otherwise the wait would not end.
TEST_F(AudioFixture, StartDoesNotWaitAndEverythingBecomesReady) {
    audio.start(lib, AudioOut::Mode::Null);
    audio.waitUntilReady();
    for (const char* n : {"click1", "tone", "long", "information"})
        EXPECT_TRUE(audio.ready(n)) << n;
    EXPECT_FALSE(audio.ready("broken"));
    EXPECT_NEAR(audio.length("information"), 2, 1e-4);
    EXPECT_NEAR(audio.length("tone"), 0.5, 1e-4);
}

TEST_F(AudioFixture, PositionFollowsTheClockAndWraps) {
    audio.start(lib, AudioOut::Mode::Null);
    auto ch = audio.loop("information");
    clock = 0.5;
    EXPECT_NEAR(ch->position(), 0.5, 1e-9);
    // One whole turn of the 2 s loop is taken off: 2.25 - 2 = 0.25.
    clock = 2.25;
    EXPECT_NEAR(ch->position(), 0.25, 1e-9);
    // Started at clock 2.25 and played once, so at clock 10 it is 7.75 s old. Its position stays
    // at the end, 0.5; wrapping would have given 0.25.
    auto once = audio.loop("tone", 1);
    clock = 10;
    EXPECT_NEAR(once->position(), 0.5, 1e-4);
}

// The game may hold a channel longer than the output that made it. Once that output is gone, the
// channel's calls must do nothing and its position reads 0.
TEST_F(AudioFixture, ChannelsOutlivingTheAudioOutAreHarmless) {
    std::shared_ptr<rt::SoundChannel> ch;
    {
        AudioOut other;
        other.start(lib, AudioOut::Mode::Null);
        ch = other.loop("information");
    }
    ch->setVolume(0.5);
    ch->stop();
    EXPECT_FALSE(ch->playing());
    EXPECT_EQ(ch->position(), 0);
}

// ---- SDL_mixer ---------------------------------------------------------------------------------------

namespace {
// Sets an environment variable for a scope, then puts back the former value, or removes the
// variable if there was none. Two guards on one variable nest properly, since the later one is
// destroyed first.
struct EnvGuard {
    std::string name;
    std::optional<std::string> old;
    EnvGuard(const char* n, const std::string& v) : name(n) {
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        if (const char* o = std::getenv(n)) old = o;
        ::setenv(n, v.c_str(), 1);
    }
    ~EnvGuard() {
        if (old)
            ::setenv(name.c_str(), old->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
};
} // namespace

TEST_F(AudioFixture, DummyDriverPlaysStealsOneShotsAndKeepsLoops) {
    EnvGuard driver("SDL_AUDIODRIVER", "dummy");
    audio.start(lib, AudioOut::Mode::Device);
    ASSERT_EQ(audio.backend().name(), "sdl_mixer");
    auto loopA = audio.loop("long", -1, 0.5);
    auto loopB = audio.loop("information", -1, 1.3);
    // Each of these lasts 3 s, so sixty started in a row overlap instead of ending in between.
    // Room for a new sound must come from the one-shots, never from the two loops.
    for (int i = 0; i < 60; ++i)
        audio.play("long", 0.9);
    EXPECT_TRUE(loopA->playing());
    EXPECT_TRUE(loopB->playing());
    auto late = audio.loop("tone", 1);
    EXPECT_TRUE(late->playing()) << "a new channel steals the oldest one-shot";
    loopA->stop();
    // A repeated stop must not reach whatever sounds now: loopB is checked right after it.
    loopA->stop();
    EXPECT_FALSE(loopA->playing());
    EXPECT_TRUE(loopB->playing());
    audio.setMasterVolume(0);
    audio.stopAll();
    EXPECT_FALSE(loopB->playing());
    audio.shutdown();
}

// The host holds the workers until the first frame is drawn; then what waited is made and plays.
TEST_F(AudioFixture, HeldWorkersMakeNothingUntilSynthesisBegins) {
    audio.start(lib, held(2));
    auto ch = audio.loop("information");
    // Gives workers that ignored the hold time to make something, so the checks below would catch
    // them.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(null().lines() == std::vector<std::string>{"master 1"});
    EXPECT_FALSE(audio.ready("click1"));
    EXPECT_FALSE(audio.ready("information"));
    audio.beginSynthesis();
    // Polls for at most 500 waits of 10 ms, about 5 s, and leaves the making to the workers.
    for (int i = 0; i < 500 && !(audio.ready("click1") && audio.ready("information")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(audio.ready("click1"));
    ASSERT_TRUE(audio.ready("information"));
    const auto lines = null().lines();
    // Searched for rather than compared as a whole list; the loop carries the default volume 1 and
    // pan 0.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "loop information x-1 1 0"), lines.end())
        << "the loop asked for before it was made";
}

// A track that nothing waits for is not made once the game asks for one after it in the order of
// preference: started on a level, the game never shows the menu.
TEST_F(AudioFixture, ATrackTheGameIsPastIsNotMadeUntilAskedFor) {
    const auto settle = [&](const char* name) {
        for (int i = 0; i < 500 && !audio.ready(name); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // time for a wrongly queued track
    };
    // Asked for before the game names its order, then left for a level's track at once.
    audio.start(lib, held(1));
    auto menu = audio.loop("menu");
    audio.prefer({"menu", "information"});
    // Takes away the only channel waiting for "menu". With "information" asked for next, and later
    // in the order, both conditions for passing the menu over hold.
    menu->stop();
    auto later = audio.loop("information");
    audio.beginSynthesis();
    settle("information");
    EXPECT_FALSE(later->waiting());
    EXPECT_FALSE(audio.ready("menu")) << "passed over: nothing waits for it and the game is past it";
    // Being passed over is not final: a new request puts the track back in line.
    menu = audio.loop("menu");
    settle("menu");
    EXPECT_TRUE(audio.ready("menu")) << "still made once it is asked for";
    EXPECT_FALSE(menu->waiting());
    audio.shutdown();
}

// At the game's end the driver is left for the process's end to stop: stopping it waits for its device
// watcher. An ordinary shutdown stops it, so the next start may pick another driver.
TEST_F(AudioFixture, TheDriverIsStoppedAtShutdownOnlyAndLeftUpAtTheGamesEnd) {
    EnvGuard driver("SDL_AUDIODRIVER", "dummy");
    audio.start(lib, AudioOut::Mode::Device);
    ASSERT_EQ(audio.backend().name(), "sdl_mixer");
    audio.shutdown();
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
    audio.start(lib, AudioOut::Mode::Device);
    ASSERT_EQ(audio.backend().name(), "sdl_mixer");
    audio.shutdownForExit();
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_AUDIO));
    audio.shutdown();
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_AUDIO)) << "left to the process's end, not to a later shutdown";
    // SDL counts the starts of a subsystem. The test gives back the one shutdownForExit() left, so
    // the next start can initialise audio afresh with the disk driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);

    // A driver that starts but opens no device is not stopped when the device is taken, which would hold
    // that frame, but at shutdown.
    EnvGuard disk("SDL_AUDIODRIVER", "disk");
    // The folder does not exist, so the driver itself starts but opening its output file fails.
    EnvGuard nowhere("SDL_DISKAUDIOFILE", "/nonexistent/folder/out.raw");
    audio.start(lib, AudioOut::Mode::Device);
    // Playing falls back to the null backend while SDL's audio is still up; only the shutdown
    // below takes it down.
    EXPECT_EQ(audio.backend().name(), "null");
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_AUDIO));
    audio.shutdown();
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
}

// Here SDL's audio cannot start at all, unlike the driver above that starts and then opens no
// device. Calls still work, and the fallback is logged once.
TEST_F(AudioFixture, NoSoundDeviceCarriesOnSilently) {
    EnvGuard driver("SDL_AUDIODRIVER", "no-such-driver");
    audio.start(lib, AudioOut::Mode::Device);
    EXPECT_EQ(audio.backend().name(), "null");
    audio.play("click1");
    auto ch = audio.loop("information");
    ch->setVolume(1);
    EXPECT_EQ(count("running silent"), 1);
}

// The disk driver writes the mixed output to a file in real time: a played tone must be there at the
// level the recipe and the volumes give.
TEST_F(AudioFixture, DiskDriverOutputHoldsTheToneAtTheExpectedLevel) {
    // The process id keeps test processes running side by side from writing to one file.
    std::string file =
        (std::filesystem::temp_directory_path() / ("audio-disk-" + std::to_string(::getpid()) + ".raw"))
            .string();
    EnvGuard driver("SDL_AUDIODRIVER", "disk");
    EnvGuard out("SDL_DISKAUDIOFILE", file);
    EnvGuard delay("SDL_DISKAUDIODELAY", "0");
    struct Case {
        double volume, master, expected;
    };
    // Expected peak is recipe gain times clamped volume times master: 0.5 x 1 x 1 = 0.5, then 0.5
    // x 1 x 0.5 = 0.25. Were 1.3 not clamped, the second would be 0.325, well outside the
    // tolerance of 0.02.
    for (Case c : {Case{1, 1, 0.5}, Case{1.3, 0.5, 0.25}}) {
        audio.start(lib, AudioOut::Mode::Device);
        ASSERT_EQ(audio.backend().name(), "sdl_mixer");
        audio.setMasterVolume(c.master);
        auto ch = audio.loop("tone", 1, c.volume);
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        // Closes the device before the file is read, so its size and content no longer change.
        audio.shutdown();

        // Two bytes a sample, left and right in turn: 44100 samples are half a second at 44100 Hz.
        std::vector<int16_t> samples(std::filesystem::file_size(file) / 2);
        std::ifstream in(file, std::ios::binary);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        ASSERT_GT(samples.size(), 44100u) << "at least half a second of output";
        int peak = 0;
        double sum = 0;
        size_t loud = 0;
        for (int16_t v : samples) {
            peak = std::max(peak, std::abs(int(v)));
            // Leaves out the silence around the tone, which would pull the RMS down; the few
            // samples lost near zero crossings hardly matter.
            if (std::abs(int(v)) > 100) sum += double(v) * v, ++loud;
        }
        EXPECT_NEAR(peak / 32767.0, c.expected, 0.02) << c.volume << " x " << c.master;
        // A sine's RMS over its sounding part is peak / sqrt 2.
        ASSERT_GT(loud, 20000u);
        EXPECT_NEAR(std::sqrt(sum / loud) / 32767.0, c.expected / std::sqrt(2), 0.03);
        std::filesystem::remove(file);
    }
}

// ---- sounds asked for before they are synthesised ------------------------------------------------------

// No workers: waitUntilReady synthesises in queue order, so the test decides when samples appear.
TEST_F(AudioFixture, EarlyLoopsStartWhenReadyWithWhatTheyWereToldLateEffectsAreDropped) {
    // Two clocks are at work: this one measures how late an effect is, while the fixture's clock
    // gives positions.
    double now = 0;
    audio.setLateClock([&] { return now; });
    AudioOut::Options o;
    o.mode = AudioOut::Mode::Null;
    o.workers = 0;
    audio.start(lib, o);
    // Drops the "master 1" that start() sends, so the list can be checked as empty while
    // everything waits.
    null().clearCalls();

    auto menu = audio.loop("menu", -1, 0.5);
    auto music = audio.loop("information", -1, 0);
    EXPECT_TRUE(music->waiting());
    EXPECT_TRUE(music->playing()) << "a waiting loop counts as started";
    EXPECT_EQ(music->position(), 0);
    // Volume and pan set during the wait are kept and handed over with the start, giving "loop
    // information x-1 1 -0.5" with no gain line after it.
    music->setVolume(1.3);
    music->setPan(-0.5);
    // Stopped while waiting, so it must never start, even though its samples are made later.
    auto stopped = audio.loop("long");
    stopped->stop();
    auto broken = audio.loop("broken");
    audio.play("click1", 0.8); // will be 0.45 s late
    now = 0.2;
    audio.play("tone", 0.5); // 0.25 s late: still plays
    audio.prefer({"menu", "nope"});
    EXPECT_TRUE(null().calls().empty()) << "nothing reaches the backend before its samples exist";

    // Both clocks are moved before the samples appear, because lateness is judged at that moment:
    // "click1" is 0.45 s late and dropped, "tone" 0.25 s and kept.
    now = 0.45;
    clock = 1;
    audio.waitUntilReady();
    // Effects first, the last asked for first; then the preferred track.
    EXPECT_EQ(null().lines(), (std::vector<std::string>{"play tone 0.5 0", "loop menu x-1 0.5 0",
                                                        "loop information x-1 1 -0.5"}));
    EXPECT_FALSE(music->waiting());
    EXPECT_TRUE(music->playing());
    // Clock 1 less the 0.45 at which the wait ended; time spent waiting is not counted as played.
    EXPECT_NEAR(music->position(), 0.55, 1e-9) << "measured from when it really started";
    music->setVolume(0.5);
    EXPECT_EQ(null().lines().back(), "gain information 0.5");
    EXPECT_FALSE(stopped->playing());
    EXPECT_FALSE(broken->playing());
    EXPECT_EQ(count("'click1' was ready 0.45"), 1);
    EXPECT_EQ(count("'broken' cannot be synthesised"), 1);
    audio.loop("broken");
    EXPECT_EQ(count("'broken' cannot be synthesised"), 1) << "reported once";
    audio.play("click1", 0.8);
    EXPECT_EQ(null().lines().back(), "play click1 0.8 0") << "once ready, effects play at once";
}

TEST_F(AudioFixture, WorkersStartWhatWaitsAndStopAllCancelsIt) {
    AudioOut::Options o;
    o.mode = AudioOut::Mode::Null;
    o.workers = 3;
    audio.start(lib, o);
    auto music = audio.loop("information", 2, 0.7);
    audio.waitUntilReady();
    EXPECT_FALSE(music->waiting());
    EXPECT_TRUE(music->playing());
    const auto lines = null().lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "loop information x2 0.7 0"), lines.end());

    audio.start(lib, o);
    auto early = audio.loop("information");
    // The workers may or may not have made the track by now. The result has to be the same: a
    // waiting loop is cancelled, a running one stopped.
    audio.stopAll();
    EXPECT_FALSE(early->playing());
    audio.waitUntilReady();
    EXPECT_FALSE(early->playing()) << "stopped before its samples were ready: never starts";
    audio.shutdown();
}
