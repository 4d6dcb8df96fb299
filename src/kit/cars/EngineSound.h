#pragma once
// The engine loop of a driven car: audible while its target says so. A change of target fades the loop
// down over 0.3 s and, when it becomes audible, up to full over 1 s (the newer fade replaces the older).
#include "services/LoopChannel.h"

#include <string>

class EngineSound {
  public:
    static constexpr double kFadeOut = 0.3;
    static constexpr double kFadeIn = 1;

    // Starts the loop at volume 0.
    void start(const std::string& sound);
    void target(bool audible);
    void stop() { loop_.stop(); }

    bool audible() const { return audible_; } // the current target
    const LoopChannel& loop() const { return loop_; }

  private:
    LoopChannel loop_;
    bool audible_ = false;
};
