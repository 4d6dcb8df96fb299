/*
 * Takes a number typed on the keys, compares it with the host level's when the call button is
 * pressed, and walks the screen through calling, connected, ended and ready by delayed calls.
 * ENTER_DIAL closes the keys for the length of a call. A wrong number leads back to dialling,
 * while a connected call sets CALL_RIGHT, which keeps the keys closed from then on. The host
 * chooses how a right number goes on: stay connected, hang up, or run a timer first.
 */
#include "kit/phone/cellphone.h"

#include "kit/phone/cellphoneHost.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tweener.h"
#include "services/sounds.h"

#include <cstdio>

RT_REGISTER_CLASS(cellphone, "cellphone");

namespace {
// These hold the calling screen after a wrong number, the ended screen before ready, and the
// connected screen before a hang-up. A wrong number thus keeps the keys closed for 3 + 3 = 6 of
// delayedCall's units.
constexpr double kWrongNumberDelay = 3;
constexpr double kEndedDelay = 3;
constexpr double kHangUpDelay = 1;

struct Key {
    const char* name;
    const char* ch;
    const char* sound;
};
constexpr Key kKeys[] = {{"but0", "0", "dynBut1"}, {"but1", "1", "dynBut1"},    {"but2", "2", "dynBut2"},
                         {"but3", "3", "dynBut1"}, {"but4", "4", "dynBut2"},    {"but5", "5", "dynBut1"},
                         {"but6", "6", "dynBut2"}, {"but7", "7", "dynBut1"},    {"but8", "8", "dynBut2"},
                         {"but9", "9", "dynBut1"}, {"butStar", "*", "dynBut2"}, {"butSharp", "#", "dynBut2"}};
} // namespace

// The constructor pairs c_.keys[i] with kKeys[i], so the order of these names decides which
// character and sound a key gets.
std::vector<std::string> cellphone::Children::keyNames() {
    std::vector<std::string> out;
    for (const auto& k : kKeys)
        out.push_back(k.name);
    return out;
}

cellphone::cellphone(const rt::SymbolDef* symbol)
    : rt::Clip(symbol), timer_(1000, 2, rt::Owner(static_cast<rt::Lifetime&>(*this))) {
    c_.bind(*this, symbolName());
    c_.phoneString->setText("");
    c_.phoneString->maxChars = kVisibleChars;
    c_.timeString->setText("00:00");
    c_.timeString->setVisible(false);
    const rt::Owner me(static_cast<rt::Lifetime&>(*this));
    for (size_t i = 0; i < c_.keys.size(); ++i) {
        rt::Clip* key = c_.keys[i];
        key->addEventListener(
            rt::ev::Click, [this, key, i](rt::TreeEvent&) { pressChar(*key, kKeys[i].ch, kKeys[i].sound); },
            me);
    }
    c_.butBackspace->addEventListener(
        rt::ev::Click, [this](rt::TreeEvent&) { pressBackspace(); }, me);
    c_.butCall->addEventListener(
        rt::ev::Click, [this](rt::TreeEvent&) { pressCall(); }, me);
    timer_.tick.connect(me, [this] { onTimerTick(); });
    timer_.complete.connect(me, [this] { onTimerComplete(); });
}

cellphone::~cellphone() = default;

void cellphone::playPress(rt::Clip& key) {
    // A key with a single frame has no press animation to play.
    if (key.totalFrames() > 1) key.gotoAndPlay(2);
}

void cellphone::setScreen(int frame) {
    c_.menu->gotoAndStop(frame);
}

void cellphone::pressChar(rt::Clip& key, const std::string& ch, const char* sound) {
    if (!ENTER_DIAL) return;
    sounds::PlaySnd(sound);
    c_.menu->setVisible(true);
    playPress(key);
    c_.phoneString->appendText(ch);
    // Past the visible width the field scrolls, so the newest digit stays in view.
    if (c_.phoneString->text().size() > kVisibleChars) c_.phoneString->scrollToEnd();
}

void cellphone::pressBackspace() {
    if (!ENTER_DIAL) return;
    sounds::PlaySnd("dynCallBut");
    playPress(*c_.butBackspace);
    std::string t = c_.phoneString->text();
    // Removing one char removes one key press, since each entry in kKeys types a single-byte
    // character.
    if (!t.empty()) t.pop_back();
    c_.phoneString->setText(t);
}

void cellphone::pressCall() {
    if (ENTER_DIAL) {
        sounds::PlaySnd("dynCallBut");
        playPress(*c_.butCall);
        const std::string typed = c_.phoneString->text();
        cellphoneHost* h = host();
        // A missing host counts as a wrong number, so h is known to be non-null wherever right is
        // true.
        const bool right = h && typed == h->phoneNumber;
        // Closed before any delay starts, so a second press cannot begin another call while this
        // one runs.
        ENTER_DIAL = false;
        c_.phoneString->setVisible(false);
        setScreen(kCalling);
        if (!right) {
            rt::Tweener::delayedCall(this, kWrongNumberDelay, &cellphone::hideSpeech2);
        } else {
            const PhoneConnect& how = h->phoneConnect;
            switch (how.step) {
            // Stay schedules nothing after connecting, so the connected screen remains; the other
            // two steps go on to hideSpeech2.
            case PhoneConnect::Step::Stay:
                rt::Tweener::delayedCall(this, how.delay, &cellphone::hideSpeech);
                break;
            case PhoneConnect::Step::HangUp:
                rt::Tweener::delayedCall(this, how.delay, &cellphone::hideSpeechExpl);
                break;
            case PhoneConnect::Step::Timed:
                rt::Tweener::delayedCall(this, how.delay, &cellphone::hideSpeechOriginal);
                break;
            }
        }
    }
    // Runs even while dialling is closed; the typed number was copied above, so clearing the field
    // does not affect the comparison.
    c_.phoneString->setText("");
}

cellphoneHost* cellphone::host() const {
    auto lp = levelParent.lock();
    // The host counts only while it still contains this phone, so a phone taken out of its level
    // connects to nothing.
    if (!lp || !lp->contains(this)) return nullptr;
    return dynamic_cast<cellphoneHost*>(lp.get());
}

void cellphone::callHost() {
    if (cellphoneHost* h = host()) {
        // Holds the level alive until callPhone returns, even if the call makes its other owners
        // let go of it.
        auto keep = levelParent.lock();
        h->callPhone();
    } else {
        rt::Log::warn("cellphone: no host level to connect the call to");
    }
}

void cellphone::hideSpeech() {
    setScreen(kConnected);
    callHost();
    // Set after callHost, so code run by callPhone still sees the earlier value. It is set even if
    // no host was found.
    CALL_RIGHT = true;
}

void cellphone::hideSpeechExpl() {
    setScreen(kConnected);
    callHost();
    CALL_RIGHT = true;
    rt::Tweener::delayedCall(this, kHangUpDelay, &cellphone::hideSpeech2);
}

void cellphone::hideSpeechOriginal() {
    setScreen(kConnected);
    // The repeat count is taken from countLimit at each call, replacing the 2 given in the
    // constructor; the reset makes the count start afresh.
    timer_.setRepeatCount(countLimit);
    timer_.reset();
    timer_.start();
}

void cellphone::onTimerTick() {
    ++seconds_;
    char buf[16];
    // 75 seconds gives "01:15"; the minutes wrap to 00 after 99, which keeps the text at five
    // characters.
    std::snprintf(buf, sizeof buf, "%02d:%02d", (seconds_ / 60) % 100, seconds_ % 60);
    c_.timeString->setText(buf);
}

void cellphone::onTimerComplete() {
    callHost();
    CALL_RIGHT = true;
    c_.timeString->setVisible(false);
    // Starts the ended screen at once, with no hang-up delay; the seconds and the timer are then
    // zeroed for a later call.
    hideSpeech2();
    seconds_ = 0;
    timer_.reset();
    c_.timeString->setText("00:00");
}

// Wrong numbers, hang-ups and timed calls all meet here, and startSpeech follows after
// kEndedDelay.
void cellphone::hideSpeech2() {
    setScreen(kEnded);
    c_.phoneString->setText("");
    c_.phoneString->setVisible(true);
    rt::Tweener::delayedCall(this, kEndedDelay, &cellphone::startSpeech);
}

void cellphone::startSpeech() {
    setScreen(kReady);
    c_.phoneString->setText("");
    c_.phoneString->setVisible(true);
    // After a connected call the ready screen returns but the keys stay closed.
    if (!CALL_RIGHT) ENTER_DIAL = true;
}
