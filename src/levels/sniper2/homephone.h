#pragma once
// The old home telephone's panel: a finger drags a hole of the dial round to the stop, the dial runs
// back, and the hole's digit is added to the display; the call button rings the number. The panel tells
// its host level about every call.
#include "runtime/art/Children.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextLabel.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class SoundChannel;
} // namespace rt

class homephoneHost;

class homephone : public rt::Clip {
  public:
    // The one number the panel connects; the phone mission dials the same.
    static constexpr const char* kNumber = "5550139276";
    static constexpr int kMaxTyped = 10;
    static constexpr double kTurnLimit = 330; // degrees the dial turns at most
    static constexpr double kFollowTime = 0.1;
    static constexpr double kReturnTime = 1;
    static constexpr double kWrongDelay = 3;
    static constexpr int kReverseRepeats = 10;

    explicit homephone(const rt::SymbolDef* symbol = nullptr);
    ~homephone() override;

    // The host level, set by the host at its set-up. Held weakly: the host owns the panel.
    std::weak_ptr<rt::DisplayNode> levelParent;

    struct Children : rt::ChildSet {
        rt::Need<rt::DisplayNode> wheel{this, "spinningWheel"};
        rt::Need<rt::DisplayNode> picture{this, "hPhoneDiskMC"};
        rt::Need<rt::DisplayNode> mark{this, "spinningWheelMark"};
        rt::Need<rt::TextLabel> display{this, "phoneString"};
        rt::NeedRow<rt::DisplayNode> holes{this, holeNames()}; // in the order a release looks for one
        rt::Need<rt::DisplayNode> butCall{this, "butCall"};
        rt::Need<rt::DisplayNode> butBackspace{this, "butBackspace"};

        static std::vector<std::string> holeNames();
    };

    // The display; the host may write the whole number into it.
    rt::TextLabel* phoneNumber() const { return c_.display; }
    void erasePhone();

    // A finger's angle about the dial's centre, counter-clockwise from three o'clock, in (0, 360].
    static double pointerAngle(rt::Point offsetFromCentre);
    // The hole grabbed by the last press that found one (1..9, 0 for the tenth), -1 before any.
    int grabbed() const;
    double wheelAngle() const;

    bool ROTATION_REV = false;
    bool PHONE_DIAL_SOUND = false;

  protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;

  private:
    void press(rt::Point stage);
    void move(rt::Point stage);
    void release();
    void returned();
    void call();
    void backspace();
    double angleAt(rt::Point stage) const;
    homephoneHost* host() const;
    void stopChannel(std::shared_ptr<rt::SoundChannel>& c);
    void cleanUp();

    Children c_;
    int grabbed_ = -1; // index into the holes
    double pressAngle_ = 0, grabAngle_ = 0;
    bool dragging_ = false;
    bool started_ = false;
    std::shared_ptr<rt::SoundChannel> forward_, reverse_;
    rt::Connection moveSub_, upSub_;
};
