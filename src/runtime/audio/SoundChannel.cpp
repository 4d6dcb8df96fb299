/*
 * Holds the state of one sound and passes changes of volume, pan and stop on to the backend under
 * the mixer's mutex. While a channel waits for its samples, changes stay in its fields;
 * beginLocked() ends the wait and gives it its voice. Once the mixer is gone, the setters change
 * only the fields, and the queries report nothing playing and position 0.
 */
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

void SoundChannel::beginLocked(VoiceId voice, double length, double startTime) {
    waiting_ = false;
    voice_ = voice;
    length_ = length;
    startTime_ = startTime;
    // Voice 0 means that the backend started nothing, so the channel counts as stopped.
    stopped_ = voice == 0;
}

void SoundChannel::setVolume(double v) {
    if (!std::isfinite(v)) {
        Log::warnOnce("SoundChannel.volume.nan", "SoundChannel: non-finite volume ignored");
        return;
    }
    auto m = mixer_.lock();
    if (!m) {
        volume_ = std::max(0.0, v);
        return;
    }
    std::lock_guard lock(m->m);
    volume_ = std::max(0.0, v);
    // The value above 1 stays in volume_: a fade at 1.3 reads back 1.3 while the backend gets 1.
    if (!stopped_ && !waiting_) m->backend->setGain(voice_, std::min(volume_, 1.0));
}

void SoundChannel::setPan(double p) {
    if (!std::isfinite(p)) return;
    auto m = mixer_.lock();
    if (!m) {
        pan_ = std::clamp(p, -1.0, 1.0);
        return;
    }
    std::lock_guard lock(m->m);
    pan_ = std::clamp(p, -1.0, 1.0);
    if (!stopped_ && !waiting_) m->backend->setPan(voice_, pan_);
}

void SoundChannel::stop() {
    auto m = mixer_.lock();
    if (!m) {
        stopped_ = true;
        waiting_ = false;
        return;
    }
    std::lock_guard lock(m->m);
    if (stopped_) return;
    stopped_ = true;
    if (waiting_)
        waiting_ = false; // it will not start
    else
        m->backend->stop(voice_);
}

bool SoundChannel::playing() const {
    auto m = mixer_.lock();
    if (!m) return false;
    std::lock_guard lock(m->m);
    return !stopped_ && (waiting_ || m->backend->playing(voice_));
}

bool SoundChannel::waiting() const {
    auto m = mixer_.lock();
    if (!m) return false;
    std::lock_guard lock(m->m);
    return waiting_;
}

double SoundChannel::position() const {
    auto m = mixer_.lock();
    if (!m) return 0;
    double length = 0, start = 0;
    {
        // Only the fields are copied under the mutex; clock() is called after it is released.
        std::lock_guard lock(m->m);
        if (waiting_) return 0;
        length = length_;
        start = startTime_;
    }
    if (length <= 0) return 0;
    double elapsed = std::max(0.0, m->clock() - start);
    if (times_ > 0 && elapsed >= times_ * length) return length;
    // With a length of 2 s and 5 s elapsed, an endless loop is at 1 s; one of 2 passes ended at 4
    // s and stays at 2 s.
    return std::fmod(elapsed, length);
}

std::optional<double> SoundChannel::tweenGet(const std::string& property) const {
    if (property == "volume") return volume_;
    if (property == "pan") return pan_;
    return std::nullopt;
}

void SoundChannel::tweenSet(const std::string& property, double value) {
    // Tweened values go through the setters and their checks; other property names are ignored.
    if (property == "volume")
        setVolume(value);
    else if (property == "pan")
        setPan(value);
}

} // namespace rt
