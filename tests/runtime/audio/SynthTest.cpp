/*
 * Renders small recipes with rt::Synth and measures the samples: level, frequency, and silence
 * where nothing should sound. Samples are 16-bit with left and right in turn, and the windows
 * given to the helpers are counted in frames at 44100 a second, so 0.05 s is 2205 frames. Most
 * checks allow a tolerance, but lengths, silence and the comparison between thread counts are
 * exact. Bad recipes go through both the render and the cheaper check functions, which have to
 * agree.
 */
#include "runtime/audio/Synth.h"
#include "runtime/art/ArtLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

using nlohmann::json;
using rt::Pcm;
using rt::Synth;

namespace {
// Largest absolute sample of either channel in frames [from, to).
int peak(const Pcm& p, size_t from = 0, size_t to = SIZE_MAX) {
    int m = 0;
    // With the default end, 2 * to wraps round to SIZE_MAX - 1, which is still past any buffer, so
    // the minimum picks the buffer's size.
    for (size_t i = 2 * from; i < std::min(p.samples.size(), 2 * to); ++i)
        m = std::max(m, std::abs(int(p.samples[i])));
    return m;
}
// Measures the left channel only, stepping a whole frame at a time; an empty window gives 0.
double rms(const Pcm& p, size_t from, size_t to) {
    double s = 0;
    size_t n = 0;
    for (size_t i = 2 * from; i < std::min(p.samples.size(), 2 * to); i += 2, ++n)
        s += double(p.samples[i]) * p.samples[i];
    return n ? std::sqrt(s / n) : 0;
}
// Rising zero crossings of the left channel per second over a stretch of frames.
double frequency(const Pcm& p, size_t from, size_t to) {
    int ups = 0;
    // Looks back one frame, hence from + 1. The window must lie inside the buffer, as nothing here
    // cuts it short.
    for (size_t i = from + 1; i < to; ++i)
        ups += p.samples[2 * (i - 1)] < 0 && p.samples[2 * i] >= 0;
    // The result moves in steps of one crossing, 44100 / (to - from) Hz: 20 Hz for a window of
    // 2205 frames. Tolerances have to be wider than that.
    return ups * double(Pcm::kRate) / double(to - from);
}
} // namespace

// Equal temperament around A4 = 440: C4 is nine semitones down, 440 x 2^(-9/12) = 261.63, and Eb3
// eighteen down, 155.56.
TEST(Synth, PitchNames) {
    EXPECT_NEAR(Synth::pitch("A4"), 440, 1e-9);
    EXPECT_NEAR(Synth::pitch("C4"), 261.6256, 1e-3);
    EXPECT_NEAR(Synth::pitch("C#5"), 554.3653, 1e-3);
    EXPECT_NEAR(Synth::pitch("Eb3"), 155.5635, 1e-3);
    // In turn: an unknown letter, no octave, trailing characters, nothing at all, a flat without
    // an octave, and an octave too high.
    for (const char* bad : {"H4", "A", "A44x", "", "Cb", "C12"})
        EXPECT_THROW(Synth::pitch(bad), rt::SynthError) << bad;
}

TEST(Synth, ToneHasItsLengthLevelAndFrequencySweep) {
    auto p = Synth::renderSound({{"wave", "sine"},
                                 {"freq", 1000},
                                 {"freqEnd", 250},
                                 {"duration", 0.5},
                                 {"gain", 0.5},
                                 {"env", {{"a", 0}, {"r", 0.1}}}});
    // The release comes on top of the duration: 0.5 + 0.1 = 0.6 s, rounded up to a whole frame.
    EXPECT_EQ(p.frames(), static_cast<size_t>(std::ceil(0.6 * Pcm::kRate)));
    EXPECT_NEAR(peak(p), 0.5 * 32767, 0.01 * 32767);
    // The sweep is exponential: the frequency at a window's centre is 1000 * 0.25^(t / 0.5).
    EXPECT_NEAR(frequency(p, 0, 2205), 933, 50);
    // The centre, frame 21025, is at 0.477 s: 1000 x 0.25^0.953 is about 266.
    EXPECT_NEAR(frequency(p, 20000, 22050), 266, 30);
    EXPECT_EQ(p.samples.back(), 0) << "the release ends in silence";
    // Left and right are equal at centre pan; hard left silences the right.
    EXPECT_EQ(p.samples[2001], p.samples[2000]);
    auto left = Synth::renderSound({{"wave", "square"}, {"pan", -1}, {"duration", 0.1}});
    EXPECT_GT(peak(left), 30000);
    // Odd indices are the right channel, which must be exactly zero and not merely quiet.
    for (size_t i = 1; i < left.samples.size(); i += 2)
        ASSERT_EQ(left.samples[i], 0);
}

TEST(Synth, EveryWaveSoundsAndTheFiltersCutWhatTheySay) {
    for (const char* w : {"sine", "square", "saw", "triangle", "noise"}) {
        auto p = Synth::renderSound({{"wave", w}, {"freq", 300}, {"duration", 0.2}});
        EXPECT_GT(rms(p, 0, 8000), 5000) << w;
    }
    auto noise = Synth::renderSound({{"wave", "noise"}, {"duration", 0.3}});
    auto low = Synth::renderSound({{"wave", "noise"}, {"duration", 0.3}, {"lowpass", 300}});
    auto high = Synth::renderSound({{"wave", "noise"}, {"duration", 0.3}, {"highpass", 8000}});
    // The window leaves out the first 1000 frames, where the envelope and filter are still
    // settling.
    EXPECT_LT(rms(low, 1000, 12000), 0.4 * rms(noise, 1000, 12000));
    // High-passed noise keeps little of the slow sine underneath.
    auto sineHigh =
        Synth::renderSound({{"wave", "sine"}, {"freq", 100}, {"duration", 0.3}, {"highpass", 5000}});
    // A full-scale sine has an RMS near 23170, so under 500 means that almost nothing of the 100
    // Hz tone gets past a cutoff of 5000.
    EXPECT_LT(rms(sineHigh, 2000, 12000), 500);
    // Guards against a high-pass that simply silences everything, which would satisfy the sine
    // check as well.
    EXPECT_GT(rms(high, 1000, 12000), 2000);
}

// The layers cover frames 0 to 2205 and 8820 to 11025. A release of 0 leaves no tail, so the gap
// between them can be checked for exact silence.
TEST(Synth, LayersStartWhenToldAndEchoRepeats) {
    auto p = Synth::renderSound(
        {{"layers",
          json::array({{{"wave", "sine"}, {"duration", 0.05}, {"env", {{"r", 0}}}},
                       {{"wave", "sine"}, {"start", 0.2}, {"duration", 0.05}, {"env", {{"r", 0}}}}})}});
    EXPECT_GT(peak(p, 0, 2000), 10000);
    EXPECT_EQ(peak(p, 2300, 8700), 0);
    EXPECT_GT(peak(p, 8900, 10900), 10000);
    auto echo = Synth::renderSound({{"wave", "sine"},
                                    {"duration", 0.05},
                                    {"env", {{"r", 0}}},
                                    {"echo", {{"delay", 0.1}, {"feedback", 0.5}, {"mix", 1}}}});
    // The buffer has to grow well past the 0.05 s tone, or the fading repeats would be cut off.
    EXPECT_GT(echo.seconds(), 0.5);
    EXPECT_NEAR(peak(echo, 4410, 4410 + 2205), 32767, 400) << "first repeat at full mix";
    EXPECT_NEAR(peak(echo, 8820, 8820 + 2205), 0.5 * 32767, 400) << "second at the feedback level";
}

TEST(Synth, MusicLoopHasItsLengthNotesAndDrumsAndWrapsItsTails) {
    // Three rests of one beat put the note at 3 x 0.5 = 1.5 s, frame 66150. That is just after the
    // window expected to be silent and before the one its pitch is measured in.
    json track = {{"tempo", 120},
                  {"bars", 1},
                  {"instruments", {{"pad", {{"wave", "triangle"}, {"env", {{"a", 0.001}, {"r", 0.4}}}}}}},
                  {"tracks", json::array({{{"instrument", "pad"}, {"notes", "- - - A4:1"}, {"gain", 0.5}},
                                          {{"drum", "kick"}, {"pattern", "x..."}, {"step", 1}}})}};
    auto p = Synth::renderMusic(track);
    EXPECT_EQ(p.frames(), 2u * Pcm::kRate) << "4 beats at 120 bpm";
    // The note on beat 4 releases past the end: its tail comes round to the start, under the kick.
    auto noKick = track;
    // With the kick gone, sound at the start of the loop can only be the note's wrapped tail.
    noKick["tracks"].erase(1);
    auto tail = Synth::renderMusic(noKick);
    EXPECT_GT(peak(tail, 0, 2000), 1000);
    EXPECT_EQ(peak(tail, 16000, 66000), 0) << "silent from the end of the wrapped tail until the note";
    EXPECT_NEAR(frequency(tail, 67000, 78000), 440, 20);
    EXPECT_GT(peak(p, 0, 4000), peak(tail, 0, 4000)) << "the kick sounds on beat 1";
    // A two-beat pattern repeats to fill the bar.
    auto rep =
        Synth::renderMusic({{"tempo", 120},
                            {"bars", 1},
                            {"tracks", json::array({{{"drum", "hat"}, {"pattern", "x."}, {"step", 1}}})}});
    // Frame 44100 is beat 3, reached only by the pattern's second pass.
    EXPECT_GT(peak(rep, 44100, 46000), 1000);
}

// The loop is summed stretch by stretch as they are done; however many threads share them, the samples are
// the same, long notes across stretches and tails round the end included.
TEST(Synth, MusicIsTheSameOnOneThreadOrFour) {
    // Each melodic line fills the 16 beats (8 + 4 + 3.5 + 0.5 and 2 + 1 + 13), so its last note
    // ends with the loop and its 1.5 s release must wrap.
    const json track = {
        {"tempo", 100},
        {"bars", 4},
        {"instruments", {{"pad", {{"wave", "saw"}, {"env", {{"a", 0.01}, {"r", 1.5}}}}}}},
        {"tracks", json::array({{{"instrument", "pad"}, {"notes", "C3:8 E3:4 G3:3.5 A3:0.5"}, {"gain", 0.4}},
                                {{"instrument", "pad"}, {"notes", "C5+E5:2 - G5:13"}, {"gain", 0.3}},
                                {{"drum", "snare"}, {"pattern", "..x."}, {"step", 1}}})}};
    const auto one = Synth::renderMusic(track, {}, 1);
    const auto four = Synth::renderMusic(track, {}, 4);
    ASSERT_EQ(one.frames(), size_t(16 * 0.6 * Pcm::kRate + 0.5));
    // Compared bit for bit. Floating-point sums depend on their order, so contributions must be
    // added in the same order however the threads finish.
    EXPECT_TRUE(one.samples == four.samples);
}

// A track's samples, from 2 MB up, start on a huge page of their own: quick to give back at the exit.
TEST(Synth, LongTrackSamplesStartOnAHugePage) {
    // 16 beats at 60 bpm are 16 s, or 16 x 44100 x 2 samples x 2 bytes = 2822400 bytes, which is
    // over 2 MB.
    const json track = {{"tempo", 60},
                        {"bars", 4},
                        {"tracks", json::array({{{"drum", "kick"}, {"pattern", "x..."}, {"step", 1}}})}};
    const auto p = Synth::renderMusic(track);
    ASSERT_GE(p.samples.size() * sizeof(int16_t), rt::largeMemory::kHugePage);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p.samples.data()) % rt::largeMemory::kHugePage, 0u);
}

TEST(Synth, BadRecipesSayWhatIsWrong) {
    // Some faults show only in combination or further in: the bad wave in a second layer, or a
    // start of 29 with a duration of 5, which would end at 34 s.
    const std::vector<json> sounds{{{"wave", "hum"}},
                                   {{"wave", "sine"}, {"duration", -1}},
                                   {{"wave", "sine"}, {"freq", "high"}},
                                   {{"layers", json::array()}},
                                   {{"wave", "sine"}, {"duration", 1e9}},
                                   {{"wave", "sine"}, {"env", 3}},
                                   {{"layers", json::array({{{"wave", "sine"}}, {{"wave", "hum"}}})}},
                                   {{"layers", json::array({{{"start", 29}, {"duration", 5}}})}},
                                   {{"wave", "sine"}, {"echo", {{"feedback", 2}}}},
                                   {{"wave", "sine"}, {"length", 0}},
                                   json::array({1, 2})};
    // The check a catalogue gets at start-up finds what a render would.
    for (auto& s : sounds) {
        EXPECT_THROW(Synth::renderSound(s), rt::SynthError) << s.dump();
        EXPECT_THROW(Synth::checkSound(s), rt::SynthError) << s.dump();
    }
    // The voice with the wave "hum" comes after two rests, so a bad instrument must be found even
    // when its first note is late.
    const std::vector<json> tracks{
        {{"bars", 1}},
        {{"bars", 1}, {"tracks", json::array({{{"instrument", "none"}, {"notes", "A4"}}})}},
        {{"bars", 1}, {"tracks", json::array({{{"drum", "cowbell"}, {"pattern", "x"}}})}},
        {{"bars", 1}, {"tracks", json::array({{{"drum", "kick"}, {"pattern", "x?"}}})}},
        {{"bars", 1}, {"tracks", json::array({{{"voice", json::object()}, {"notes", "Q4:1"}}})}},
        {{"bars", 1}, {"tracks", json::array({{{"voice", json::object()}, {"notes", "A4:x"}}})}},
        {{"bars", 100000}, {"tracks", json::array()}},
        {{"bars", 1}, {"tracks", json::array({{{"voice", {{"wave", "hum"}}}, {"notes", "- - A4"}}})}},
        {{"bars", 1}, {"tracks", json::array({{{"voice", {{"ratio", 0}}}, {"notes", "A4"}}})}},
        {{"bars", 1}, {"gain", 5}, {"tracks", json::array()}}};
    for (auto& t : tracks) {
        EXPECT_THROW(Synth::renderMusic(t), rt::SynthError) << t.dump();
        EXPECT_THROW(Synth::checkMusic(t), rt::SynthError) << t.dump();
    }
}

TEST(Synth, EveryRecipeOfTheCataloguePassesTheCheck) {
    rt::ArtLibrary art;
    art.loadDirectory(MARKSMAN_ART_DIR);
    // Without these, an empty catalogue would pass, since the loops below would have nothing to
    // check.
    ASSERT_FALSE(art.soundNames().empty());
    ASSERT_FALSE(art.musicNames().empty());
    for (const auto& n : art.soundNames())
        EXPECT_NO_THROW(Synth::checkSound(*art.sound(n))) << n;
    for (const auto& n : art.musicNames())
        EXPECT_NO_THROW(Synth::checkMusic(*art.music(n))) << n;
    // A good recipe the check passes renders too.
    const json quiet = {{"bars", 1},
                        {"tracks", json::array({{{"voice", {{"wave", "saw"}}}, {"notes", "A4 - C5"}}})}};
    EXPECT_NO_THROW(Synth::checkMusic(quiet));
    EXPECT_GT(Synth::renderMusic(quiet).frames(), 0u);
}

TEST(Synth, VoiceKeysAreDefaultsForItsLayers) {
    // The envelope on the voice cuts both layers after 0.05 s; a layer's own key wins.
    auto p = Synth::renderSound(
        {{"env", {{"a", 0}, {"s", 1}, {"r", 0}}},
         {"duration", 0.05},
         {"layers", json::array({{{"wave", "sine"}}, {{"wave", "sine"}, {"start", 0.1}}})}});
    EXPECT_GT(peak(p, 0, 2000), 20000);
    // Silent only if both inherited keys arrive: the duration ends the first layer at frame 2205,
    // and the release of 0 leaves no tail.
    EXPECT_EQ(peak(p, 2300, 4300), 0);
    EXPECT_GT(peak(p, 4500, 6500), 20000);
    // The second layer starts at 0.1 s and takes the voice's 0.05 s: 0.15 s in all.
    EXPECT_NEAR(p.seconds(), 0.15, 1e-3);
}
