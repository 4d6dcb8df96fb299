/*
 * Passes Axis::Y to craneJoystick, whose code does all the work.
 */
#include "levels/accidents/craneJoystickVer.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(craneJoystickVer, "craneJoystickVer");

craneJoystickVer::craneJoystickVer(const rt::SymbolDef* symbol) : craneJoystick(symbol, Axis::Y) {}
