#pragma once
// The state AudioOut shares with its channels: channels hold it weakly, so a channel outliving the
// audio output does nothing. The synthesis workers start waiting sounds, so every use of the backend,
// and of a channel's voice, holds the mutex.
#include "runtime/audio/AudioBackend.h"
#include "runtime/audio/SoundChannel.h"

#include <functional>
#include <memory>
#include <mutex>

namespace rt {

struct SoundChannel::Mixer {
    std::unique_ptr<AudioBackend> backend;
    std::function<double()> clock;
    std::mutex m;
};

} // namespace rt
