#pragma once
// Effects and music by export name, synthesised from the art library's recipes. Start-up hands the
// recipes to a worker thread and returns at once; a sound asked for before the worker reached it is
// synthesised on the spot. Unknown names are logged once and play nothing.
#include "runtime/audio/AudioBackend.h"
#include "runtime/audio/SoundChannel.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace rt {

class ArtLibrary;
class NullAudioBackend;

class AudioOut {
  public:
    enum class Mode {
        Device, // SDL_mixer; without a device, the null backend (logged once)
        Null
    };

    AudioOut();
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    void start(const ArtLibrary& library, Mode mode = Mode::Device);
    void shutdown(); // stops every sound and closes the device

    bool knows(const std::string& name) const;
    bool ready(const std::string& name) const; // already synthesised
    void waitUntilReady();                     // benchmarks and tests
    double length(const std::string& name);    // seconds; 0 if unknown

    // A one-shot: overlapping, from the start, no loop.
    void play(const std::string& name, double volume = 1, double pan = 0);
    // On its own channel: `times` passes (1 once, -1 for ever). Never null: an unknown name gives a channel
    // that is already stopped.
    std::shared_ptr<SoundChannel> loop(const std::string& name, int times = -1, double volume = 1,
                                       double pan = 0);

    void setMasterVolume(double v); // 0..1, over effects and music
    double masterVolume() const { return master_; }
    void stopAll();

    AudioBackend& backend();
    NullAudioBackend* nullBackend(); // null unless the null backend is in use
    // Where channel positions are measured (default: the current stage's clock).
    void setClock(std::function<double()> clock);

    static AudioOut* current();
    static void setCurrent(AudioOut* a);

  private:
    struct Asset;
    std::shared_ptr<const Pcm> pcm(const std::string& name);
    std::shared_ptr<const Pcm> synthesise(Asset& a);

    std::map<std::string, std::unique_ptr<Asset>> assets_; // fixed once started: the worker reads it
    std::set<std::string> unknownReported_;
    std::shared_ptr<SoundChannel::Mixer> mixer_;
    double master_ = 1;
    std::jthread worker_;
};

} // namespace rt
