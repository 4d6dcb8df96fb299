#pragma once
// SDL_mixer: each voice on a mixer channel; past the channel count the oldest one-shot is stolen.
#include "runtime/audio/AudioBackend.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class SdlAudioBackend : public AudioBackend {
  public:
    static constexpr int kChannels = 32;
    // Starts SDL's audio subsystem; on the thread that starts SDL. False (with the reason) without one.
    static bool startSubsystem(std::string& why);
    // Opens the device (44.1 kHz, stereo, 16 bit) once the subsystem runs; any thread may wait for it, as
    // a driver that finds no device can take a tenth of a second to say so. Null when there is none, with
    // the reason; else `why` names the driver.
    static std::unique_ptr<SdlAudioBackend> open(std::string& why);
    // Stops the subsystem that startSubsystem started, once every device is closed.
    static void stopSubsystem();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string name() const override { return "sdl_mixer"; }
    VoiceId play(const std::string& sound, const std::shared_ptr<const Pcm>& pcm, int times, double gain,
                 double pan) override;
    void setGain(VoiceId v, double gain) override;
    void setPan(VoiceId v, double pan) override;
    void stop(VoiceId v) override;
    bool playing(VoiceId v) const override;
    void stopAll() override;
    void setMaster(double gain) override;
    bool release(const std::string& sound) override;

  private:
    struct Key {
        explicit Key() = default;
    };

  public:
    explicit SdlAudioBackend(Key) {}

  private:
    struct Chunk {
        std::shared_ptr<const Pcm> pcm; // Mix_QuickLoad_RAW does not copy: keep the samples alive
        Mix_Chunk* chunk = nullptr;     // owned; freed after every channel is halted
    };
    struct Channel {
        VoiceId voice = 0;
        bool looping = false;
        uint64_t started = 0;
        double gain = 1;
    };
    int channelOf(VoiceId v) const;
    void applyGain(int ch);
    Mix_Chunk* chunkFor(const std::string& sound, const std::shared_ptr<const Pcm>& pcm);

    std::map<std::string, Chunk> chunks_;
    std::vector<Channel> channels_ = std::vector<Channel>(kChannels);
    VoiceId next_ = 0;
    uint64_t order_ = 0;
    double master_ = 1;
};

} // namespace rt
