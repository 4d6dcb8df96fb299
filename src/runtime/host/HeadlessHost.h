#pragma once
// Runs the game without a window: the software compositor draws into a surface of the --screen size
// (default 960 x 640), and frames run as fast as they can.
#include "runtime/host/HostOptions.h"

#include <functional>

namespace rt {

class GameHost;
class Renderer;

class HeadlessHost {
  public:
    // Called after every frame is drawn (benchmarks time the game through it).
    using FrameObserver = std::function<void(GameHost&, Renderer&)>;

    explicit HeadlessHost(HostOptions options) : options_(std::move(options)) {}
    // The run's exit status. Start-up failures throw (see GameHost::start). The process ends after a run
    // (GameHost::endsTheProcess).
    int run();
    void setFrameObserver(FrameObserver f) { observer_ = std::move(f); }

  private:
    HostOptions options_;
    FrameObserver observer_;
};

} // namespace rt
