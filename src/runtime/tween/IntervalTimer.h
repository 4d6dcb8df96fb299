#pragma once
// A timer on the virtual clock: ticks every `delay` milliseconds, `repeatCount` times (0: until stopped),
// then completes. When the delay is shorter than a frame it ticks several times in one clock phase, each
// tick in order. Destroying the timer stops it.
#include "runtime/core/Lifetime.h"
#include "runtime/core/Signal.h"
#include "runtime/tween/TweenEngine.h"

namespace rt {

class IntervalTimer : public Lifetime {
  public:
    // `owner`: the node whose subtree cancel (a level unload) stops this timer.
    explicit IntervalTimer(double delayMs = 1000, int repeatCount = 0, Owner owner = {});
    ~IntervalTimer() override;
    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;

    void start(); // no-op while running; a finished timer starts a fresh run
    void stop();  // keeps currentCount
    void reset(); // stops and sets currentCount to 0
    bool running() const;
    int currentCount() const { return count_; }
    double delay() const { return delayMs_; }
    void setDelay(double ms); // a running timer restarts its wait
    int repeatCount() const { return repeat_; }
    void setRepeatCount(int n) { repeat_ = n < 0 ? 0 : n; }

    Signal<> tick;
    Signal<> complete;

  private:
    void arm();
    void fire();

    double delayMs_;
    int repeat_;
    Owner owner_;
    int count_ = 0;
    int ticksThisRun_ = 0;
    double runStart_ = 0;
    CallId pending_ = 0;
    Owner engine_; // the engine holding `pending_`
};

} // namespace rt
