#pragma once
// A looping sound that a level or rig keeps on a channel of its own and fades in and out by volume tweens.
// Without an audio output the fades still keep the volume the channel would have, so the logic runs alike.
#include <memory>
#include <string>

namespace rt {
class SoundChannel;
}

class LoopChannel {
  public:
    LoopChannel() = default;
    LoopChannel(const LoopChannel&) = delete;
    LoopChannel& operator=(const LoopChannel&) = delete;
    ~LoopChannel();

    // Starts `sound` looping for ever at `volume` (any earlier channel of this holder is stopped first).
    void start(const std::string& sound, double volume = 0);
    // A tween of the volume to `volume` over `seconds`; a newer fade replaces one still running.
    void fadeTo(double volume, double seconds);
    // Stops the sound; a second stop is harmless.
    void stop();

    bool started() const { return started_; }
    // Where the last fade is heading: the volume the channel reaches once it has run.
    double target() const { return target_; }
    rt::SoundChannel* channel() const { return channel_.get(); }

  private:
    std::shared_ptr<rt::SoundChannel> channel_;
    std::string sound_;
    double target_ = 0;
    bool started_ = false;
};
