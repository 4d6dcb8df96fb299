#pragma once
// Runs the game in a resizable SDL window, paced to the stage frame rate. The 480 x 320 stage is
// scaled to the window height and centred; wide windows show extra stage at both sides.
#include "runtime/host/HostOptions.h"

#include <functional>

namespace rt {

class GameHost;
class Renderer;

class WindowHost {
  public:
    // Called after every frame is shown, with the seconds that showing it took (benchmarks).
    using FrameObserver = std::function<void(GameHost&, Renderer&, double presentSeconds)>;

    explicit WindowHost(HostOptions options) : options_(std::move(options)) {}
    // The run's exit status. Start-up failures throw before the window opens. The process ends after a
    // run (GameHost::endsTheProcess).
    int run();
    void setFrameObserver(FrameObserver f) { observer_ = std::move(f); }

  private:
    HostOptions options_;
    FrameObserver observer_;
};

} // namespace rt
