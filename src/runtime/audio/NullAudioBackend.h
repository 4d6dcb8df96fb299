#pragma once
// Plays nothing and records every call, for tests and for machines without a sound device. Its voices play
// until stopped.
#include "runtime/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace rt {

class NullAudioBackend : public AudioBackend {
  public:
    struct Call {
        std::string op; // "play", "loop", "gain", "pan", "stop", "stopAll", "master"
        std::string sound;
        VoiceId voice = 0;
        int times = 0;
        double value = 0; // gain, pan or master volume
        double pan = 0;
    };

    std::string name() const override { return "null"; }
    VoiceId play(const std::string& sound, const std::shared_ptr<const Pcm>& pcm, int times, double gain,
                 double pan) override;
    void setGain(VoiceId v, double gain) override;
    void setPan(VoiceId v, double pan) override;
    void stop(VoiceId v) override;
    bool playing(VoiceId v) const override { return voices_.count(v) != 0; }
    void stopAll() override;
    void setMaster(double gain) override;
    bool release(const std::string& sound) override;

    const std::vector<Call>& calls() const { return calls_; }
    // One line per call ("play click1 0.9 0", "gain 3 0.5", ...), for compact test expectations.
    std::vector<std::string> lines() const;
    void clearCalls() { calls_.clear(); }
    double master() const { return master_; }
    // Gain and pan of a playing voice as the mixer would apply them (master included).
    double appliedGain(VoiceId v) const;

  private:
    struct Voice {
        std::string sound;
        double gain, pan;
    };
    std::vector<Call> calls_;
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 0;
    double master_ = 1;
};

} // namespace rt
