#pragma once
// Runs the game in a resizable SDL window, paced to the stage frame rate. The 480 x 320 stage is
// scaled to the window height and centred; wide windows show extra stage at both sides.
#include "runtime/host/HostOptions.h"

namespace rt {

class WindowHost {
  public:
    explicit WindowHost(HostOptions options) : options_(std::move(options)) {}
    // The run's exit status. Start-up failures throw before the window opens.
    int run();

  private:
    HostOptions options_;
};

} // namespace rt
