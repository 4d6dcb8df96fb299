/*
 * A plain clip that stores its home position for the joystick's use.
 */
#include "levels/accidents/craneJoystickKnob.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(craneJoystickKnob, "craneJoystickKnob");

craneJoystickKnob::craneJoystickKnob(const rt::SymbolDef* symbol) : rt::Clip(symbol) {}
