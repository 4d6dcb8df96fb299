#pragma once
// Runs the game without a window: SDL's software renderer draws into a surface of the --screen size
// (default 960 x 640), and frames run as fast as they can.
#include "runtime/host/HostOptions.h"

namespace rt {

class HeadlessHost {
  public:
    explicit HeadlessHost(HostOptions options) : options_(std::move(options)) {}
    // The run's exit status. Start-up failures throw (see GameHost::start).
    int run();

  private:
    HostOptions options_;
};

} // namespace rt
