#pragma once
// Application services the game asks of the device: metrics, keep-awake, render quality, frame rate,
// links, the device description, a garbage-collection hint. The host fills it in at start-up.
#include <functional>
#include <string>

namespace rt {

struct ScreenMetrics {
    double fullScreenWidth = 960; // pixels of the long side
    double fullScreenHeight = 640;
    double dpi = 160;
    double resolutionX = 960;
    double resolutionY = 640;
};

class AppHost {
  public:
    static AppHost& instance();

    ScreenMetrics metrics;
    // The operating system's description; its last word names the device model ("... iPad1,1").
    std::string deviceDescription = "Linux desktop PC1,1";
    bool headless = false;
    std::string dataDir; // where LocalStore keeps its files

    void keepAwake(bool on);
    bool keptAwake() const { return keepAwake_; }
    void setRenderQuality(const std::string& q);
    double frameRate() const;
    void setFrameRate(double fps);
    // No collector to hint: logged only.
    void gcHint();
    // Opens an http(s) address in the browser; anything else is refused and logged. Headless: logged only.
    bool openURL(const std::string& url);

    // Tests replace the browser opener.
    std::function<bool(const std::string&)> urlOpener;

  private:
    bool keepAwake_ = false;
};

} // namespace rt
