#pragma once
// Renders the sound and music recipes of the art library (docs/audio-recipes.md) to 44.1 kHz stereo
// 16-bit samples. Pure computation: safe to run on a worker thread.
#include "runtime/core/LargeMemory.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

namespace rt {

struct Pcm {
    static constexpr int kRate = 44100;
    // From large memory: a track's several MB lie in huge pages, quick to fault in and to give back.
    std::vector<int16_t, LargeAllocator<int16_t>> samples; // interleaved left, right
    size_t frames() const { return samples.size() / 2; }
    double seconds() const { return static_cast<double>(frames()) / kRate; }
};

// A recipe that cannot be rendered; the message says what is wrong.
class SynthError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A render given up because its stop token was triggered.
class SynthCancelled : public std::runtime_error {
  public:
    SynthCancelled() : std::runtime_error("synthesis cancelled") {}
};

class Synth {
  public:
    static constexpr double kMaxSoundSeconds = 30;
    static constexpr double kMaxMusicSeconds = 240;

    // Throws SynthCancelled once `stop` is triggered.
    static Pcm renderSound(const nlohmann::json& recipe, std::stop_token stop = {});
    // One loop of the track; note tails that run past the end come round to its start, so it loops
    // without a click. Throws SynthCancelled once `stop` is triggered (checked between notes). With
    // `threads` above 1, that many threads share the tracks (the result is the same).
    static Pcm renderMusic(const nlohmann::json& recipe, std::stop_token stop = {}, int threads = 1);
    // Every check a render makes, without making a sample: throws the SynthError the render would.
    static void checkSound(const nlohmann::json& recipe);
    static void checkMusic(const nlohmann::json& recipe);

    // "A4" -> 440, "C#5", "Eb3"; throws SynthError.
    static double pitch(const std::string& name);

    // Lets the game's own thread go first: synthesis runs behind the frames, never in their way.
    static void lowerPriority();
};

} // namespace rt
