/*
 * Keeps a map of voices and a log of calls instead of making sound. play() adds a voice, stop()
 * and stopAll() remove voices, and a change to a voice that is gone is neither applied nor logged.
 * Gains are stored without the master volume, which appliedGain() multiplies in when asked.
 */
#include "runtime/audio/NullAudioBackend.h"

#include <algorithm>

#include <sstream>

namespace rt {

VoiceId NullAudioBackend::play(const std::string& sound, const std::shared_ptr<const Pcm>&, int times,
                               double gain, double pan) {
    // Counting up before use keeps 0 free for "no voice": the first id is 1.
    VoiceId v = ++next_;
    voices_[v] = {sound, gain, pan};
    calls_.push_back({times == 1 ? "play" : "loop", sound, v, times, gain, pan});
    return v;
}

void NullAudioBackend::setGain(VoiceId v, double gain) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    it->second.gain = gain;
    calls_.push_back({"gain", it->second.sound, v, 0, gain, it->second.pan});
}

void NullAudioBackend::setPan(VoiceId v, double pan) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    it->second.pan = pan;
    calls_.push_back({"pan", it->second.sound, v, 0, pan, pan});
}

void NullAudioBackend::stop(VoiceId v) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    // Logged before the erase, as the sound's name is read from the voice itself.
    calls_.push_back({"stop", it->second.sound, v, 0, 0, 0});
    voices_.erase(it);
}

void NullAudioBackend::stopAll() {
    voices_.clear();
    calls_.push_back({"stopAll", "", 0, 0, 0, 0});
}

void NullAudioBackend::setMaster(double gain) {
    master_ = gain;
    calls_.push_back({"master", "", 0, 0, gain, 0});
}

double NullAudioBackend::appliedGain(VoiceId v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? 0 : it->second.gain * master_;
}

std::vector<std::string> NullAudioBackend::lines() const {
    std::vector<std::string> out;
    for (const Call& c : calls_) {
        std::ostringstream s;
        s << c.op;
        if (!c.sound.empty()) s << ' ' << c.sound;
        if (c.op == "play" || c.op == "loop") {
            // An endless loop at gain 0.5 and pan 0 reads "loop name x-1 0.5 0"; a single pass is
            // a "play" and shows no count.
            if (c.op == "loop") s << " x" << c.times;
            s << ' ' << c.value << ' ' << c.pan;
        } else if (c.op == "gain" || c.op == "pan" || c.op == "master") {
            s << ' ' << c.value;
        }
        out.push_back(s.str());
    }
    return out;
}

bool NullAudioBackend::release(const std::string& sound) {
    // True also for a sound that was never played: only a voice still in the map holds a sound
    // back.
    return std::none_of(voices_.begin(), voices_.end(),
                        [&](const auto& v) { return v.second.sound == sound; });
}

} // namespace rt
