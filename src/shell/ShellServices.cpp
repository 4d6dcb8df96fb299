/*
 * Forwards the shell's requests to the sound, music, achievement and advertising services and to
 * the application host. It keeps no state of its own. Audio output and advertising may be absent,
 * and both are checked before use.
 */
#include "shell/ShellServices.h"

#include "runtime/audio/AudioOut.h"
#include "runtime/core/Log.h"
#include "runtime/services/AdService.h"
#include "services/ach.h"
#include "services/musicEnv.h"
#include "services/sounds.h"
#include "shell/FreeCash.h"

#include <sstream>

namespace {
// Default stream formatting keeps six significant digits and drops trailing zeros, so 0.50 is
// logged as "0.5".
std::string num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
} // namespace

void ShellServices::playSound(const std::string& id) {
    sounds::PlaySnd(id); // logs the effect it plays
}

void ShellServices::musicFadeTo(const std::string& track, double volume) {
    musicEnv::fadeTo(track, volume);
}

void ShellServices::musicPlayed(bool on) {
    rt::Log::line("music", on ? "played true" : "played false");
    musicEnv::played(on);
}

// The requested volume is logged even when there is no audio output to set it on.
void ShellServices::setMasterVolume(double v) {
    rt::Log::line("volume", num(v));
    if (auto* audio = rt::AudioOut::current()) audio->setMasterVolume(v);
}

void ShellServices::initAds() {
    rt::Log::line("services", "ads init");
    auto* service = rt::AdService::current();
    if (!service) return; // tests without a host: no video is ever ready
    // The key comes from the settings, like the unit FreeCash asks for.
    service->init(service->settingsKey());
    // Attached only after init, so FreeCash receives a service that already has its key.
    FreeCash::attach(*service);
}

// The achievement store is named by ach::init before loadAchFromCookie reads the saved
// achievements.
void ShellServices::initSoundsMusicAch(const std::shared_ptr<rt::DisplayNode>& achPopup) {
    sounds::init(480, 320);
    musicEnv::init();
    musicEnv::volFadeSpeed = 0.05;
    ach::init("myAch", achPopup);
    ach::loadAchFromCookie();
    rt::Log::line("services", "sounds init 480x320; music init fade 0.05; ach init myAch, loaded");
}

rt::ScreenMetrics& ShellServices::deviceMetrics() {
    return rt::AppHost::instance().metrics;
}

void ShellServices::keepAwake(bool on) {
    rt::AppHost::instance().keepAwake(on);
}

void ShellServices::setRenderQuality(const std::string& q) {
    rt::AppHost::instance().setRenderQuality(q);
    rt::Log::line("app", "quality " + q);
}

void ShellServices::gcHint() {
    rt::AppHost::instance().gcHint();
}
