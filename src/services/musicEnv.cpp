/*
 * Cross-fades background tracks between two slots, current and outgoing, in one shared state. init
 * fills the registry that fadeTo looks ids up in, so it has to run first. fadeTo moves the playing
 * track to the outgoing slot, starts the new one silent and starts the timer; fadeTick then lowers
 * the one, raises the other and stops the timer when the new track reaches vol. played(false) cuts
 * the sound but keeps the last id, from which played(true) starts again.
 */
#include "services/musicEnv.h"

#include "runtime/audio/AudioOut.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/core/Log.h"
#include "runtime/tween/IntervalTimer.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace {
constexpr std::array<std::string_view, musicEnv::kCount> kIds = {
    "training", "map",     "level1",  "level2",  "level3",  "level4",      "level5",  "level6",
    "level7",   "level9",  "level10", "level11", "level12", "level13",     "level14", "level15",
    "level16",  "level17", "level18", "level19", "level20", "information", "weapon",  "casino",
    "race",     "final",   "mapDLC",  "level34", "finalDLC"};

// A channel slot: engaged while the fade logic has a track there, even when no audio output exists
// (the pointer is then null and only the arithmetic runs).
using Slot = std::optional<std::shared_ptr<rt::SoundChannel>>;

struct State {
    std::map<std::string, std::string> registry;
    Slot current, outgoing;
    // The volumes the fade works with, kept apart from the channels so that the fade also runs to
    // its end without an audio output.
    double curVol = 0, outVol = 0;
    bool on = false;
    std::unique_ptr<rt::IntervalTimer> timer;
};

State& st() {
    static State s;
    return s;
}

void stopSlot(Slot& s) {
    if (s && *s) (*s)->stop();
}

void apply(Slot& s, double v) {
    if (s && *s) (*s)->setVolume(v);
}

// Made on first use and again after reset. The tick goes to the static fadeTick, so it is bound to
// the global owner and not to an object.
rt::IntervalTimer& timer() {
    auto& s = st();
    if (!s.timer) {
        s.timer = std::make_unique<rt::IntervalTimer>(10, 0);
        s.timer->tick.connect(rt::Owner::global(), [] { musicEnv::fadeTick(); });
    }
    return *s.timer;
}
} // namespace

const std::array<std::string_view, musicEnv::kCount>& musicEnv::ids() {
    return kIds;
}

std::string musicEnv::exportName(std::string_view id) {
    if (std::find(kIds.begin(), kIds.end(), id) == kIds.end()) return {};
    // "race" is the one id whose track breaks the pattern: "map" gives "mapMusic", but "race"
    // gives "racingMusic".
    if (id == "race") return "racingMusic";
    return std::string(id) + "Music";
}

void musicEnv::init() {
    auto& s = st();
    if (s.timer) s.timer->stop();
    s.registry.clear();
    auto* audio = rt::AudioOut::current();
    for (auto id : kIds) {
        const std::string name = exportName(id);
        s.registry.emplace(std::string(id), name);
        if (audio && !audio->knows(name))
            rt::Log::warnOnce("music.missing." + name,
                              "musicEnv: the art library has no track '" + name + "'");
    }
    if (!audio) return;
    // Synthesis order: the menu's track, the map and the shops, then the missions as a story runs.
    std::vector<std::string> order;
    for (auto id : {"level20", "map", "information", "weapon", "training"})
        order.push_back(exportName(id));
    // Appends the ids not named above, skipping those already listed, so each track appears once.
    for (auto id : kIds)
        if (std::find(order.begin(), order.end(), exportName(id)) == order.end())
            order.push_back(exportName(id));
    audio->prefer(order);
}

void musicEnv::fadeTo(const std::string& id, double volume) {
    std::ostringstream v;
    v << volume;
    rt::Log::line("music", "fadeTo " + id + " " + v.str());
    // Must run before vol changes: it takes the old vol as the outgoing track's starting volume.
    // Going from 0.9 to "information" at 1.3, the old track fades from 0.9 while the new one heads
    // for 1.3.
    fadeTo(id);
    vol = volume;
}

void musicEnv::fadeTo(const std::string& id) {
    auto& s = st();
    const auto it = s.registry.find(id);
    if (it == s.registry.end()) {
        rt::Log::warnOnce("music.unknown." + id, "musicEnv: unknown track '" + id + "'");
        return;
    }
    curMusName = id;
    // Asking for a track switches the music on again, even after played(false).
    s.on = true;
    // There is room for one outgoing track, so a fade asked for during another cuts the older
    // track off at once.
    if (s.outgoing) stopSlot(s.outgoing);
    // A track stopped by played(false) still becomes the outgoing one: its nominal volume keeps the new
    // track silent for a few ticks.
    s.outgoing = std::move(s.current);
    s.current.reset();
    auto* audio = rt::AudioOut::current();
    // Without an output this stores a null pointer, which still engages the slot, so the fade goes
    // on by numbers alone.
    s.current = audio ? audio->loop(it->second, -1, 0) : nullptr;
    s.curVol = 0;
    s.outVol = vol;
    auto& t = timer();
    if (!t.running()) t.start();
}

void musicEnv::fadeTick() {
    auto& s = st();
    if (s.outgoing) {
        if (s.outVol > 0) s.outVol = std::max(s.outVol - volFadeSpeed, 0.0);
        apply(s.outgoing, s.outVol);
    }
    // The new track waits until the old one is below half the target. With vol 0.9 and steps of
    // 0.01 that takes about 45 ticks, then about 90 more to rise: some 1.35 s at 10 ms a tick.
    // With no outgoing track it rises from the first tick.
    if (s.current && (s.outVol < vol / 2 || !s.outgoing)) {
        s.curVol = std::min(s.curVol + volFadeSpeed, vol);
        apply(s.current, s.curVol);
    }
    // The rising track decides the end: the outgoing one is stopped and released here, and the
    // timer rests until the next fadeTo.
    if (s.curVol >= vol) {
        if (s.outgoing) {
            stopSlot(s.outgoing);
            s.outgoing.reset();
        }
        if (s.timer) s.timer->stop();
    }
}

void musicEnv::played(bool on) {
    auto& s = st();
    if (on) {
        // Does nothing while music is on, so a repeated played(true) does not restart the track.
        if (!s.on && !curMusName.empty()) fadeTo(curMusName);
        return;
    }
    if (!s.on) return;
    s.on = false;
    stopSlot(s.current);
    stopSlot(s.outgoing);
    s.outVol = 0;
    // Leaves the volumes as a finished fade would; the slots stay engaged, and the next fadeTo
    // moves the stopped track to outgoing.
    s.curVol = vol;
    if (s.timer) s.timer->stop();
}

bool musicEnv::musicOn() {
    return st().on;
}
bool musicEnv::fading() {
    return st().timer && st().timer->running();
}
double musicEnv::currentVolume() {
    return st().curVol;
}
double musicEnv::outgoingVolume() {
    return st().outVol;
}
bool musicEnv::hasOutgoing() {
    return st().outgoing.has_value();
}

std::shared_ptr<rt::SoundChannel> musicEnv::currentChannel() {
    const auto& c = st().current;
    return c ? *c : nullptr;
}

std::shared_ptr<rt::SoundChannel> musicEnv::outgoingChannel() {
    const auto& c = st().outgoing;
    return c ? *c : nullptr;
}

void musicEnv::reset() {
    auto& s = st();
    stopSlot(s.current);
    stopSlot(s.outgoing);
    s.current.reset();
    s.outgoing.reset();
    s.curVol = s.outVol = 0;
    s.on = false;
    // Destroys the timer as well; timer() builds and connects a new one at the next fade.
    s.timer.reset();
    s.registry.clear();
    vol = 0.9;
    volFadeSpeed = 0.01;
    curMusName.clear();
}
