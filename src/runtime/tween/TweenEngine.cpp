/*
 * Runs property tweens and timed calls on a clock that moves only when advanceTo() is called,
 * either directly or through the stage's clock phase after attach(). Each phase first updates the
 * tweens and then runs the calls that are due, so a call sees the values tweens have just set.
 * Callbacks may add or cancel work at any point: tweens are flagged `done` before they are erased,
 * and calls are taken out of their maps before they run. Owners decide whether a tween or call
 * still applies, and a dead one is dropped without its callbacks.
 */
#include "runtime/tween/TweenEngine.h"

#include "runtime/core/Log.h"
#include "runtime/display/DisplayNode.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace rt {

namespace {
// A plain pointer without ownership; the destructor clears it if it still names the engine being
// destroyed.
TweenEngine* currentEngine = nullptr;
// The clock adds 1/frameRate per frame; without slack a 1 s call at 24 fps could slip a frame.
constexpr double kSlack = 1e-9;

// Keeps a callback's exception inside the phase. If one escaped advanceTo(), inPhase_ would stay
// true and later calls would be ignored as reentrant.
template <class F> void guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::warn(std::string("Tweener: ") + what + " threw: " + e.what());
    } catch (...) {
        Log::warn(std::string("Tweener: ") + what + " threw");
    }
}

double seconds(double s, const char* what) {
    if (std::isfinite(s) && s >= 0) return s;
    Log::warn(std::string("Tweener: ") + what + " of " + std::to_string(s) + " seconds taken as 0");
    return 0;
}

// The names here must match nodeSet(), since a tween reads its start value through one and writes
// through the other. "scale" reads scaleX alone, although setting it goes through setScale().
std::optional<double> nodeGet(const DisplayNode& n, const std::string& p) {
    if (p == "x") return n.x();
    if (p == "y") return n.y();
    if (p == "rotation") return n.rotation();
    if (p == "alpha") return n.alpha();
    if (p == "scaleX" || p == "scale") return n.scaleX();
    if (p == "scaleY") return n.scaleY();
    if (p == "width") return n.width();
    if (p == "height") return n.height();
    return std::nullopt;
}

void nodeSet(DisplayNode& n, const std::string& p, double v) {
    if (p == "x")
        n.setX(v);
    else if (p == "y")
        n.setY(v);
    else if (p == "rotation")
        n.setRotation(v);
    else if (p == "alpha")
        n.setAlpha(v);
    else if (p == "scaleX")
        n.setScaleX(v);
    else if (p == "scaleY")
        n.setScaleY(v);
    else if (p == "scale")
        n.setScale(v);
    else if (p == "width")
        n.setWidth(v);
    else if (p == "height")
        n.setHeight(v);
}
} // namespace

// One tween on either a display node or a custom target. It is held by shared_ptr so that
// updateTweens() can go on using it after a callback has removed it from the list.
struct TweenEngine::Tween {
    // The target's address, used only for comparison by add(), removeTweens() and isTweening().
    const void* id = nullptr;
    DisplayNode* node = nullptr;
    Owner nodeLife;
    // Weak, so a running tween does not keep its target alive.
    std::weak_ptr<TweenTarget> custom;
    struct Prop {
        std::string name;
        double value; // end value, or the change for a relative tween
        bool relative;
        // Unset until the tween starts; updateTweens() fills them in from the target's value at
        // that moment.
        double from = 0, change = 0;
    };
    std::vector<Prop> props;
    double start = 0, duration = 0;
    Easing::Fn ease;
    std::function<void()> onStart, onUpdate, onComplete;
    Owner owner;
    bool started = false, done = false;

    bool targetAlive() const { return node ? nodeLife.alive() : !custom.expired(); }
    std::optional<double> get(const std::string& p) const {
        if (node) return nodeGet(*node, p);
        if (auto c = custom.lock()) return c->tweenGet(p);
        return std::nullopt;
    }
    void set(const std::string& p, double v) {
        if (node)
            nodeSet(*node, p, v);
        else if (auto c = custom.lock())
            c->tweenSet(p, v);
    }
    // Holds the target for the length of one update, because a callback may release the last other
    // reference to it.
    std::shared_ptr<void> keepTarget() const {
        if (node) return nodeLife.keepAlive();
        return custom.lock();
    }
};

TweenEngine::TweenEngine() = default;

TweenEngine::~TweenEngine() {
    if (currentEngine == this) currentEngine = nullptr;
}

TweenEngine* TweenEngine::current() {
    return currentEngine;
}
void TweenEngine::setCurrent(TweenEngine* e) {
    currentEngine = e;
}

void TweenEngine::attach(Stage& stage) {
    // The engine's time does not go back when a stage with an earlier clock is attached.
    now_ = std::max(now_, stage.time());
    clock_ = stage.clockPhase.connect(Owner(*this), [this](double t) { advanceTo(t); });
}

void TweenEngine::detach() {
    clock_.disconnect();
}

void TweenEngine::advanceTo(double time) {
    if (inPhase_) {
        Log::warnOnce("Tweener.reentrant", "Tweener: advanceTo called from inside the clock phase; ignored");
        return;
    }
    if (!std::isfinite(time)) return;
    now_ = std::max(now_, time);
    // Counted up before any work, so that calls scheduled for "the next phase" during the previous
    // one become due now.
    ++phase_;
    inPhase_ = true;
    updateTweens();
    runCalls();
    inPhase_ = false;
}

// ---- tweens ----------------------------------------------------------------------------------------

void TweenEngine::addTween(DisplayNode& target, TweenSpec spec) {
    auto t = std::make_shared<Tween>();
    t->id = &target;
    t->node = &target;
    t->nodeLife = Owner(target);
    add(std::move(t), spec, Owner(target));
}

void TweenEngine::addTween(const std::shared_ptr<TweenTarget>& target, TweenSpec spec) {
    if (!target) {
        Log::warn("Tweener: tween on a null target ignored");
        return;
    }
    auto t = std::make_shared<Tween>();
    t->id = target.get();
    t->custom = target;
    add(std::move(t), spec, Owner());
}

void TweenEngine::add(std::shared_ptr<Tween> t, TweenSpec& spec, Owner defaultOwner) {
    t->owner = spec.owner.value_or(defaultOwner);
    t->start = now_ + seconds(spec.delay, "delay");
    t->duration = seconds(spec.time, "time");
    t->ease = spec.ease ? spec.ease : Easing::byName(spec.transition);
    // Covers an unknown name; the default must therefore stay in the easing table.
    if (!t->ease) {
        Log::warnOnce("Tweener.ease." + spec.transition,
                      "Tweener: unknown transition '" + spec.transition + "', using " + Easing::kDefault);
        t->ease = Easing::byName(Easing::kDefault);
    }
    for (auto& [k, v] : spec.to)
        t->props.push_back({k, v, false});
    for (auto& [k, v] : spec.by)
        t->props.push_back({k, v, true});
    t->onStart = std::move(spec.onStart);
    t->onUpdate = std::move(spec.onUpdate);
    t->onComplete = std::move(spec.onComplete);
    std::erase_if(t->props, [](const Tween::Prop& p) {
        if (std::isfinite(p.value)) return false;
        Log::warn("Tweener: non-finite value for '" + p.name + "' dropped");
        return true;
    });
    if (!t->owner.alive() || !t->targetAlive()) return;
    // A newer tween takes its properties away from any tween of the same object that overlaps it in time;
    // a tween left with nothing to do ends without completing.
    double end = t->start + t->duration;
    for (auto& old : tweens_) {
        if (old->done || old->id != t->id) continue;
        // Tweens that only touch do not overlap: one running from 0 to 1 keeps its properties when
        // the next starts at 1. The equal-start test catches zero-length tweens, which the
        // interval test misses.
        bool overlaps = (old->start < end && old->start + old->duration > t->start) || old->start == t->start;
        if (!overlaps) continue;
        // "scale" conflicts with both axes, so a new scaleX tween takes the whole "scale" property
        // from an older one, and scaleY stops moving too.
        std::erase_if(old->props, [&](const Tween::Prop& p) {
            return std::any_of(t->props.begin(), t->props.end(), [&](const Tween::Prop& q) {
                return q.name == p.name ||
                       (q.name == "scale" && (p.name == "scaleX" || p.name == "scaleY")) ||
                       (p.name == "scale" && (q.name == "scaleX" || q.name == "scaleY"));
            });
        });
        // Only flagged, not erased, because this loop is still walking the list.
        if (old->props.empty()) old->done = true;
    }
    tweens_.push_back(std::move(t));
}

void TweenEngine::updateTweens() {
    // Callbacks may change tweens_, which would invalidate its iterators. Tweens added during this
    // pass are not in the copy and first run in the next phase.
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (t->done) continue;
        if (!t->owner.alive() || !t->targetAlive()) {
            t->done = true;
            continue;
        }
        if (now_ + kSlack < t->start) continue;
        auto keepOwner = t->owner.keepAlive();
        auto keepTarget = t->keepTarget();
        // Start values are read here and not in add(), so a delayed tween sets off from wherever
        // its target is once the delay has passed.
        if (!t->started) {
            t->started = true;
            for (auto& p : t->props) {
                auto v = t->get(p.name);
                if (!v) {
                    Log::warnOnce("Tweener.prop." + p.name,
                                  "Tweener: no tweenable property '" + p.name + "'");
                    // An empty name marks the property for the erase below; erasing it here would
                    // break the loop.
                    p.name.clear();
                    continue;
                }
                p.from = *v;
                p.change = p.relative ? p.value : p.value - *v;
                if (p.name == "rotation" && !p.relative) {
                    // The shorter way round.
                    p.change = std::remainder(p.change, 360.0);
                }
            }
            std::erase_if(t->props, [](const Tween::Prop& p) { return p.name.empty(); });
            if (t->onStart) guarded("onStart", t->onStart);
            // onStart may have removed this tween or destroyed its owner or target.
            if (t->done || !t->owner.alive() || !t->targetAlive()) continue;
        }
        double p = t->duration <= 0 || now_ + kSlack >= t->start + t->duration
                       ? 1
                       : std::clamp((now_ - t->start) / t->duration, 0.0, 1.0);
        double e = p >= 1 ? 1 : t->ease(p);
        // A custom curve that yields NaN or infinity falls back to linear progress for this step.
        if (!std::isfinite(e)) e = p;
        for (size_t i = 0; i < t->props.size(); ++i) {
            auto& pr = t->props[i];
            double v = p >= 1 ? pr.from + pr.change : pr.from + pr.change * e;
            // from + change can miss the target by a rounding error, so the end value is set
            // directly. Rotation is left out because its end may differ from `value` by whole
            // turns, and setting that would make the angle jump.
            if (p >= 1 && !pr.relative && pr.name != "rotation") v = pr.value;
            t->set(pr.name, v);
        }
        if (t->onUpdate) guarded("onUpdate", t->onUpdate);
        if (p >= 1 && !t->done) {
            // Set before onComplete so that the callback sees this tween as finished and can start
            // another on the same target.
            t->done = true;
            if (t->onComplete && t->owner.alive()) guarded("onComplete", t->onComplete);
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->done; });
}

// An empty list removes whole tweens. Names are matched exactly, so asking for "scaleX" leaves a
// "scale" tween running. Tweens ended here do not call onComplete.
bool TweenEngine::removeTweens(const void* target, const std::vector<std::string>& properties) {
    bool any = false;
    for (auto& t : tweens_) {
        if (t->done || t->id != target) continue;
        if (properties.empty()) {
            t->done = any = true;
            continue;
        }
        auto n = t->props.size();
        std::erase_if(t->props, [&](const Tween::Prop& p) {
            return std::find(properties.begin(), properties.end(), p.name) != properties.end();
        });
        any = any || n != t->props.size();
        if (t->props.empty()) t->done = true;
    }
    std::erase_if(tweens_, [](const auto& t) { return t->done; });
    return any;
}

bool TweenEngine::isTweening(const void* target) const {
    // A tween still waiting out its delay counts as well.
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->done && t->id == target && t->targetAlive(); });
}

size_t TweenEngine::tweenCount() const {
    return std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done; });
}

// ---- calls -----------------------------------------------------------------------------------------

CallId TweenEngine::schedule(Call c) {
    // Returns 0, meaning nothing was scheduled, when an owner is already dead or there is no
    // function.
    if (!c.owner.alive() || !c.guard.alive() || !c.fn) return 0;
    c.seq = ++seq_;
    // Copied out first because `c` is moved into the map below. byId_ stores this key so that
    // cancelCall() can find the entry from its id.
    Key k{c.time, c.seq};
    byId_[c.seq] = k;
    calls_.emplace(k, std::move(c));
    return k.seq;
}

CallId TweenEngine::delayedCall(Owner owner, double s, std::function<void()> fn, std::string tag) {
    // Even a call due now waits for the next clock phase.
    return schedule({now_ + seconds(s, "delayedCall"), 0, phase_ + 1, std::move(owner), Owner(),
                     std::move(fn), std::move(tag), false});
}

CallId TweenEngine::scheduleTick(Owner owner, Owner guard, double time, std::function<void()> fn) {
    if (!std::isfinite(time)) return 0;
    // Inside a phase a tick may run in that same phase. With a 10 ms timer and a 40 ms step, each
    // tick schedules the next and four run in one phase; the fifth waits.
    return schedule({time, 0, inPhase_ ? phase_ : phase_ + 1, std::move(owner), std::move(guard),
                     std::move(fn), "", true});
}

void TweenEngine::runCalls() {
    for (;;) {
        // Starts from the front each time, because the last call may have added or cancelled
        // others. Entries that are due but belong to a later phase are stepped over.
        auto it = calls_.begin();
        while (it != calls_.end() && it->first.time <= now_ + kSlack && it->second.phase > phase_)
            ++it;
        if (it == calls_.end() || it->first.time > now_ + kSlack) break;
        // Moved out and erased before running, so the function can change the maps freely, and
        // cancelling its own id returns false.
        Call c = std::move(it->second);
        byId_.erase(it->first.seq);
        calls_.erase(it);
        if (!c.owner.alive() || !c.guard.alive()) continue;
        auto keep = c.owner.keepAlive();
        auto keepGuard = c.guard.keepAlive();
        guarded(c.isTick ? "timer" : "delayed call", c.fn);
    }
}

// Removes each match from both maps, which must hold the same set of calls.
template <class F> void TweenEngine::eraseCallsIf(F&& pred, size_t* count) {
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (pred(it->second)) {
            byId_.erase(it->first.seq);
            it = calls_.erase(it);
            if (count) ++*count;
        } else {
            ++it;
        }
    }
}

bool TweenEngine::cancelCall(CallId id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return false;
    calls_.erase(it->second);
    byId_.erase(it);
    return true;
}

size_t TweenEngine::cancelCalls(const Owner& owner, const std::string& tag) {
    // An empty tag matches each delayed call of this owner. Timer ticks are left alone, since
    // those belong to their timers.
    size_t n = 0;
    eraseCallsIf(
        [&](const Call& c) { return !c.isTick && c.owner == owner && (tag.empty() || c.tag == tag); }, &n);
    return n;
}

size_t TweenEngine::cancelCallsTagged(const std::string& tag) {
    size_t n = 0;
    // Unlike in cancelCalls(), an empty tag cancels nothing here; otherwise it would hit each
    // untagged call of any owner.
    if (tag.empty()) return 0;
    eraseCallsIf([&](const Call& c) { return !c.isTick && c.tag == tag; }, &n);
    return n;
}

size_t TweenEngine::pendingCalls() const {
    return std::count_if(calls_.begin(), calls_.end(), [](const auto& kv) {
        return !kv.second.isTick && kv.second.owner.alive() && kv.second.guard.alive();
    });
}

// Ends tweens whose owner or target lies under `root`, and calls whose owner or guard does. Ticks
// are included here, so timers owned by the subtree stop too.
void TweenEngine::cancelSubtree(const DisplayNode& root) {
    auto inside = [&](const Owner& o) {
        DisplayNode* n = o.node();
        return n && root.contains(n);
    };
    for (auto& t : tweens_)
        if (inside(t->owner) || (t->node && t->nodeLife.alive() && root.contains(t->node))) t->done = true;
    eraseCallsIf([&](const Call& c) { return inside(c.owner) || inside(c.guard); });
    std::erase_if(tweens_, [](const auto& t) { return t->done; });
}

void TweenEngine::cancelAll() {
    // Flagged before the list is cleared, because a running updateTweens() still holds them in its
    // copy and skips only those marked done.
    for (auto& t : tweens_)
        t->done = true;
    tweens_.clear();
    eraseCallsIf([](const Call& c) { return !c.isTick; });
}

} // namespace rt
