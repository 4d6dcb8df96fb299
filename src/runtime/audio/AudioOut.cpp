#include "runtime/audio/AudioOut.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/audio/NullAudioBackend.h"
#include "runtime/audio/SdlAudioBackend.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

namespace rt {

namespace {
AudioOut* currentAudio = nullptr;

double stageClock() {
    if (auto* s = Stage::current()) return s->time();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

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
} // namespace

struct AudioOut::Asset {
    std::string name;
    bool music = false;
    nlohmann::json recipe;
    std::mutex m;
    std::shared_ptr<const Pcm> pcm;
    bool failed = false;
    std::string error;     // the worker never logs: the main thread reports it on first use
    bool reported = false; // main thread only
};

AudioOut::AudioOut() : mixer_(std::make_shared<SoundChannel::Mixer>()) {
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
    shutdown();
    assets_.clear();
    unknownReported_.clear();
    for (const auto& n : library.musicNames()) {
        auto a = std::make_unique<Asset>();
        a->name = n;
        a->music = true;
        a->recipe = *library.music(n);
        assets_[n] = std::move(a);
    }
    // An effect and a track of one name: the effect wins.
    for (const auto& n : library.soundNames()) {
        auto a = std::make_unique<Asset>();
        a->name = n;
        a->recipe = *library.sound(n);
        assets_[n] = std::move(a);
    }
    std::unique_ptr<AudioBackend> backend;
    if (mode == Mode::Device) backend = SdlAudioBackend::open();
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    mixer_->backend = std::move(backend);
    mixer_->backend->setMaster(master_);

    // Effects first: they are short and wanted soonest.
    std::vector<Asset*> order;
    for (auto& [n, a] : assets_)
        order.push_back(a.get());
    std::stable_partition(order.begin(), order.end(), [](Asset* a) { return !a->music; });
    worker_ = std::jthread([this, order](std::stop_token stop) {
        for (Asset* a : order) {
            if (stop.stop_requested()) return;
            synthesise(*a);
        }
    });
}

void AudioOut::shutdown() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    if (mixer_->backend) mixer_->backend->stopAll();
    // Replacing the backend closes the device; channels still held see a quiet null mixer.
    auto fresh = std::make_shared<SoundChannel::Mixer>();
    fresh->backend = std::make_unique<NullAudioBackend>();
    fresh->clock = mixer_->clock;
    mixer_ = std::move(fresh);
}

std::shared_ptr<const Pcm> AudioOut::synthesise(Asset& a) {
    std::lock_guard lock(a.m);
    if (a.pcm || a.failed) return a.pcm;
    try {
        auto p = std::make_shared<Pcm>(a.music ? Synth::renderMusic(a.recipe) : Synth::renderSound(a.recipe));
        a.pcm = std::move(p);
    } catch (const std::exception& e) {
        a.failed = true;
        a.error = e.what();
    }
    return a.pcm;
}

std::shared_ptr<const Pcm> AudioOut::pcm(const std::string& name) {
    auto it = assets_.find(name);
    if (it == assets_.end()) {
        if (unknownReported_.insert(name).second)
            Log::warn("AudioOut: no sound or track named '" + name + "'");
        return nullptr;
    }
    Asset& a = *it->second;
    auto p = synthesise(a);
    if (!p && !a.reported) {
        a.reported = true;
        Log::warn("AudioOut: recipe '" + a.name + "' cannot be synthesised: " + a.error);
    }
    return p;
}

bool AudioOut::knows(const std::string& name) const {
    return assets_.count(name) != 0;
}

bool AudioOut::ready(const std::string& name) const {
    auto it = assets_.find(name);
    if (it == assets_.end()) return false;
    std::lock_guard lock(it->second->m);
    return it->second->pcm != nullptr;
}

void AudioOut::waitUntilReady() {
    for (auto& [n, a] : assets_)
        synthesise(*a);
}

double AudioOut::length(const std::string& name) {
    auto p = knows(name) ? pcm(name) : nullptr;
    return p ? p->seconds() : 0;
}

void AudioOut::play(const std::string& name, double volume, double pan) {
    auto p = pcm(name);
    if (!p) return;
    Log::line("sound", "play " + name);
    mixer_->backend->play(name, p, 1, unitGain(volume, name), unitPan(pan));
}

std::shared_ptr<SoundChannel> AudioOut::loop(const std::string& name, int times, double volume, double pan) {
    if (times == 0 || times < -1) times = times < -1 ? -1 : 1;
    if (!std::isfinite(volume)) volume = 0;
    volume = std::max(0.0, volume);
    pan = unitPan(pan);
    auto p = pcm(name);
    VoiceId v = 0;
    if (p) {
        Log::line("sound", "loop " + name);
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
    master_ = std::clamp(v, 0.0, 1.0);
    mixer_->backend->setMaster(master_);
}

void AudioOut::stopAll() {
    mixer_->backend->stopAll();
}

AudioBackend& AudioOut::backend() {
    return *mixer_->backend;
}

NullAudioBackend* AudioOut::nullBackend() {
    return dynamic_cast<NullAudioBackend*>(mixer_->backend.get());
}

void AudioOut::setClock(std::function<double()> clock) {
    if (clock) mixer_->clock = std::move(clock);
}

} // namespace rt
