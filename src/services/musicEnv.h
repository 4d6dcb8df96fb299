#pragma once
// The background music: one looping track at a time by id, cross-faded on a 10 ms timer that runs only
// while a fade is in progress. Volumes here are logical and may exceed 1 ("information" rises to 1.3);
// the sound channel clamps what it hands to the mixer.
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace rt {
class IntervalTimer;
class SoundChannel;
} // namespace rt

class musicEnv {
  public:
    static constexpr size_t kCount = 29;
    static const std::array<std::string_view, kCount>& ids();
    // The art library's track for an id; empty for an unknown id.
    static std::string exportName(std::string_view id);

    // The target of the track asked for last; callers set it right after fadeTo.
    static inline double vol = 0.9;
    static inline double volFadeSpeed = 0.01;
    static inline std::string curMusName;

    // Stops the fader and fills the registry.
    static void init();
    // Cross-fades to the track id, started from its beginning. Unknown ids are logged once.
    static void fadeTo(const std::string& id);
    // fadeTo, then the volume it rises to, logged as one request.
    static void fadeTo(const std::string& id, double volume);
    // false silences all music at once; true fades back to the last id asked for.
    static void played(bool on);

    // State, for the level meters and tests.
    static bool musicOn();
    static bool fading();
    static double currentVolume();
    static double outgoingVolume();
    static std::shared_ptr<rt::SoundChannel> currentChannel();
    static std::shared_ptr<rt::SoundChannel> outgoingChannel();
    static bool hasOutgoing();
    // One tick of the fader, as the timer runs it.
    static void fadeTick();
    // Tests: stop everything and forget every value.
    static void reset();
};
