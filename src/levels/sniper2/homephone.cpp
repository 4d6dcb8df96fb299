/*
 * Turns drags on a rotary dial into typed digits and checks the number when the call button is
 * clicked. press() notes the hole and the starting angles, move() lets the wheel follow the
 * pointer, release() takes the digit if the hole reached the stop and sends the wheel back, and
 * returned() allows the next press. The level is reached through levelParent, and only while it
 * contains the panel. Leaving the stage ends the sounds, the drag and the pending tweens.
 */
#include "levels/sniper2/homephone.h"

#include "levels/sniper2/homephoneHost.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/audio/AudioOut.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextLabel.h"
#include "runtime/tween/Tweener.h"
#include "services/sounds.h"

#include <cmath>

RT_REGISTER_CLASS(homephone, "homephone");

namespace {
// The holes in the order a release looks for the one at the stop; hole i dials this digit.
constexpr const char* kHoles[10] = {"butWheel1", "butWheel2", "butWheel3", "butWheel4", "butWheel5",
                                    "butWheel6", "butWheel7", "butWheel8", "butWheel9", "butWheel0"};
// Runs in step with kHoles: index 0 is butWheel1 and '1', index 9 is butWheel0 and '0'.
constexpr char kDigits[] = "1234567890";
constexpr const char* kForwardSound = "phoneDialDirectS";
constexpr const char* kReverseSound = "phoneDialReverseS";
} // namespace

std::vector<std::string> homephone::Children::holeNames() {
    std::vector<std::string> out;
    for (const char* h : kHoles)
        out.push_back(std::string("spinningWheel.") + h);
    return out;
}

homephone::homephone(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    // Has to come first, as everything below works on the bound children.
    c_.bind(*this, symbolName());
    c_.display->setText("");
    c_.display->maxChars = kMaxTyped;
    // Turned every frame, the dial is drawn from caches that cover rotation.
    for (rt::DisplayNode* n : {c_.wheel.get(), c_.picture.get()}) {
        n->cacheAsBitmap = true;
        n->cacheAsBitmapFixedMatrix = true;
    }
    const rt::Owner me(static_cast<rt::Lifetime&>(*this));
    c_.wheel->addEventListener(
        rt::ev::MouseDown,
        [this](rt::TreeEvent& e) {
            if (auto* p = dynamic_cast<rt::PointerEvent*>(&e)) press(p->stagePoint());
        },
        me);
    c_.butCall->addEventListener(
        rt::ev::Click, [this](rt::TreeEvent&) { call(); }, me);
    c_.butBackspace->addEventListener(
        rt::ev::Click, [this](rt::TreeEvent&) { backspace(); }, me);
}

homephone::~homephone() {
    cleanUp();
}

void homephone::onAddedToStage() {
    rt::Clip::onAddedToStage();
    // The panel can be put on the stage more than once; the flag keeps it to one frame listener,
    // which turns the picture along with the wheel.
    if (started_) return;
    started_ = true;
    if (rt::Stage* s = stage())
        listenWhileShown(s->enterFrame, [this] { c_.picture->setRotation(c_.wheel->rotation()); });
}

void homephone::onRemovedFromStage() {
    rt::Clip::onRemovedFromStage();
    // Pending steps of the panel and of its level would act on a call that is over: a wrong number's
    // answer among them. The game's other tweens (screens, pop-ups) are not the panel's to end.
    rt::Tweener::cancelSubtree(*this);
    if (auto host = levelParent.lock()) rt::Tweener::cancelSubtree(*host);
    cleanUp();
}

void homephone::cleanUp() {
    stopChannel(forward_);
    stopChannel(reverse_);
    moveSub_.disconnect();
    upSub_.disconnect();
    dragging_ = false;
}

void homephone::stopChannel(std::shared_ptr<rt::SoundChannel>& c) {
    if (c) c->stop();
    c.reset();
}

homephoneHost* homephone::host() const {
    auto lp = levelParent.lock();
    // Once the panel is out of the level this gives null even if the level still lives, so every
    // caller tests the result.
    return lp && lp->contains(this) ? dynamic_cast<homephoneHost*>(lp.get()) : nullptr;
}

double homephone::pointerAngle(rt::Point d) {
    const double a = rt::radToDeg(std::atan2(d.y, d.x));
    // Gives degrees that grow counter-clockwise on a stage whose y runs down: straight up is 90,
    // left 180, down 270 and right 360.
    return a < 0 ? -a : 360 - a;
}

double homephone::angleAt(rt::Point stage) const {
    const rt::Point centre = c_.wheel->parent()->localToGlobal({c_.wheel->x(), c_.wheel->y()});
    return pointerAngle({stage.x - centre.x, stage.y - centre.y});
}

int homephone::grabbed() const {
    // Returns the digit and not the index, so index 9 gives 0; -1 means that no hole has been
    // grabbed.
    return grabbed_ < 0 ? -1 : kDigits[grabbed_] - '0';
}

double homephone::wheelAngle() const {
    return c_.wheel->rotation();
}

void homephone::press(rt::Point at) {
    // The wheel cannot be caught on its way back; returned() lifts the block.
    if (ROTATION_REV) return;
    for (int i = 0; i < 10; ++i)
        if (c_.holes[static_cast<size_t>(i)]->hitTestPoint(at.x, at.y, true)) {
            grabbed_ = i;
            break;
        }
    // Wheel and pointer angles are both kept, so the wheel turns by the pointer's travel and does
    // not jump to meet it.
    pressAngle_ = c_.wheel->rotation();
    grabAngle_ = angleAt(at);
    dragging_ = true;
    // The finger is followed anywhere on the stage until it lets go.
    if (rt::Stage* s = stage()) {
        const rt::Owner me(static_cast<rt::Lifetime&>(*this));
        // Old listeners go first, so a press that never got its release does not leave two pairs
        // running.
        moveSub_.disconnect();
        upSub_.disconnect();
        moveSub_ = s->addEventListener(
            rt::ev::MouseMove,
            [this](rt::TreeEvent& e) {
                if (auto* p = dynamic_cast<rt::PointerEvent*>(&e)) move(p->stagePoint());
            },
            me);
        upSub_ = s->addEventListener(
            rt::ev::MouseUp, [this](rt::TreeEvent&) { release(); }, me);
    }
}

void homephone::move(rt::Point at) {
    if (!dragging_) return;
    // Pointer angles fall when moving clockwise while rotation rises, hence the minus: from rest,
    // a hole grabbed at 90 and drawn to 30 gives 0 - (30 - 90) = 60.
    const double target = pressAngle_ - (angleAt(at) - grabAngle_);
    // Only clockwise from rest, and less than the whole way round.
    if (!(target > 0 && target < kTurnLimit)) return;
    rt::Tweener::addTween(*c_.wheel, {.to = {{"rotation", target}},
                                      .time = kFollowTime,
                                      .transition = "easeOutCubic",
                                      .onStart =
                                          [this] {
                                              // Each move starts a new tween, but the flag allows
                                              // one forward sound per drag. With sound off the
                                              // flag stays down, so switching it on during a drag
                                              // still starts the sound at a later move.
                                              if (PHONE_DIAL_SOUND || !sounds::sndEnable) return;
                                              if (auto* audio = rt::AudioOut::current())
                                                  forward_ = audio->loop(kForwardSound, 1, sounds::vol);
                                              PHONE_DIAL_SOUND = true;
                                          },
                                      .owner = rt::Owner(static_cast<rt::Lifetime&>(*this))});
}

void homephone::release() {
    if (!dragging_) return;
    dragging_ = false;
    moveSub_.disconnect();
    upSub_.disconnect();
    // Set before the return tween starts, so no press can come between.
    ROTATION_REV = true;
    stopChannel(forward_);
    PHONE_DIAL_SOUND = false;
    sounds::PlaySnd("phoneDialRealese");
    if (auto* audio = rt::AudioOut::current(); audio && sounds::sndEnable)
        reverse_ = audio->loop(kReverseSound, kReverseRepeats, sounds::vol);
    // The digit of the grabbed hole, if the finger brought it to the stop: a neighbour meeting the stop
    // as well takes nothing from it.
    if (grabbed_ >= 0 && c_.holes[static_cast<size_t>(grabbed_)]->hitTestObject(*c_.mark))
        c_.display->appendText(std::string(1, kDigits[grabbed_]));
    // Back the whole way it was turned, counter-clockwise, to rest.
    double change = -c_.wheel->rotation();
    // Rotation is read as an angle that may be negative. At 100 the change is -100; at -100, which
    // is 260 clockwise, it first comes out as 100 and becomes -260, so the wheel unwinds the whole
    // way and not by the short one.
    if (change > 0) change -= 360;
    // A relative turn keeps the direction worked out above, which a plain target of 0 would lose.
    rt::Tweener::addTween(*c_.wheel, {.by = {{"rotation", change}},
                                      .time = kReturnTime,
                                      .transition = "easeOutQuad",
                                      .onComplete = [this] { returned(); },
                                      .owner = rt::Owner(static_cast<rt::Lifetime&>(*this))});
}

void homephone::returned() {
    ROTATION_REV = false;
    sounds::PlaySnd("phoneDialRealese");
    stopChannel(reverse_);
}

void homephone::call() {
    sounds::PlaySnd("phoneClick");
    sounds::PlaySnd("phoneRingBack");
    const std::string typed = c_.display->text();
    if (typed == kNumber) {
        if (homephoneHost* h = host()) {
            // Set before the call into the level; Level20::homephoneButton() reads it when the
            // phone is put away.
            h->CALL_HOMEPHONE = true;
            h->callHomephoneMain();
        }
        return;
    }
    // Every wrong press gets its own answer.
    rt::Tweener::delayedCall(rt::Owner(static_cast<rt::Lifetime&>(*this)), kWrongDelay, [this] {
        if (homephoneHost* h = host()) h->callHomephoneWrong();
    });
}

void homephone::backspace() {
    sounds::PlaySnd("phoneClick");
    std::string t = c_.display->text();
    // Removing a character from an empty string is undefined, hence the test.
    if (!t.empty()) t.pop_back();
    c_.display->setText(t);
}

void homephone::erasePhone() {
    c_.display->setText("");
}
