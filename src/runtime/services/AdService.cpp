/*
 * Plays a pretend rewarded video as a small state machine: a load moves Idle to Loading, then to
 * Ready or back to Idle, and a show moves Ready to Showing until the video ends in Idle again.
 * configure() supplies the unit and timings, and init() must have had a non-empty key before a
 * load can succeed. Timers and signals go through Tweener::delayedCall under this object's Owner.
 * Handlers may call back into the service or destroy it, so state is settled before a signal goes
 * out and liveness is checked before members are touched afterwards.
 */
#include "runtime/services/AdService.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextLabel.h"
#include "runtime/tween/Tweener.h"

#include <cmath>

namespace rt {

namespace {
double secondsSetting(const ArtLibrary& lib, const std::string& key, double fallback) {
    std::string v = lib.setting(key);
    if (v.empty()) return fallback;
    try {
        size_t used = 0;
        double d = std::stod(v, &used);
        // The whole string must be consumed: "5s" parses as 5 but uses one of two characters, so
        // it is refused. Text that is no number makes stod throw, which ends at the same warning
        // and fallback.
        if (used == v.size() && std::isfinite(d) && d >= 0 && d <= 600) return d;
    } catch (const std::exception&) {
    }
    Log::warn("AdService: setting " + key + " = '" + v + "' is not a number of seconds; using " +
              std::to_string(fallback));
    return fallback;
}
// A handler may destroy the service: emit from a copy of the signal, and say whether the service lives.
template <class S, class... A> bool emitFrom(const Owner& self, S& signal, A... args) {
    // The arguments are taken by value too, so a handler that changes or frees the member they
    // came from does not disturb the emission.
    auto copy = signal;
    copy.emit(args...);
    return self.alive();
}
} // namespace

namespace {
AdService* currentService = nullptr;
}

AdService::AdService() = default;

AdService::~AdService() {
    // Clears the pointer only if it is still this service, so destroying an old one leaves a
    // successor already set in place.
    if (currentService == this) currentService = nullptr;
    removeOverlay();
}

AdService* AdService::current() {
    return currentService;
}

void AdService::setCurrent(AdService* s) {
    currentService = s;
}

void AdService::configure(const ArtLibrary& lib) {
    settingsKey_ = lib.setting("ads.key");
    unit_ = lib.setting("ads.rewardedUnit");
    std::string ok = lib.setting("ads.loadSucceeds", "true");
    if (ok != "true" && ok != "false") Log::warn("AdService: ads.loadSucceeds = '" + ok + "' taken as true");
    loadSucceeds = ok != "false";
    // The present value is the fallback, so a missing or refused setting leaves the field as it
    // was.
    loadSeconds = secondsSetting(lib, "ads.loadSeconds", loadSeconds);
    videoSeconds = secondsSetting(lib, "ads.videoSeconds", videoSeconds);
    // Shares the seconds parser, so the amount is held to 0 to 600 and loses any fraction: "2.7"
    // pays 2.
    rewardAmount = static_cast<int>(secondsSetting(lib, "ads.rewardAmount", rewardAmount));
}

void AdService::init(const std::string& sdkKey) {
    if (sdkKey.empty()) {
        Log::warn("AdService: init without a key; videos will not load");
        return;
    }
    initialised_ = true;
    // The key itself stays out of the log.
    Log::line("ads", "init (key of " + std::to_string(sdkKey.size()) + " characters)");
}

bool AdService::isReady(const std::string& unit) const {
    return state_ == State::Ready && !unit.empty() && unit == unit_;
}

void AdService::fail(const std::string& unit, int code) {
    Tweener::delayedCall(Owner(*this), 0,
                         [this, unit, code] { emitFrom(Owner(*this), failedToLoad, unit, code); });
}

void AdService::load(const std::string& unit) {
    if (!initialised_) return fail(unit, kErrorNotInitialised);
    if (unit.empty() || unit != unit_) return fail(unit, kErrorUnknownUnit);
    // A load already running answers for this request as well, with one signal; during a video the
    // request gets none.
    if (state_ == State::Loading || state_ == State::Showing) return;
    if (state_ == State::Ready) {
        Tweener::delayedCall(Owner(*this), 0, [this, unit] { emitFrom(Owner(*this), loaded, unit); });
        return;
    }
    state_ = State::Loading;
    Log::line("ads", "load " + unit);
    Tweener::delayedCall(Owner(*this), loadSeconds, [this, unit] {
        if (state_ != State::Loading) return;
        if (loadSucceeds) {
            // Set before the signal, so that a handler of loaded can call show() straight away.
            state_ = State::Ready;
            emitFrom(Owner(*this), loaded, unit);
        } else {
            state_ = State::Idle;
            emitFrom(Owner(*this), failedToLoad, unit, kErrorNoFill);
        }
    });
}

void AdService::show(const std::string& unit) {
    if (!isReady(unit)) {
        Log::warn("AdService: show('" + unit + "') with no video ready; ignored");
        return;
    }
    // Changes at once, though the overlay comes with the delayed call, so a second show() in
    // between is ignored.
    state_ = State::Showing;
    showingUnit_ = unit;
    Log::line("ads", "show " + unit);
    Tweener::delayedCall(Owner(*this), 0, [this] {
        // Without a stage there is no overlay, but the signals and the reward still follow.
        if (auto* stage = Stage::current()) {
            Rect r = stage->visibleRect();
            overlay_ = std::make_shared<DisplayNode>();
            overlay_->setName("adVideo");
            auto& g = overlay_->graphics();
            g.beginFill(0x101018, 0.96);
            g.drawRect(r.x, r.y, r.width, r.height);
            g.endFill();
            TextStyle style;
            style.size = 18;
            style.color = 0xFFFFFF;
            style.align = TextStyle::Align::Center;
            auto label = std::make_shared<TextLabel>(r.width, 30, style);
            label->setPosition(r.x, r.y + r.height / 2 - 15);
            label->mouseEnabled = false;
            countdown_ = label.get();
            overlay_->addChild(label);
            // Takes every press while it shows; a tap is the "click" on the advertisement.
            overlay_->addEventListener(
                ev::Click,
                [this](TreeEvent&) {
                    // The unit is copied at the click, so the later signal names the video that
                    // was clicked.
                    Tweener::delayedCall(Owner(*this), 0,
                                         [this, u = showingUnit_] { emitFrom(Owner(*this), clicked, u); });
                },
                Owner(*this));
            stage->addChild(overlay_);
        }
        if (!emitFrom(Owner(*this), displayed, showingUnit_)) return;
        // Rounded up so that a part second counts: 2.5 shows 3, 2, 1, and the video ends half a
        // second into the 1.
        tickCountdown(static_cast<int>(std::ceil(videoSeconds)));
        Tweener::delayedCall(Owner(*this), videoSeconds, [this] { finishVideo(); });
    });
}

void AdService::tickCountdown(int secondsLeft) {
    if (state_ != State::Showing || secondsLeft <= 0) return;
    if (countdown_) countdown_->setText("Video ends in " + std::to_string(secondsLeft));
    Tweener::delayedCall(Owner(*this), 1, [this, secondsLeft] { tickCountdown(secondsLeft - 1); });
}

void AdService::finishVideo() {
    // Copied because a handler of receivedReward may start another show, which overwrites
    // showingUnit_ before hidden is emitted.
    std::string unit = showingUnit_;
    state_ = State::Idle;
    removeOverlay();
    Log::line("ads", "reward " + unit);
    if (!emitFrom(Owner(*this), receivedReward, unit, rewardAmount)) return;
    emitFrom(Owner(*this), hidden, unit);
}

void AdService::removeOverlay() {
    // Cleared first, since the label belongs to the overlay and may go with it. Calling this with
    // no overlay does nothing, as the destructor needs.
    countdown_ = nullptr;
    if (overlay_) overlay_->removeFromParent();
    overlay_.reset();
}

} // namespace rt
