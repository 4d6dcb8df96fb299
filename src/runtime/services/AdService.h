#pragma once
// The rewarded-video service, as a stand-in: it never talks to a network. Loading succeeds or fails and
// takes as long as the settings say; showing puts a full-screen "video" with a countdown on the stage,
// then pays the reward and hides. Every callback arrives on the clock phase of the main loop, never from
// inside the call that caused it.
//
// Settings (art catalogue): "ads.key", "ads.rewardedUnit", "ads.loadSucceeds" ("true"/"false"),
// "ads.loadSeconds", "ads.videoSeconds", "ads.rewardAmount".
#include "runtime/core/Lifetime.h"
#include "runtime/core/Signal.h"
#include "runtime/display/DisplayNode.h"

#include <memory>
#include <string>

namespace rt {

class ArtLibrary;
class TextLabel;

class AdService : public Lifetime {
  public:
    AdService();
    ~AdService() override;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // Reads the settings above (missing ones keep their defaults).
    void configure(const ArtLibrary& library);
    // The key and unit the settings gave, for the game to pass back.
    const std::string& settingsKey() const { return settingsKey_; }
    const std::string& rewardedUnit() const { return unit_; }

    void init(const std::string& sdkKey);
    bool initialised() const { return initialised_; }
    bool isReady(const std::string& unit) const;
    void load(const std::string& unit);
    void show(const std::string& unit);
    bool showing() const { return overlay_ != nullptr; }

    Signal<std::string> loaded;
    Signal<std::string, int> failedToLoad; // unit, error code
    Signal<std::string> displayed;
    Signal<std::string> clicked;
    Signal<std::string, int> receivedReward; // unit, amount
    Signal<std::string> hidden;

    // Stand-in timing, also set by configure().
    bool loadSucceeds = true;
    double loadSeconds = 1;
    double videoSeconds = 5;
    int rewardAmount = 1;

    static constexpr int kErrorNotInitialised = -1;
    static constexpr int kErrorUnknownUnit = -2;
    static constexpr int kErrorNoFill = 204;

    // The overlay while a video shows (null otherwise), for tests.
    DisplayNode* overlay() const { return overlay_.get(); }

    // The service the host made for the running game (null in tests unless set).
    static AdService* current();
    static void setCurrent(AdService* s);

  private:
    enum class State { Idle, Loading, Ready, Showing };
    void fail(const std::string& unit, int code);
    void tickCountdown(int secondsLeft);
    void finishVideo();
    void removeOverlay();

    std::string settingsKey_, unit_;
    bool initialised_ = false;
    State state_ = State::Idle;
    std::string showingUnit_;
    std::shared_ptr<DisplayNode> overlay_;
    TextLabel* countdown_ = nullptr; // a child of overlay_
};

} // namespace rt
