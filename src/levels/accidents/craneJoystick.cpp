/*
 * A touch on the knob starts a drag held to one axis, and on each frame the knob's offset becomes
 * two of the host's flags. grab() records the finger and listens on the stage for its lift;
 * letGo() undoes both and tweens the knob home. The offset is still read on the way back, so a
 * flag stays up until the knob is within the dead zone.
 */
#include "levels/accidents/craneJoystick.h"

#include "levels/accidents/craneJoystickHost.h"
#include "levels/accidents/craneJoystickKnob.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tweener.h"

RT_REGISTER_CLASS(craneJoystick, "craneJoystick");
RT_REQUIRE_SYMBOL("craneJoystickKnob");

craneJoystick::craneJoystick(const rt::SymbolDef* symbol) : craneJoystick(symbol, Axis::X) {}

craneJoystick::craneJoystick(const rt::SymbolDef* symbol, Axis axis) : rt::Clip(symbol), axis_(axis) {}

craneJoystick::~craneJoystick() = default;

void craneJoystick::onAddedToStage() {
    rt::Clip::onAddedToStage();
    // Put back on the stage, the joystick keeps its knob and listeners instead of gaining a second
    // set.
    if (!started_) start();
}

void craneJoystick::start() {
    started_ = true;
    if (auto* st = stage()) st->pointer().setMode(rt::PointerInput::Mode::TouchPoint);
    knob_ = rt::ArtLibrary::current().createAs<craneJoystickKnob>("craneJoystickKnob");
    // Without a knob update() is never connected, so the host's flags are left alone.
    if (!knob_) {
        rt::Log::warn("craneJoystick: no knob to drag");
        return;
    }
    knob_->setPosition(0, 0);
    knob_->origin_x = knob_->origin_y = 0;
    addChild(knob_);
    auto onKnob = [this](rt::TreeEvent& e) {
        if (auto* p = dynamic_cast<rt::PointerEvent*>(&e)) grab(p->touchPointID());
    };
    knob_->addEventListener(rt::ev::TouchBegin, onKnob, rt::Owner(*this));
    // A finger that slides onto the knob takes it too, not just one that lands on it.
    knob_->addEventListener(rt::ev::TouchOver, onKnob, rt::Owner(*this));
    if (auto* st = stage()) listenWhileShown(st->enterFrame, [this] { update(); });
}

void craneJoystick::grab(int touchId) {
    if (touch_ || !knob_) return;
    touch_ = touchId;
    rt::Tweener::removeTweens(*knob_, {"x", "y"}); // it stays where the return left it
    if (auto* st = stage())
        stageEnd_ = st->addEventListener(
            rt::ev::TouchEnd,
            [this](rt::TreeEvent& e) {
                if (auto* p = dynamic_cast<rt::PointerEvent*>(&e)) letGo(p->touchPointID());
            },
            rt::Owner(*this));
    // Measured now, the knob included.
    const rt::Rect b = getBounds(this);
    // Bounds 200 wide let the knob travel from -100 to 100 in x, with y held at 0.
    const rt::Rect range =
        axis_ == Axis::X ? rt::Rect{-b.width / 2, 0, b.width, 0} : rt::Rect{0, -b.height / 2, 0, b.height};
    knob_->startDrag(false, range, touchId);
}

void craneJoystick::letGo(int touchId) {
    // The stage reports other fingers' lifts too; only the one that took the knob frees it.
    if (!touch_ || *touch_ != touchId || !knob_) return;
    touch_.reset();
    stageEnd_.disconnect();
    knob_->stopDrag();
    rt::Tweener::addTween(*knob_, {.to = {{"x", knob_->origin_x}, {"y", knob_->origin_y}},
                                   .time = kReturnTime,
                                   .transition = "easeOutBounce"});
}

double craneJoystick::offset() const {
    if (!knob_) return 0;
    return axis_ == Axis::X ? knob_->x() - knob_->origin_x : knob_->y() - knob_->origin_y;
}

// Null if the level is gone, no longer contains this joystick or isn't a craneJoystickHost;
// update() then writes nothing.
craneJoystickHost* craneJoystick::host() const {
    auto lp = levelParent.lock();
    return lp && lp->contains(this) ? dynamic_cast<craneJoystickHost*>(lp.get()) : nullptr;
}

void craneJoystick::update() {
    craneJoystickHost* h = host();
    if (!h) return;
    const double d = offset();
    // Pushed right raises LEFT: the arm turns clockwise for it, which carries the magnet right.
    bool& plus = axis_ == Axis::X ? h->BOOL_BUTT_LEFT : h->BOOL_BUTT_DOWN;
    bool& minus = axis_ == Axis::X ? h->BOOL_BUTT_RIGHT : h->BOOL_BUTT_UP;
    // An offset of exactly 20 raises neither flag, 21 the first, -21 the second. Both are written
    // on each frame, so centring clears them.
    plus = d > kDeadZone;
    minus = d < -kDeadZone;
}
