#pragma once
// One playing sound that code keeps a hold of: a loop, a track, or a sound played a number of times.
// Its volume may be set above 1 (a fade towards 1.3); the mixer gets it clamped to 1. Tweens reach the
// volume as the property "volume". Dropping the handle does not stop the sound. A channel whose samples
// are still being synthesised counts as playing and starts with the volume, pan and stop it was given.
#include "runtime/audio/AudioBackend.h"
#include "runtime/tween/TweenTarget.h"

#include <memory>
#include <string>

namespace rt {

class AudioOut;

class SoundChannel : public TweenTarget {
  public:
    struct Mixer; // shared with AudioOut; outlives neither
    SoundChannel(std::weak_ptr<Mixer> mixer, std::string sound, VoiceId voice, int times, double length,
                 double volume, double pan, double startTime);

    const std::string& sound() const { return sound_; }
    double volume() const { return volume_; }
    void setVolume(double v); // non-finite values are ignored; negative ones mean 0
    double pan() const { return pan_; }
    void setPan(double p); // clamped to -1..1
    void stop();           // a second stop, or a stop after the sound ended, is harmless
    bool playing() const;
    bool waiting() const; // asked for before its samples were ready
    // Seconds into the current pass of the sound, on the game clock.
    double position() const;

    std::optional<double> tweenGet(const std::string& property) const override;
    void tweenSet(const std::string& property, double value) override;

  private:
    friend class AudioOut;
    // Called by AudioOut with the mixer's mutex held.
    void beginLocked(VoiceId voice, double length, double startTime);

    std::weak_ptr<Mixer> mixer_;
    std::string sound_;
    VoiceId voice_;
    int times_;
    double length_;
    double volume_, pan_;
    double startTime_;
    bool stopped_ = false;
    bool waiting_ = false;
};

} // namespace rt
