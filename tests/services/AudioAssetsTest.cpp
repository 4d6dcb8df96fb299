// The shipped effects and tracks: all there, sane levels, and every one a sound of its own.
#include "runtime/art/ArtLibrary.h"
#include "runtime/audio/Synth.h"
#include "services/musicEnv.h"
#include "services/sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

namespace {

// The measurements the tests compare, taken once per sound so that the full PCM need not be kept.
struct Rendered {
    std::string name;
    bool music = false;
    double seconds = 0, peak = 0, rms = 0;
    std::vector<float> mono;   // 11025 per second, the first seconds only
    std::vector<double> print; // loudness and brightness over 32 slices of the whole sound
};

// Renders one recipe and reduces it to a Rendered. It touches no shared variables, so many calls
// can run side by side. An empty sound gives an rms of 0, which the level test then rejects as too
// quiet.
Rendered analyse(const std::string& name, bool music, const nlohmann::json& recipe) {
    Rendered r;
    r.name = name;
    r.music = music;
    const rt::Pcm p = music ? rt::Synth::renderMusic(recipe) : rt::Synth::renderSound(recipe);
    r.seconds = p.seconds();
    const size_t frames = p.frames();
    double sum = 0;
    for (auto s : p.samples) {
        const double v = s / 32767.0;
        r.peak = std::max(r.peak, std::abs(v));
        sum += v * v;
    }
    r.rms = std::sqrt(sum / std::max<size_t>(1, p.samples.size()));
    const size_t keep = std::min(frames, static_cast<size_t>(6 * rt::Pcm::kRate));
    // Averages four stereo frames, eight samples, into one value of roughly -1 to 1; a remainder
    // of fewer than four frames is dropped.
    for (size_t i = 0; i + 4 <= keep; i += 4) {
        float v = 0;
        for (size_t k = i; k < i + 4; ++k)
            v += p.samples[2 * k] + p.samples[2 * k + 1];
        r.mono.push_back(v / (8 * 32767.f));
    }
    constexpr int kSlices = 32;
    for (int s = 0; s < kSlices; ++s) {
        // Slices follow the sound's own length: 44100 frames give 0..1378, then 1378..2756. Each
        // slice spans at least one frame, so n is never 0; for an empty sound the i < frames check
        // below stops any read.
        const size_t a = frames * s / kSlices, b = std::max(a + 1, frames * (s + 1) / kSlices);
        double e = 0;
        int crossings = 0;
        for (size_t i = a; i < b && i < frames; ++i) {
            const double v = p.samples[2 * i] + p.samples[2 * i + 1];
            e += v * v;
            // A crossing is a change of sign between neighbouring frames, with 0 counted as
            // positive. The i > a check keeps the first frame of a slice from looking back, which
            // at frame 0 would read before the samples.
            if (i > a && (v >= 0) != (p.samples[2 * i - 2] + p.samples[2 * i - 1] >= 0)) ++crossings;
        }
        const double n = static_cast<double>(b - a);
        // Left plus right can reach 2 x 32767 = 65534, hence the divisor.
        r.print.push_back(std::sqrt(e / n) / 65534);
        // A steady 1000 Hz tone changes sign about 2000 times a second and so gives about 0.1.
        r.print.push_back(crossings / n * rt::Pcm::kRate / 20000); // brightness in tenths of 20 kHz
    }
    return r;
}

// Normalised by both energies, so a copy at half volume still gives 1 and an inverted one -1.
// Samples are compared at equal positions over the shorter length, without trying a shift; a
// silent or empty input gives 0.
double correlation(const std::vector<float>& a, const std::vector<float>& b) {
    const size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// Euclidean distance. Both prints must have the same length, which analyse guarantees with 64
// values each: a difference of 0.01 in all of them gives 0.08.
double distance(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i)
        d += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(d);
}

// Rendering every sound is slow, so it is done once for the suite and the tests only read the
// shared results.
class AudioAssets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        auto lib = std::make_unique<rt::ArtLibrary>();
        for (const char* f : {"ui.json", "sounds.json", "music.json"}) {
            std::ifstream in(std::filesystem::path(MARKSMAN_ART_DIR) / f);
            lib->loadJson(nlohmann::json::parse(in), f);
        }
        std::vector<std::future<Rendered>> jobs;
        for (auto id : sounds::ids()) {
            const auto* recipe = lib->sound(sounds::exportName(id));
            // A missing recipe is skipped here so that the first test can report it by id instead
            // of the set-up failing on a null pointer.
            if (!recipe) continue;
            // Each job runs on a thread of its own and gets its own copy of the recipe.
            jobs.push_back(std::async(std::launch::async, analyse, sounds::exportName(id), false, *recipe));
        }
        for (auto id : musicEnv::ids()) {
            const auto* recipe = lib->music(musicEnv::exportName(id));
            if (!recipe) continue;
            jobs.push_back(std::async(std::launch::async, analyse, musicEnv::exportName(id), true, *recipe));
        }
        all = new std::vector<Rendered>;
        // get() waits for each job in the order it was queued, so the results are effects first,
        // then tracks, whichever finishes first.
        for (auto& j : jobs)
            all->push_back(j.get());
        // Ownership passes to the static pointer, which TearDownTestSuite deletes.
        library = lib.release();
    }
    static void TearDownTestSuite() {
        delete all;
        delete library;
    }
    static inline std::vector<Rendered>* all = nullptr;
    static inline rt::ArtLibrary* library = nullptr;
};

} // namespace

TEST_F(AudioAssets, EveryEffectAndTrackIsInTheArt) {
    for (auto id : sounds::ids())
        EXPECT_NE(library->sound(sounds::exportName(id)), nullptr) << id;
    for (auto id : musicEnv::ids())
        EXPECT_NE(library->music(musicEnv::exportName(id)), nullptr) << id;
    // 52 effects and 29 tracks.
    EXPECT_EQ(all->size(), 81u);
}

TEST_F(AudioAssets, LevelsAreSaneAndNothingClips) {
    for (const auto& r : *all) {
        EXPECT_LT(r.peak, 0.95) << r.name << " clips or nearly";
        // In amplitude, -30 dB is an rms of about 0.03 and -12 dB about 0.25.
        EXPECT_GT(20 * std::log10(r.rms), -30) << r.name << " is too quiet";
        EXPECT_LT(20 * std::log10(r.rms), -12) << r.name << " is too loud";
        if (r.music) {
            EXPECT_GE(r.seconds, 30) << r.name;
            EXPECT_LE(r.seconds, 90) << r.name;
        } else {
            EXPECT_LE(r.seconds, 3) << r.name << " is an effect, not a track";
        }
    }
}

TEST_F(AudioAssets, FiftyTwoEffectsAndTwentyNineTracksAreAllDistinct) {
    for (size_t i = 0; i < all->size(); ++i)
        for (size_t j = i + 1; j < all->size(); ++j) {
            const auto& a = (*all)[i];
            const auto& b = (*all)[j];
            // The absolute value makes a copy with its sign flipped count as the same sound.
            EXPECT_LT(std::abs(correlation(a.mono, b.mono)), 0.8)
                << a.name << " and " << b.name << " are one sound";
            EXPECT_GT(distance(a.print, b.print), 0.03) << a.name << " and " << b.name << " sound alike";
        }
}
