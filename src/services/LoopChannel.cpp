#include "services/LoopChannel.h"

#include "runtime/audio/AudioOut.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/tween/Tweener.h"

LoopChannel::~LoopChannel() {
    // A running fade holds the channel; it must not keep a sound going that nobody holds any more.
    stop();
}

void LoopChannel::start(const std::string& sound, double volume) {
    stop();
    sound_ = sound;
    target_ = volume;
    started_ = true;
    if (auto* audio = rt::AudioOut::current()) channel_ = audio->loop(sound, -1, volume);
}

void LoopChannel::fadeTo(double volume, double seconds) {
    target_ = volume;
    if (!channel_) return;
    rt::Tweener::addTween(channel_, {.to = {{"volume", volume}}, .time = seconds});
}

void LoopChannel::stop() {
    if (channel_) {
        rt::Tweener::removeTweens(*channel_);
        channel_->stop();
        channel_.reset();
    }
    started_ = false;
}
