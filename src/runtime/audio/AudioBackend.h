#pragma once
// Where AudioOut sends its sounds: SDL_mixer, or the null backend that records every call.
#include "runtime/audio/Synth.h"

#include <cstdint>
#include <memory>
#include <string>

namespace rt {

using VoiceId = uint64_t; // 0: no voice

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    // `times`: plays in a row, -1 for ever. `gain` is already clamped to 0..1, `pan` to -1..1. Returns 0 if
    // nothing could play.
    virtual VoiceId play(const std::string& sound, const std::shared_ptr<const Pcm>& pcm, int times,
                         double gain, double pan) = 0;
    virtual void setGain(VoiceId v, double gain) = 0;
    virtual void setPan(VoiceId v, double pan) = 0;
    virtual void stop(VoiceId v) = 0; // unknown or finished voices are ignored
    virtual bool playing(VoiceId v) const = 0;
    virtual void stopAll() = 0;
    virtual void setMaster(double gain) = 0; // over every voice, effects and music
    // Lets go of the samples of `sound` unless a voice still plays them; false while one does.
    virtual bool release(const std::string& sound) = 0;
};

} // namespace rt
