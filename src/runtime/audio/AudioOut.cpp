/*
 * Plays effects and loops by name, from samples that worker threads synthesise out of the
 * library's recipes. A request whose samples are made, with no device still being opened, goes
 * straight to the backend; otherwise it joins its asset's waiting list and the asset is queued.
 * Whichever comes last, the worker storing the samples or awaitDevice() taking the device, then
 * starts what waits through startWaiting(). queueMutex_ guards the queue and the ranks, the
 * mixer's mutex guards the backend, samples and waiting lists, and code that needs both takes
 * queueMutex_ first.
 */
#include "runtime/audio/AudioOut.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/audio/NullAudioBackend.h"
#include "runtime/audio/SdlAudioBackend.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

namespace rt {

namespace {
AudioOut* currentAudio = nullptr;

// The channels' default clock: stage time while a stage is current, otherwise the steady clock.
double stageClock() {
    if (auto* s = Stage::current()) return s->time();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Non-finite values are caught first because std::clamp would let a NaN through. 1.5 becomes 1,
// but infinity becomes 0.
double unitGain(double v, const std::string& name) {
    if (!std::isfinite(v)) {
        Log::warnOnce("AudioOut.volume.nan." + name,
                      "AudioOut: non-finite volume for '" + name + "' taken as 0");
        return 0;
    }
    return std::clamp(v, 0.0, 1.0);
}

double unitPan(double p) {
    return std::isfinite(p) ? std::clamp(p, -1.0, 1.0) : 0;
}

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int defaultWorkers() {
    // Leave the main thread a core; more than four gains little on these sizes.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency() may return 0 when the count is unknown: 0 - 1 is raised to 1. Eight
    // cores give 7, cut to 4.
    return std::clamp(cores - 1, 1, 4);
}
} // namespace

// A sound asked for before its samples were ready.
struct AudioOut::Waiting {
    std::shared_ptr<SoundChannel> channel; // a loop; null for a one-shot effect
    double volume = 1, pan = 0;            // a one-shot's
    double askedAt = 0;                    // late clock
};

// One named sound or track. The queue holds plain pointers to these, so assets_ may be cleared
// only after the workers are joined and the queue is emptied, as start() does.
struct AudioOut::Asset {
    std::string name;
    bool music = false;
    std::mutex rendering; // held while the samples are made, so a second asker waits for the first
    // Guarded by the mixer's mutex: set together with starting what waits, so nothing is left waiting.
    std::shared_ptr<const Pcm> pcm;
    // Stays set until the next start(), so a recipe that failed is not tried again.
    bool failed = false;
    std::string error;
    std::vector<Waiting> waiting;
    bool reported = false; // the failure is logged once; guarded by the mixer's mutex
    bool queued = true;    // guarded by queueMutex_
    bool asked = false;    // played or looped at least once; guarded by queueMutex_
    uint64_t rank = 0;     // its place in the order of preference, 0 if never named; guarded by queueMutex_
    // useCounter_ at the latest play or loop; keepFewTracks() lets the lowest go first.
    uint64_t lastUse = 0;  // guarded by the mixer's mutex
};

// A null backend is there from the beginning, so calls made before start() have something to talk
// to.
AudioOut::AudioOut() : mixer_(std::make_shared<SoundChannel::Mixer>()), lateClock_(steadySeconds) {
    mixer_->backend = std::make_unique<NullAudioBackend>();
    mixer_->clock = stageClock;
}

AudioOut::~AudioOut() {
    shutdown();
    if (currentAudio == this) currentAudio = nullptr;
}

AudioOut* AudioOut::current() {
    return currentAudio;
}
void AudioOut::setCurrent(AudioOut* a) {
    currentAudio = a;
}

void AudioOut::start(const ArtLibrary& library, Mode mode) {
    Options o;
    o.mode = mode;
    // In Null mode the samples are made on the caller's thread, so a play reaches the backend
    // before the call returns.
    o.synthesiseWhenAsked = mode == Mode::Null;
    start(library, o);
}

void AudioOut::start(const ArtLibrary& library, const Options& options) {
    // Must come before the assets are cleared: it joins the workers, which hold pointers to them.
    shutdown();
    assets_.clear();
    unknownReported_.clear();
    synthesiseWhenAsked_ = options.synthesiseWhenAsked;
    // Kept by address and read by the workers, so the library has to outlive them.
    library_ = &library;
    for (const auto& n : library.musicNames()) {
        auto a = std::make_unique<Asset>();
        a->name = n;
        a->music = true;
        a->queued = false; // made when asked for
        assets_[n] = std::move(a);
    }
    // An effect and a track of one name: the effect wins.
    for (const auto& n : library.soundNames()) {
        auto a = std::make_unique<Asset>();
        a->name = n;
        a->music = false;
        assets_[n] = std::move(a);
    }
    // Serves until the device is open, and for good if it cannot be opened.
    mixer_->backend = std::make_unique<NullAudioBackend>();
    mixer_->backend->setMaster(master_);
    if (options.mode == Mode::Device) {
        std::string why;
        if (SdlAudioBackend::startSubsystem(why)) {
            driverStarted_ = true;
            devicePending_ = true;
            openerDone_ = false;
            // An SDL thread: SDL keeps per-thread state (its error text) that only its own threads free.
            opener_ = SDL_CreateThread(
                [](void* self) {
                    auto& out = *static_cast<AudioOut*>(self);
                    out.opened_ = SdlAudioBackend::open(out.openedWhy_);
                    // Comes last, when the result is already in place. awaitDevice() still waits
                    // for the thread before it reads opened_ and openedWhy_.
                    out.openerDone_ = true;
                    return 0;
                },
                "audio-open", this);
            if (!opener_) {
                devicePending_ = false;
                Log::warnOnce("AudioOut.nodevice", std::string("AudioOut: cannot open the device: ") +
                                                       SDL_GetError() + "; running silent");
                SdlAudioBackend::stopSubsystem();
                driverStarted_ = false;
            }
        } else {
            Log::warnOnce("AudioOut.nodevice", "AudioOut: " + why + "; running silent");
        }
    }

    {
        std::lock_guard lock(queueMutex_);
        queue_.clear();
        for (auto& [n, a] : assets_)
            if (!a->music) queue_.push_back(a.get());
        // With synthesis held, the workers sleep until beginSynthesis().
        begun_ = !options.holdSynthesis;
        ranked_ = askedRank_ = 0;
    }
    stop_ = std::stop_source();
    // A negative count picks the default. Zero starts no worker, so samples are then made only by
    // callers of pcm() or waitUntilReady().
    const int n = options.workers < 0 ? defaultWorkers() : options.workers;
    workerCount_ = n;
    firstTrackStarted_ = false;
    for (int i = 0; i < n; ++i)
        workers_.emplace_back([this, token = stop_.get_token()] {
            Synth::lowerPriority();
            work(token, true);
        });
}

// Lets a caller poll for the device without blocking on the opening. True means the attempt is
// over, not that there is a device.
bool AudioOut::takeDeviceIfOpen() {
    {
        std::lock_guard lock(mixer_->m);
        if (!devicePending_) return true;
    }
    if (!openerDone_) return false;
    awaitDevice();
    return true;
}

void AudioOut::awaitDevice() {
    {
        std::lock_guard lock(mixer_->m);
        if (!devicePending_) return;
    }
    // Waited for without the mixer's mutex, so the workers can go on storing samples meanwhile.
    SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
    std::unique_ptr<AudioBackend> backend = std::move(opened_);
    // Without a device the driver stays up until shutdown: stopping it here would hold the frame while
    // its device watcher stops.
    if (backend)
        Log::line("audio", "opened " + openedWhy_);
    else
        Log::warnOnce("AudioOut.nodevice", "AudioOut: " + openedWhy_ + "; running silent");
    std::lock_guard lock(mixer_->m);
    if (backend) {
        // The new backend has not been told of any volume set while the device was opening.
        backend->setMaster(master_);
        mixer_->backend = std::move(backend);
    }
    // Cleared under the same lock that starts the waiting sounds. A worker storing samples earlier
    // leaves its sounds to the loop below; one storing them later sees the flag down and starts
    // them itself.
    devicePending_ = false;
    for (auto& [n, a] : assets_)
        if (a->pcm || a->failed) startWaiting(*a);
}

// With `wait` this is a worker's life until stop. Without it, it returns once nothing can be
// taken, which may leave a track queued while another is being made.
void AudioOut::work(std::stop_token stop, bool wait) {
    // One track at a time (it takes helpers of its own): two at once would hold both in their longer
    // working form. Effects go on meanwhile.
    auto next = [this] {
        return std::find_if(queue_.begin(), queue_.end(),
                            [this](Asset* q) { return !q->music || !trackBusy_; });
    };
    while (!stop.stop_requested()) {
        Asset* a = nullptr;
        {
            std::unique_lock lock(queueMutex_);
            // Workers stay for the tracks asked for later; the caller's thread only clears the queue.
            if (wait && !queueFilled_.wait(lock, stop, [&] { return begun_ && next() != queue_.end(); }))
                return;
            // Tracks the game has moved past are dropped here, just before one is picked. Clearing
            // `queued` lets a later request queue them again.
            std::erase_if(queue_, [this](Asset* q) {
                if (!passedOver(*q)) return false;
                q->queued = false;
                return true;
            });
            auto it = next();
            if (it == queue_.end()) {
                // The entry that woke this worker may just have been dropped, so it goes back to
                // sleep.
                if (wait) continue;
                return;
            }
            a = *it;
            queue_.erase(it);
            a->queued = false;
            if (a->music) trackBusy_ = true;
        }
        synthesise(*a, stop);
        if (a->music) {
            std::lock_guard lock(queueMutex_);
            trackBusy_ = false;
            // Other workers may be asleep over queued tracks that trackBusy_ kept from them.
            queueFilled_.notify_all();
        }
    }
}

void AudioOut::beginSynthesis() {
    std::lock_guard lock(queueMutex_);
    begun_ = true;
    queueFilled_.notify_all();
}

void AudioOut::shutdown() {
    stop(false);
}

// Leaves the audio driver running, so that the exit does not wait for it to stop.
void AudioOut::shutdownForExit() {
    stop(true);
}

void AudioOut::stop(bool leaveDriver) {
    // Ends both the workers' sleep and, through the token, a synthesis under way; without it the
    // join below would not return.
    stop_.request_stop();
    workers_.clear(); // joins
    // The opener thread writes into this object, so it has to end first. Sounds that awaitDevice()
    // starts here are silenced by stopAll() below.
    if (opener_) awaitDevice();
    {
        std::lock_guard lock(queueMutex_);
        queue_.clear();
    }
    {
        std::lock_guard lock(mixer_->m);
        if (mixer_->backend) mixer_->backend->stopAll();
        // Loops that never got a voice are given voice 0 and no length, so that they stop waiting.
        for (auto& [n, a] : assets_)
            for (auto& w : a->waiting)
                if (w.channel) w.channel->beginLocked(0, 0, 0);
        for (auto& [n, a] : assets_)
            a->waiting.clear();
    }
    // Replacing the backend closes the device; channels still held see a quiet null mixer.
    auto fresh = std::make_shared<SoundChannel::Mixer>();
    fresh->backend = std::make_unique<NullAudioBackend>();
    fresh->clock = mixer_->clock;
    mixer_ = std::move(fresh);
    // Only after the mixer is replaced, since the device has to close before its driver stops.
    if (driverStarted_ && !leaveDriver) SdlAudioBackend::stopSubsystem();
    driverStarted_ = false;
}

// Raises askedRank_ to this track's rank, which makes passedOver() true for lower-ranked tracks
// nobody waits for.
void AudioOut::noteAsked(Asset& a) {
    if (!a.music) return;
    std::lock_guard lock(queueMutex_);
    a.asked = true;
    askedRank_ = std::max(askedRank_, a.rank);
}

// The caller holds queueMutex_. If A, B and C have ranks 1, 2 and 3 and C is asked for, A and B
// are passed over, and so is a track never named, with rank 0. One that a live loop or a one-shot
// waits for is still made.
bool AudioOut::passedOver(const Asset& a) const {
    if (!a.music || a.rank >= askedRank_) return false;
    std::lock_guard lock(mixer_->m);
    return std::none_of(a.waiting.begin(), a.waiting.end(),
                        [](const Waiting& w) { return !w.channel || w.channel->waiting_; });
}

// Ranks tracks in the order they are first named, queues those near the head of the list and moves
// everything named forward in the queue. Names of effects are not ranked but are moved too.
void AudioOut::prefer(const std::vector<std::string>& names) {
    std::lock_guard lock(queueMutex_);
    for (const auto& n : names) {
        auto it = assets_.find(n);
        // A track keeps its first rank when it is named again.
        if (it == assets_.end() || !it->second->music || it->second->rank) continue;
        Asset& a = *it->second;
        a.rank = ++ranked_;
        if (a.asked) askedRank_ = std::max(askedRank_, a.rank); // asked for before it was named
    }
    int ahead = 0;
    for (const auto& n : names) {
        auto it = assets_.find(n);
        if (it == assets_.end() || !it->second->music) continue;
        Asset& a = *it->second;
        // Counts places in the list, not work to do: a track already made or passed over still
        // uses one up.
        if (ahead++ >= kTracksAhead) break;
        if (passedOver(a)) continue;
        bool made = false;
        {
            std::lock_guard m(mixer_->m);
            made = a.pcm || a.failed;
        }
        if (!a.queued && !made) {
            a.queued = true;
            queue_.push_back(&a);
            queueFilled_.notify_one();
        }
    }
    moveToFront(names);
}

// The caller holds queueMutex_. Going backwards leaves the first name foremost. With e1, e2, t1,
// t2 queued, effects e and tracks t, the names t2, e2 first bring e2 to the front, then put t2
// before t1: e2, e1, t2, t1.
void AudioOut::moveToFront(const std::vector<std::string>& names) {
    for (auto n = names.rbegin(); n != names.rend(); ++n) {
        auto it = std::find_if(queue_.begin(), queue_.end(), [&](Asset* a) { return a->name == *n; });
        if (it == queue_.end()) continue;
        Asset* a = *it;
        queue_.erase(it);
        // Effects stay ahead of the tracks: they are quick and any of them may be wanted at once.
        auto at = a->music ? std::find_if(queue_.begin(), queue_.end(), [](Asset* q) { return q->music; })
                           : queue_.begin();
        queue_.insert(at, a);
    }
}

void AudioOut::promote(Asset& a) {
    std::lock_guard lock(queueMutex_);
    if (a.queued) moveToFront({a.name});
}

// Queues the asset unless it is made or has failed, then moves it forward. One that a worker is
// making right now is queued a second time, which is harmless: synthesise() finds the samples and
// returns.
void AudioOut::want(Asset& a) {
    {
        std::lock_guard lock(queueMutex_);
        if (!a.queued) {
            std::lock_guard m(mixer_->m);
            if (a.pcm || a.failed) return;
        }
        if (!a.queued) {
            a.queued = true;
            queue_.push_back(&a);
            queueFilled_.notify_one();
        }
    }
    // Called after the block above has let go of queueMutex_, because promote() locks it again.
    promote(a);
}

// The caller holds the mixer's mutex. Lets the least recently used tracks go, but not the one just
// made. With four others and a limit of 3, 4 + 1 - 3 = 2 would go.
void AudioOut::keepFewTracks(const Asset& made) {
    std::vector<Asset*> others;
    for (auto& [n, a] : assets_)
        if (a->music && a->pcm && a.get() != &made) others.push_back(a.get());
    int excess = int(others.size()) + 1 - kTracksKept;
    if (excess <= 0) return;
    std::sort(others.begin(), others.end(), [](Asset* x, Asset* y) { return x->lastUse < y->lastUse; });
    for (Asset* t : others) {
        if (excess <= 0) break;
        // Tracks that are waited for or still playing are skipped, so more than the limit may stay
        // for a while.
        if (!t->waiting.empty() || !mixer_->backend->release(t->name)) continue;
        t->pcm.reset();
        --excess;
    }
}

// Makes the samples on the calling thread, or waits for the thread already making them and then
// returns. The result is stored and the waiting sounds started under one lock, so a request either
// finds the samples or is in the list.
void AudioOut::synthesise(Asset& a, std::stop_token stop) {
    std::lock_guard rendering(a.rendering);
    bool urgent = false;
    {
        std::lock_guard lock(mixer_->m);
        if (a.pcm || a.failed) return;
        urgent = !a.waiting.empty();
    }
    // The first track (the menu's, by the game's preference) and any track someone waits for get
    // helpers; the rest take one thread each.
    if (a.music && !firstTrackStarted_.exchange(true)) urgent = true;
    std::shared_ptr<const Pcm> p;
    std::string error;
    try {
        const nlohmann::json* recipe = a.music ? library_->music(a.name) : library_->sound(a.name);
        if (!recipe) throw SynthError("the recipe cannot be read");
        p = std::make_shared<Pcm>(
            a.music ? Synth::renderMusic(*recipe, stop, urgent ? std::max(2, workerCount_) : 1)
                    : Synth::renderSound(*recipe, stop));
    } catch (const SynthCancelled&) {
        // Neither samples nor a failure is stored, so the asset can be made after a restart.
        return; // shutting down: whoever waits is stopped by shutdown()
    } catch (const std::exception& e) {
        error = e.what();
    }
    std::lock_guard lock(mixer_->m);
    a.pcm = std::move(p);
    a.failed = !a.pcm;
    a.error = error;
    if (a.music && a.pcm) keepFewTracks(a);
    // While the device is still opening, the sounds stay in the list for awaitDevice() to start.
    if (!devicePending_) startWaiting(a);
}

// The caller holds the mixer's mutex and may be a worker, so messages go to notices_ and are
// logged later by reportNotices().
void AudioOut::startWaiting(Asset& a) {
    const bool hadWaiting = !a.waiting.empty();
    const double now = hadWaiting ? lateClock_() : 0;
    for (Waiting& w : a.waiting) {
        const double late = std::max(0.0, now - w.askedAt);
        if (!w.channel) {
            if (!a.pcm) continue;
            // A one-shot this late no longer fits what it was played for. Loops have no such limit
            // and start however late.
            if (late > kEffectLateLimit) {
                notices_.push_back("AudioOut: '" + a.name + "' was ready " + std::to_string(late) +
                                   " s late; dropped");
                continue;
            }
            mixer_->backend->play(a.name, a.pcm, 1, w.volume, w.pan);
            continue;
        }
        SoundChannel& ch = *w.channel;
        if (!ch.waiting_) continue; // stopped meanwhile
        VoiceId v = 0;
        if (a.pcm) v = mixer_->backend->play(a.name, a.pcm, ch.times_, std::min(ch.volume_, 1.0), ch.pan_);
        // Moves the start by the delay: a loop asked for at 10 and ready 2 s later starts at 12.
        // After a failure it gets voice 0 and no length.
        ch.beginLocked(v, a.pcm ? a.pcm->seconds() : 0, ch.startTime_ + late);
    }
    a.waiting.clear();
    // Someone waited for it: say so now, as nobody may ask again.
    if (a.failed && hadWaiting && !a.reported) {
        // Keeps pcm() from reporting the same failure again.
        a.reported = true;
        notices_.push_back("AudioOut: recipe '" + a.name + "' cannot be synthesised: " + a.error);
    }
}

void AudioOut::reportNotices() {
    std::vector<std::string> notices;
    {
        std::lock_guard lock(mixer_->m);
        // Swapped out so that the logging below happens without the mutex.
        notices.swap(notices_);
    }
    for (const auto& n : notices)
        Log::warn(n);
}

// Blocks until the samples are made or have failed. Null means an unknown name or a failed recipe,
// each warned of once until the next start().
std::shared_ptr<const Pcm> AudioOut::pcm(const std::string& name) {
    auto it = assets_.find(name);
    if (it == assets_.end()) {
        if (unknownReported_.insert(name).second)
            Log::warn("AudioOut: no sound or track named '" + name + "'");
        return nullptr;
    }
    Asset& a = *it->second;
    synthesise(a);
    std::shared_ptr<const Pcm> p;
    bool report = false;
    {
        std::lock_guard lock(mixer_->m);
        p = a.pcm;
        report = !p && !a.reported;
        // Claimed under the lock, so that two callers cannot both report the failure.
        if (report) a.reported = true;
    }
    if (report) Log::warn("AudioOut: recipe '" + a.name + "' cannot be synthesised: " + a.error);
    return p;
}

// assets_ changes only in start(), after the workers are joined, so looking a name up needs no
// lock.
bool AudioOut::knows(const std::string& name) const {
    return assets_.count(name) != 0;
}

// Can turn false again for a track once keepFewTracks() has let its samples go.
bool AudioOut::ready(const std::string& name) const {
    auto it = assets_.find(name);
    if (it == assets_.end()) return false;
    std::lock_guard lock(mixer_->m);
    return it->second->pcm != nullptr;
}

void AudioOut::waitUntilReady() {
    // Does not look at begun_, so it makes the queued sounds even while synthesis is held.
    work({}, false); // in queue order, as a worker would
    // Goes over tracks that were never queued as well. keepFewTracks() may let earlier ones go
    // again on the way.
    for (auto& [n, a] : assets_)
        synthesise(*a); // waits for those the workers hold
    reportNotices();
}

// Makes the samples if need be, so it can block. Unknown names give 0 without the warning pcm()
// would log.
double AudioOut::length(const std::string& name) {
    auto p = knows(name) ? pcm(name) : nullptr;
    return p ? p->seconds() : 0;
}

void AudioOut::play(const std::string& name, double volume, double pan) {
    reportNotices();
    auto it = assets_.find(name);
    // An unknown name takes this path too, for the warning in pcm().
    if (it == assets_.end() || synthesiseWhenAsked_) {
        auto p = pcm(name);
        if (!p) return;
        Log::line("sound", "play " + name);
        std::lock_guard lock(mixer_->m);
        mixer_->backend->play(name, p, 1, unitGain(volume, name), unitPan(pan));
        return;
    }
    Asset& a = *it->second;
    // Done before the mixer's mutex is taken, since noteAsked() locks queueMutex_.
    noteAsked(a);
    const double gain = unitGain(volume, name);
    {
        std::lock_guard lock(mixer_->m);
        a.lastUse = ++useCounter_;
        if (a.failed) {
            // Falls through to the failure report below.
        } else if (a.pcm && !devicePending_) {
            Log::line("sound", "play " + name);
            mixer_->backend->play(name, a.pcm, 1, gain, unitPan(pan));
            return;
        } else {
            Log::line("sound", "play " + name + " (waiting)");
            a.waiting.push_back({nullptr, gain, unitPan(pan), lateClock_()});
        }
    }
    if (!a.failed) {
        want(a);
        return;
    }
    // Called only for its failure report; a failed recipe is not synthesised again.
    pcm(name);
}

// Never returns null: an unknown or failed sound gives a channel with voice 0.
std::shared_ptr<SoundChannel> AudioOut::loop(const std::string& name, int times, double volume, double pan) {
    reportNotices();
    // 0 becomes 1 and -5 becomes -1, for ever; 3 stays 3.
    if (times == 0 || times < -1) times = times < -1 ? -1 : 1;
    if (!std::isfinite(volume)) volume = 0;
    // Not capped at 1: the channel keeps a volume of 1.5 while the backend is given 1.
    volume = std::max(0.0, volume);
    pan = unitPan(pan);
    auto it = assets_.find(name);
    if (it != assets_.end() && !synthesiseWhenAsked_) {
        Asset& a = *it->second;
        noteAsked(a);
        std::shared_ptr<SoundChannel> ch;
        {
            std::lock_guard lock(mixer_->m);
            a.lastUse = ++useCounter_;
            if (a.pcm && !devicePending_) {
                // Taken under the lock: a worker making another track may let this one go meanwhile.
                Log::line("sound", "loop " + name);
                const VoiceId v = mixer_->backend->play(name, a.pcm, times, std::min(volume, 1.0), pan);
                return std::make_shared<SoundChannel>(mixer_, name, v, times, a.pcm->seconds(), volume, pan,
                                                      mixer_->clock());
            }
            if (!a.failed) {
                Log::line("sound", "loop " + name + " (waiting)");
                ch = std::make_shared<SoundChannel>(mixer_, name, 0, times, 0, volume, pan, mixer_->clock());
                ch->stopped_ = false;
                // Tells startWaiting() that this loop is still wanted; one stopped before its
                // samples are ready is passed by.
                ch->waiting_ = true;
                // The 1 and 0 are not used for a loop: startWaiting() reads volume and pan from
                // the channel when it starts.
                a.waiting.push_back({ch, 1, 0, lateClock_()});
            }
        }
        if (ch) {
            // Outside the mixer's mutex, because want() takes queueMutex_ first; the other order
            // could deadlock with a worker.
            want(a);
            return ch;
        }
    }
    auto p = pcm(name);
    VoiceId v = 0;
    if (p) {
        Log::line("sound", "loop " + name);
        std::lock_guard lock(mixer_->m);
        v = mixer_->backend->play(name, p, times, std::min(volume, 1.0), pan);
    }
    return std::make_shared<SoundChannel>(mixer_, name, v, times, p ? p->seconds() : 0, volume, pan,
                                          mixer_->clock());
}

void AudioOut::setMasterVolume(double v) {
    if (!std::isfinite(v)) {
        Log::warn("AudioOut: non-finite master volume ignored");
        return;
    }
    // Remembered as well as passed on, so that a backend installed later starts with it.
    master_ = std::clamp(v, 0.0, 1.0);
    std::lock_guard lock(mixer_->m);
    mixer_->backend->setMaster(master_);
}

void AudioOut::stopAll() {
    std::lock_guard lock(mixer_->m);
    mixer_->backend->stopAll();
    // What still waits would start after the silence it was stopped by.
    for (auto& [n, a] : assets_) {
        for (auto& w : a->waiting)
            if (w.channel) w.channel->beginLocked(0, 0, 0);
        a->waiting.clear();
    }
}

// Waits for the device first, so the caller does not get the null backend that is about to be
// replaced. The reference holds only until the next start() or shutdown.
AudioBackend& AudioOut::backend() {
    awaitDevice();
    return *mixer_->backend;
}

// Null once a real device has been opened.
NullAudioBackend* AudioOut::nullBackend() {
    awaitDevice();
    return dynamic_cast<NullAudioBackend*>(mixer_->backend.get());
}

// An empty function is ignored. The clock carries over to later runs, as stop() copies it into the
// new mixer.
void AudioOut::setClock(std::function<double()> clock) {
    if (clock) mixer_->clock = std::move(clock);
}

// Measures only how long sounds have waited, apart from the channels' clock, so a stage's time
// does not affect what counts as late.
void AudioOut::setLateClock(std::function<double()> clock) {
    if (clock) lateClock_ = std::move(clock);
}

} // namespace rt
