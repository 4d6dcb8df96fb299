#pragma once
// An on-screen joystick whose knob one finger drags along one axis: pushed past a dead zone of 20 px it
// raises one of its host's two direction flags, and when the finger lifts anywhere on the stage the knob
// springs home. Each joystick follows its own finger, so two can be worked at once; a second finger on
// the same knob is ignored. This one moves along x; craneJoystickVer along y.
#include "runtime/core/Signal.h"
#include "runtime/display/Clip.h"

#include <memory>
#include <optional>

class craneJoystickHost;
class craneJoystickKnob;

class craneJoystick : public rt::Clip {
  public:
    enum class Axis { X, Y };
    static constexpr double kDeadZone = 20;
    static constexpr double kReturnTime = 0.5;

    explicit craneJoystick(const rt::SymbolDef* symbol = nullptr);
    ~craneJoystick() override;

    // The host, set by the host to itself at its set-up (a craneJoystickHost). Held weakly: the host
    // owns the joystick.
    std::weak_ptr<rt::DisplayNode> levelParent;

    craneJoystickKnob* knob() const { return knob_.get(); }
    // The finger that drags the knob; none while it is free.
    std::optional<int> trackedTouch() const { return touch_; }
    // The knob's offset from its home along the axis.
    double offset() const;

  protected:
    craneJoystick(const rt::SymbolDef* symbol, Axis axis);
    void onAddedToStage() override;

  private:
    void start();
    void grab(int touchId);
    void letGo(int touchId);
    void update();
    craneJoystickHost* host() const;

    Axis axis_;
    std::shared_ptr<craneJoystickKnob> knob_;
    std::optional<int> touch_;
    rt::Connection stageEnd_;
    bool started_ = false;
};
