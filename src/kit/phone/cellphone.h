#pragma once
// The keypad phone placed in a host level: the player types a number and presses Call; on a match the
// phone runs its host's connect sequence and then asks the host to connect the call.
#include "runtime/art/Children.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextLabel.h"
#include "runtime/tween/IntervalTimer.h"

#include <memory>
#include <string>
#include <vector>

class cellphoneHost;

class cellphone : public rt::Clip {
  public:
    // Screen frames of `menu`.
    static constexpr int kReady = 1, kCalling = 2, kConnected = 3, kEnded = 5;
    static constexpr int kVisibleChars = 7;

    explicit cellphone(const rt::SymbolDef* symbol = nullptr);
    ~cellphone() override;

    // The host level, set by the host to itself at its set-up. Held weakly: the host owns the phone.
    std::weak_ptr<rt::DisplayNode> levelParent;

    bool ENTER_DIAL = true;
    bool CALL_RIGHT = false;
    int countLimit = 2;

    // The connect steps, in the order a call runs through them; hideSpeech2 is also the host's way to
    // end a call.
    void hideSpeech();
    void hideSpeechExpl();
    void hideSpeechOriginal();
    void hideSpeech2();
    void startSpeech();

    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> menu{this, "menu", rt::Frames{kCalling, kConnected, kEnded}};
        rt::Need<rt::TextLabel> phoneString{this, "phoneString"};
        rt::Need<rt::TextLabel> timeString{this, "timeString"};
        rt::NeedRow<rt::Clip> keys{this, keyNames()}; // the typing keys, in keyNames() order
        rt::Need<rt::Clip> butBackspace{this, "butBackspace"};
        rt::Need<rt::Clip> butCall{this, "butCall"};

        static std::vector<std::string> keyNames();
    };

    rt::Clip* menu() const { return c_.menu; }
    rt::TextLabel* phoneString() const { return c_.phoneString; }
    rt::TextLabel* timeString() const { return c_.timeString; }
    const rt::IntervalTimer& callTimer() const { return timer_; }

  private:
    void pressChar(rt::Clip& key, const std::string& ch, const char* sound);
    void pressBackspace();
    void pressCall();
    void onTimerTick();
    void onTimerComplete();
    // The host, if it is alive and still holds the phone; pending steps that find none do nothing.
    cellphoneHost* host() const;
    void callHost();
    void setScreen(int frame);
    static void playPress(rt::Clip& key);

    Children c_;
    rt::IntervalTimer timer_;
    int seconds_ = 0;
};
