#include "runtime/audio/SoundChannel.h"

#include "runtime/audio/AudioMixer.h"
#include "runtime/core/Log.h"

#include <algorithm>
#include <cmath>

namespace rt {

SoundChannel::SoundChannel(std::weak_ptr<Mixer> mixer, std::string sound, VoiceId voice, int times,
                           double length, double volume, double pan, double startTime)
    : mixer_(std::move(mixer)), sound_(std::move(sound)), voice_(voice), times_(times), length_(length),
      volume_(volume), pan_(pan), startTime_(startTime), stopped_(voice == 0) {}

void SoundChannel::setVolume(double v) {
    if (!std::isfinite(v)) {
        Log::warnOnce("SoundChannel.volume.nan", "SoundChannel: non-finite volume ignored");
        return;
    }
    volume_ = std::max(0.0, v);
    if (auto m = mixer_.lock(); m && !stopped_) m->backend->setGain(voice_, std::min(volume_, 1.0));
}

void SoundChannel::setPan(double p) {
    if (!std::isfinite(p)) return;
    pan_ = std::clamp(p, -1.0, 1.0);
    if (auto m = mixer_.lock(); m && !stopped_) m->backend->setPan(voice_, pan_);
}

void SoundChannel::stop() {
    if (stopped_) return;
    stopped_ = true;
    if (auto m = mixer_.lock()) m->backend->stop(voice_);
}

bool SoundChannel::playing() const {
    auto m = mixer_.lock();
    return m && !stopped_ && m->backend->playing(voice_);
}

double SoundChannel::position() const {
    auto m = mixer_.lock();
    if (!m || length_ <= 0) return 0;
    double elapsed = std::max(0.0, m->clock() - startTime_);
    if (times_ > 0 && elapsed >= times_ * length_) return length_;
    return std::fmod(elapsed, length_);
}

std::optional<double> SoundChannel::tweenGet(const std::string& property) const {
    if (property == "volume") return volume_;
    if (property == "pan") return pan_;
    return std::nullopt;
}

void SoundChannel::tweenSet(const std::string& property, double value) {
    if (property == "volume")
        setVolume(value);
    else if (property == "pan")
        setPan(value);
}

} // namespace rt
