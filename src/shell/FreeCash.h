#pragma once
// The free-cash panel and the rewarded video: keeps a video loaded, tells the panel whether one is ready,
// plays it on request with all sound muted, and pays 120 for each reward while the panel is open.
#include <functional>
#include <string>

class Main;

namespace rt {
class AdService;
}

class FreeCash {
  public:
    static constexpr int kReward = 120;
    static constexpr double kVolumeAfterVideo = 0.9;

    // The rewarded-video calls of the advertising service, all on the one unit id. Until the service is
    // attached, no video is ever ready.
    struct Ads {
        std::function<bool()> isReady;
        std::function<void()> load;
        std::function<void()> show;
    };
    static Ads& ads();
    // Routes the calls and callbacks through the service, on the rewarded-video unit its settings name;
    // they stop when the service is gone.
    static void attach(rt::AdService& service);

    static void install(Main& m);

    static void showCashScreen(Main& m);
    static void closeCashScreen(Main& m);
    static void checkVideo();
    static void showVideo();
    static void cacheVideo();

    // The service's callbacks; the Main that is running is the one paid through.
    static void onRewardedAdLoaded();
    static void onRewardedAdFailedToLoad(const std::string& why);
    static void onRewardedAdDisplayed();
    static void onRewardedAdClicked();
    static void onRewardedAdReceivedReward();
    static void onRewardedAdHidden();

  private:
    static bool ready();
};
