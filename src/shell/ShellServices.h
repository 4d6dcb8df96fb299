#pragma once
// Sound, music and advertising as the shell asks for them. Each call is logged under its own category,
// so the requests are visible in a run's log and in tests, and passed to the sound and music services
// and to the advertising service the host made.
#include "runtime/host/AppHost.h"

#include <memory>
#include <string>

namespace rt {
class DisplayNode;
}

class ShellServices {
  public:
    static void playSound(const std::string& id);
    // Cross-fade to a looping track, then set the volume it rises to.
    static void musicFadeTo(const std::string& track, double volume);
    static void musicPlayed(bool on);
    static void setMasterVolume(double v);
    // The host's advertising service, initialised with the key its settings give, and FreeCash attached
    // to it; no ad is requested yet. Without a service (tests), nothing.
    static void initAds();
    // Sounds for the design stage, music with its fade step, achievements on their store and pop-up.
    static void initSoundsMusicAch(const std::shared_ptr<rt::DisplayNode>& achPopup = nullptr);

    // The device, through the application host: what it measured (or the command line said), keep-awake,
    // render quality and the collector hint.
    static rt::ScreenMetrics& deviceMetrics();
    static void keepAwake(bool on);
    static void setRenderQuality(const std::string& q);
    static void gcHint();
};
