#include "runtime/tween/IntervalTimer.h"

#include "runtime/core/Log.h"
#include "runtime/tween/Tweener.h"

#include <cmath>

namespace rt {

namespace {
// A zero delay would tick forever inside one clock phase.
constexpr double kMinDelayMs = 1;

double checkedDelay(double ms) {
    if (!std::isfinite(ms)) {
        Log::warn("IntervalTimer: delay " + std::to_string(ms) + " ms taken as 1000");
        return 1000;
    }
    return std::max(ms, kMinDelayMs);
}
} // namespace

IntervalTimer::IntervalTimer(double delayMs, int repeatCount, Owner owner)
    : delayMs_(checkedDelay(delayMs)), repeat_(repeatCount < 0 ? 0 : repeatCount), owner_(std::move(owner)) {}

IntervalTimer::~IntervalTimer() {
    stop();
}

bool IntervalTimer::running() const {
    auto* e = static_cast<TweenEngine*>(engine_.get());
    return pending_ != 0 && e && e->isPending(pending_) && owner_.alive();
}

void IntervalTimer::start() {
    if (running()) return;
    if (repeat_ > 0 && count_ >= repeat_) count_ = 0;
    auto& e = Tweener::engine();
    engine_ = Owner(e);
    runStart_ = e.now();
    ticksThisRun_ = 0;
    arm();
}

void IntervalTimer::arm() {
    auto* e = static_cast<TweenEngine*>(engine_.get());
    if (!e) {
        pending_ = 0;
        return;
    }
    // Tick times come from the run's start, so many short ticks do not drift.
    double at = runStart_ + (ticksThisRun_ + 1) * delayMs_ / 1000.0;
    pending_ = e->scheduleTick(owner_, Owner(*this), at, [this] { fire(); });
}

void IntervalTimer::fire() {
    pending_ = 0;
    ++count_;
    ++ticksThisRun_;
    bool last = repeat_ > 0 && count_ >= repeat_;
    if (!last) arm();
    // A handler may destroy this timer (its holder going away): emit from copies, and stop touching
    // members once the timer is gone.
    Owner self(*this);
    auto onTick = tick;
    onTick.emit();
    if (!last || !self.alive()) return;
    auto onComplete = complete;
    onComplete.emit();
}

void IntervalTimer::stop() {
    if (pending_ != 0)
        if (auto* e = static_cast<TweenEngine*>(engine_.get())) e->cancelCall(pending_);
    pending_ = 0;
}

void IntervalTimer::reset() {
    stop();
    count_ = 0;
}

void IntervalTimer::setDelay(double ms) {
    delayMs_ = checkedDelay(ms);
    if (running()) {
        stop();
        start();
    }
}

} // namespace rt
