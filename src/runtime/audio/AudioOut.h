#pragma once
// Effects and music by export name, synthesised from the art library's recipes. Start-up hands the
// effects to a small pool of worker threads (below the game's own in priority) and returns at once;
// those last asked for go first. Tracks are synthesised when they are asked for, besides the first
// kTracksAhead that prefer() names, and at most kTracksKept of them stay in memory: the one that has not
// played for the longest goes first, never one that plays. A track that nothing waits for is passed over
// once a track after it in the order of preference is asked for: the game has gone past where it plays
// (it started on a level rather than at the menu). Nothing waits for synthesis: a loop asked
// for before its samples exist starts when they do, keeping what its channel was told meanwhile; an effect
// that would start more than kEffectLateLimit late is dropped. Unknown names are logged once and play
// nothing.
//
// The device opens on a thread of its own, as a driver that finds no device can take a tenth of a second
// to say so; what plays before awaitDevice() waits for it like a sound that is not made yet. The recipes
// are read from the library when their sounds are made: the library outlives the AudioOut's run.
#include "runtime/audio/AudioBackend.h"
#include "runtime/audio/SoundChannel.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

struct SDL_Thread;

namespace rt {

class ArtLibrary;
class NullAudioBackend;

class AudioOut {
  public:
    enum class Mode {
        Device, // SDL_mixer; without a device, the null backend (logged once)
        Null
    };

    struct Options {
        Mode mode = Mode::Device;
        int workers = -1; // synthesis threads; -1: by the machine's cores; 0: none (waitUntilReady does it)
        // A sound asked for before it is ready is synthesised on the caller's thread, so every backend
        // call happens at once and in order (tests).
        bool synthesiseWhenAsked = false;
        // The workers make nothing before beginSynthesis(): the host lets the first frame go first.
        bool holdSynthesis = false;
    };
    static constexpr double kEffectLateLimit = 0.3; // seconds
    static constexpr int kTracksAhead = 2;
    static constexpr int kTracksKept = 3;

    AudioOut();
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    // Null mode synthesises when asked (see Options), Device mode never waits.
    void start(const ArtLibrary& library, Mode mode = Mode::Device);
    void start(const ArtLibrary& library, const Options& options);
    void shutdown(); // stops every sound, abandons synthesis in progress and closes the device
    // The same at the game's end, but SDL's audio driver stays up for the process's end to take down:
    // stopping it waits for the driver's device watcher, up to a tenth of a second.
    void shutdownForExit();
    // Lets the workers start (see Options::holdSynthesis).
    void beginSynthesis();
    // Takes the device once it is open (or the null backend if there is none), logs which, and starts what
    // waited for it. Waits only for what is left of opening it: headless runs call it after the first
    // frame, so their logs are the same every time.
    void awaitDevice();
    // The same without waiting (the window, every frame until it is done); true once it is done.
    bool takeDeviceIfOpen();

    // These names are synthesised next, in this order: effects ahead of the queue, tracks ahead of the
    // other tracks (the first kTracksAhead of them even if nothing asked for them yet). Names already done
    // or unknown are skipped.
    void prefer(const std::vector<std::string>& names);

    bool knows(const std::string& name) const;
    bool ready(const std::string& name) const; // already synthesised
    // Synthesises what is left on this thread and waits for the workers; starts every waiting sound.
    void waitUntilReady();
    double length(const std::string& name); // seconds; 0 if unknown. Synthesises it if need be.

    // A one-shot: overlapping, from the start, no loop.
    void play(const std::string& name, double volume = 1, double pan = 0);
    // On its own channel: `times` passes (1 once, -1 for ever). Never null: an unknown name gives a channel
    // that is already stopped.
    std::shared_ptr<SoundChannel> loop(const std::string& name, int times = -1, double volume = 1,
                                       double pan = 0);

    void setMasterVolume(double v); // 0..1, over effects and music
    double masterVolume() const { return master_; }
    void stopAll();

    // Both wait for the device (awaitDevice).
    AudioBackend& backend();
    NullAudioBackend* nullBackend(); // null unless the null backend is in use
    // Where channel positions are measured (default: the current stage's clock).
    void setClock(std::function<double()> clock);
    // Real seconds, for how late a waiting sound starts (default: the steady clock). Read by the workers.
    void setLateClock(std::function<double()> clock);

    static AudioOut* current();
    static void setCurrent(AudioOut* a);

  private:
    struct Asset;
    struct Waiting;
    std::shared_ptr<const Pcm> pcm(const std::string& name);
    // Renders the asset unless done, then starts what waits for it. Any thread.
    void synthesise(Asset& a, std::stop_token stop = {});
    void startWaiting(Asset& a);
    void promote(Asset& a);
    void moveToFront(const std::vector<std::string>& names); // with queueMutex_ held
    void want(Asset& a);                                     // queues a track that nothing queued yet
    void noteAsked(Asset& a);
    bool passedOver(const Asset& a) const; // with queueMutex_ held
    void keepFewTracks(const Asset& made); // with the mixer's mutex held
    void work(std::stop_token stop, bool wait);
    void reportNotices(); // warnings made on the workers, logged on the caller's thread
    void stop(bool leaveDriver);

    std::map<std::string, std::unique_ptr<Asset>> assets_; // fixed once started: the workers read it
    std::set<std::string> unknownReported_;
    std::shared_ptr<SoundChannel::Mixer> mixer_;
    double master_ = 1;
    bool synthesiseWhenAsked_ = false;
    std::function<double()> lateClock_;
    std::mutex queueMutex_;
    std::deque<Asset*> queue_;
    std::condition_variable_any queueFilled_;
    bool trackBusy_ = false; // a worker makes a track; guarded by queueMutex_
    bool begun_ = true;      // the workers may start; guarded by queueMutex_
    // Places in the order of preference (from 1) as prefer() first named them, and the latest place of a
    // track asked for; guarded by queueMutex_.
    uint64_t ranked_ = 0, askedRank_ = 0;
    std::vector<std::string> notices_; // guarded by the mixer's mutex
    std::stop_source stop_;
    std::vector<std::jthread> workers_;
    int workerCount_ = 0;
    std::atomic<bool> firstTrackStarted_{false};
    uint64_t useCounter_ = 0; // guarded by the mixer's mutex
    const ArtLibrary* library_ = nullptr;
    bool driverStarted_ = false; // SDL's audio subsystem, started by start()
    // The device being opened: result and reason are the opener's until it is joined.
    bool devicePending_ = false; // guarded by the mixer's mutex
    std::atomic<bool> openerDone_{false};
    std::unique_ptr<AudioBackend> opened_;
    std::string openedWhy_;
    SDL_Thread* opener_ = nullptr;
};

} // namespace rt
