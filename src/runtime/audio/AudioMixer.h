#pragma once
// The state AudioOut shares with its channels: channels hold it weakly, so a channel outliving the
// audio output does nothing.
#include "runtime/audio/AudioBackend.h"
#include "runtime/audio/SoundChannel.h"

#include <functional>
#include <memory>

namespace rt {

struct SoundChannel::Mixer {
    std::unique_ptr<AudioBackend> backend;
    std::function<double()> clock;
};

} // namespace rt
