#pragma once
// The knob of a crane joystick; its home is where it springs back to when the finger lifts.
#include "runtime/display/Clip.h"

class craneJoystickKnob : public rt::Clip {
  public:
    explicit craneJoystickKnob(const rt::SymbolDef* symbol = nullptr);

    double origin_x = 0;
    double origin_y = 0;
};
