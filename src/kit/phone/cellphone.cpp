#include "kit/phone/cellphone.h"

#include "kit/phone/cellphoneHost.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tweener.h"
#include "services/sounds.h"

#include <cstdio>

RT_REGISTER_CLASS(cellphone, "cellphone");

namespace {
// How long each host keeps the calling screen before connecting, and how it connects.
enum class Sequence { Hub, Bomb, Timed };
struct HostSequence {
    const char* level;
    double delay;
    Sequence seq;
};
constexpr HostSequence kHosts[] = {
    {"Level28", 3, Sequence::Hub},
    {"Level4", 2, Sequence::Bomb},
    {"Level12", 2, Sequence::Timed},
    {"Level20", 2, Sequence::Timed},
};
constexpr double kWrongNumberDelay = 3;
constexpr double kEndedDelay = 3;
constexpr double kBombHangUpDelay = 1;
} // namespace

cellphone::cellphone(const rt::SymbolDef* symbol)
    : rt::Clip(symbol), timer_(1000, 2, rt::Owner(static_cast<rt::Lifetime&>(*this))) {
    menu_ = child<rt::Clip>("menu");
    phoneString_ = child<rt::TextLabel>("phoneString");
    timeString_ = child<rt::TextLabel>("timeString");
    if (phoneString_) {
        phoneString_->setText("");
        phoneString_->maxChars = kVisibleChars;
    }
    if (timeString_) {
        timeString_->setText("00:00");
        timeString_->setVisible(false);
    }
    static const struct {
        const char* name;
        const char* ch;
        const char* sound;
    } keys[] = {{"but0", "0", "dynBut1"}, {"but1", "1", "dynBut1"},    {"but2", "2", "dynBut2"},
                {"but3", "3", "dynBut1"}, {"but4", "4", "dynBut2"},    {"but5", "5", "dynBut1"},
                {"but6", "6", "dynBut2"}, {"but7", "7", "dynBut1"},    {"but8", "8", "dynBut2"},
                {"but9", "9", "dynBut1"}, {"butStar", "*", "dynBut2"}, {"butSharp", "#", "dynBut2"}};
    for (const auto& k : keys) {
        auto* key = child<rt::Clip>(k.name);
        if (!key) continue;
        std::string ch = k.ch;
        const char* sound = k.sound;
        key->addEventListener(
            rt::ev::Click, [this, key, ch, sound](rt::TreeEvent&) { pressChar(key, ch, sound); },
            rt::Owner(static_cast<rt::Lifetime&>(*this)));
    }
    if (auto* key = child<rt::Clip>("butBackspace"))
        key->addEventListener(
            rt::ev::Click, [this, key](rt::TreeEvent&) { pressBackspace(key); },
            rt::Owner(static_cast<rt::Lifetime&>(*this)));
    if (auto* key = child<rt::Clip>("butCall"))
        key->addEventListener(
            rt::ev::Click, [this, key](rt::TreeEvent&) { pressCall(key); },
            rt::Owner(static_cast<rt::Lifetime&>(*this)));
    timer_.tick.connect(rt::Owner(static_cast<rt::Lifetime&>(*this)), [this] { onTimerTick(); });
    timer_.complete.connect(rt::Owner(static_cast<rt::Lifetime&>(*this)), [this] { onTimerComplete(); });
}

cellphone::~cellphone() = default;

void cellphone::playPress(rt::Clip* key) {
    if (key && key->totalFrames() > 1) key->gotoAndPlay(2);
}

void cellphone::setScreen(int frame) {
    if (menu_) menu_->gotoAndStop(frame);
}

void cellphone::pressChar(rt::Clip* key, const std::string& ch, const char* sound) {
    if (!ENTER_DIAL) return;
    sounds::PlaySnd(sound);
    if (menu_) menu_->setVisible(true);
    playPress(key);
    if (!phoneString_) return;
    phoneString_->appendText(ch);
    if (phoneString_->text().size() > kVisibleChars) phoneString_->scrollToEnd();
}

void cellphone::pressBackspace(rt::Clip* key) {
    if (!ENTER_DIAL) return;
    sounds::PlaySnd("dynCallBut");
    playPress(key);
    if (!phoneString_) return;
    std::string t = phoneString_->text();
    if (!t.empty()) t.pop_back();
    phoneString_->setText(t);
}

void cellphone::pressCall(rt::Clip* key) {
    if (ENTER_DIAL) {
        sounds::PlaySnd("dynCallBut");
        playPress(key);
        const std::string typed = phoneString_ ? phoneString_->text() : std::string();
        cellphoneHost* h = host();
        const bool right = h && typed == h->phoneNumber;
        ENTER_DIAL = false;
        if (phoneString_) phoneString_->setVisible(false);
        setScreen(kCalling);
        if (!right) {
            rt::Tweener::delayedCall(this, kWrongNumberDelay, &cellphone::hideSpeech2);
        } else {
            auto lp = levelParent.lock();
            const std::string cls = lp ? lp->symbolName() : std::string();
            const HostSequence* hs = nullptr;
            for (const auto& k : kHosts)
                if (cls == k.level) hs = &k;
            if (!hs) {
                rt::Log::warn("cellphone: host '" + cls +
                              "' has no call sequence; hanging up after connecting");
                hs = &kHosts[1];
            }
            switch (hs->seq) {
            case Sequence::Hub:
                rt::Tweener::delayedCall(this, hs->delay, &cellphone::hideSpeech);
                break;
            case Sequence::Bomb:
                rt::Tweener::delayedCall(this, hs->delay, &cellphone::hideSpeechExpl);
                break;
            case Sequence::Timed:
                rt::Tweener::delayedCall(this, hs->delay, &cellphone::hideSpeechOriginal);
                break;
            }
        }
    }
    if (phoneString_) phoneString_->setText("");
}

cellphoneHost* cellphone::host() const {
    auto lp = levelParent.lock();
    if (!lp || !lp->contains(this)) return nullptr;
    return dynamic_cast<cellphoneHost*>(lp.get());
}

void cellphone::callHost() {
    if (cellphoneHost* h = host()) {
        auto keep = levelParent.lock();
        h->callPhone();
    } else {
        rt::Log::warn("cellphone: no host level to connect the call to");
    }
}

void cellphone::hideSpeech() {
    setScreen(kConnected);
    callHost();
    CALL_RIGHT = true;
}

void cellphone::hideSpeechExpl() {
    setScreen(kConnected);
    callHost();
    CALL_RIGHT = true;
    rt::Tweener::delayedCall(this, kBombHangUpDelay, &cellphone::hideSpeech2);
}

void cellphone::hideSpeechOriginal() {
    setScreen(kConnected);
    timer_.setRepeatCount(countLimit);
    timer_.reset();
    timer_.start();
}

void cellphone::onTimerTick() {
    ++seconds_;
    if (!timeString_) return;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", (seconds_ / 60) % 100, seconds_ % 60);
    timeString_->setText(buf);
}

void cellphone::onTimerComplete() {
    callHost();
    CALL_RIGHT = true;
    if (timeString_) timeString_->setVisible(false);
    hideSpeech2();
    seconds_ = 0;
    timer_.reset();
    if (timeString_) timeString_->setText("00:00");
}

void cellphone::hideSpeech2() {
    setScreen(kEnded);
    if (phoneString_) {
        phoneString_->setText("");
        phoneString_->setVisible(true);
    }
    rt::Tweener::delayedCall(this, kEndedDelay, &cellphone::startSpeech);
}

void cellphone::startSpeech() {
    setScreen(kReady);
    if (phoneString_) {
        phoneString_->setText("");
        phoneString_->setVisible(true);
    }
    if (!CALL_RIGHT) ENTER_DIAL = true;
}
