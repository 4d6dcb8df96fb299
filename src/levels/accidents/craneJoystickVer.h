#pragma once
// The crane joystick that moves along y: down raises the host's BOOL_BUTT_DOWN, up BOOL_BUTT_UP.
#include "levels/accidents/craneJoystick.h"

class craneJoystickVer : public craneJoystick {
  public:
    explicit craneJoystickVer(const rt::SymbolDef* symbol = nullptr);
};
