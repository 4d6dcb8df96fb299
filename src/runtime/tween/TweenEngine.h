#pragma once
// Property tweens, delayed calls and timer ticks on the virtual clock. One engine follows a stage's
// clock phase (or a test's advanceTo); Tweener is the static facade over the current engine.
//
// Rules: every entry names an Owner and never runs once that owner is gone; calls fire in time order,
// ties in scheduling order; a call scheduled from inside the clock phase for a time already reached runs
// on the next phase, never recursively.
#include "runtime/core/Lifetime.h"
#include "runtime/core/Signal.h"
#include "runtime/tween/Easing.h"
#include "runtime/tween/TweenTarget.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class DisplayNode;
class Stage;

// What a tween does. Aggregate, so call sites read like the game's parameter objects:
//   {.to = {{"x", 120}}, .time = 0.5, .transition = "easeOutCubic", .onComplete = ...}
struct TweenSpec {
    std::map<std::string, double> to{}; // absolute end values
    std::map<std::string, double> by{}; // changes relative to the value when the tween starts
    double time = 0.5;                  // seconds
    double delay = 0;                   // seconds
    std::string transition = Easing::kDefault;
    Easing::Fn ease{}; // overrides `transition` when set
    std::function<void()> onStart{}, onUpdate{}, onComplete{};
    // Who the callbacks belong to; by default the target node (the runtime for other targets).
    std::optional<Owner> owner{};
};

using CallId = uint64_t;

class TweenEngine : public Lifetime {
  public:
    TweenEngine();
    ~TweenEngine() override;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Follows the stage's clock from its current time on; detaches from any previous stage.
    void attach(Stage& stage);
    void detach();
    // Moves the clock to `time` (ignored if earlier than now): tweens update, then due calls fire.
    void advanceTo(double time);
    double now() const { return now_; }

    // ---- tweens ------------------------------------------------------------------------------------
    void addTween(DisplayNode& target, TweenSpec spec);
    void addTween(const std::shared_ptr<TweenTarget>& target, TweenSpec spec);
    // Removes running and waiting tweens of the target (only the given properties if any); true if any.
    bool removeTweens(const void* target, const std::vector<std::string>& properties = {});
    bool isTweening(const void* target) const;
    size_t tweenCount() const;

    // ---- delayed calls ---------------------------------------------------------------------------
    // `tag` names the function for cancelCalls (a bound method gets its tag from the member pointer).
    CallId delayedCall(Owner owner, double seconds, std::function<void()> fn, std::string tag = "");
    bool cancelCall(CallId id);
    bool isPending(CallId id) const { return byId_.count(id) != 0; }
    // Pending calls of one owner with one tag (an empty tag: every call of that owner).
    size_t cancelCalls(const Owner& owner, const std::string& tag = "");
    // Pending calls with one tag, whoever owns them.
    size_t cancelCallsTagged(const std::string& tag);
    size_t pendingCalls() const;

    // ---- cancelling --------------------------------------------------------------------------------
    // Tweens, calls and timer ticks whose owner (or target node) is `root` or one of its descendants.
    void cancelSubtree(const DisplayNode& root);
    // Every tween and delayed call (timers are left alone: their holders stop them).
    void cancelAll();

    // For IntervalTimer: a tick that may fire within the phase that scheduled it, guarded by `guard`.
    CallId scheduleTick(Owner owner, Owner guard, double time, std::function<void()> fn);

    static TweenEngine* current();
    static void setCurrent(TweenEngine* e);

  private:
    struct Tween;
    struct Call {
        double time;
        uint64_t seq;
        uint64_t phase; // the first clock phase that may run it
        Owner owner, guard;
        std::function<void()> fn;
        std::string tag;
        bool isTick;
    };
    struct Key {
        double time;
        uint64_t seq;
        bool operator<(const Key& o) const { return time != o.time ? time < o.time : seq < o.seq; }
    };
    void add(std::shared_ptr<Tween> t, TweenSpec& spec, Owner defaultOwner);
    void updateTweens();
    void runCalls();
    CallId schedule(Call c);
    template <class F> void eraseCallsIf(F&& pred, size_t* count = nullptr);

    double now_ = 0;
    uint64_t phase_ = 0;
    bool inPhase_ = false;
    uint64_t seq_ = 0;
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::map<Key, Call> calls_;
    std::map<CallId, Key> byId_;
    ScopedConnection clock_;
};

} // namespace rt
