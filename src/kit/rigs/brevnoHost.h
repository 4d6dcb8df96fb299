#pragma once
// What the saw level offers the logs lying in it.
#include "runtime/physics/Vec2.h"

class brevno;

class brevnoHost {
  public:
    virtual ~brevnoHost() = default;
    bool SAW_ON = false;
    // A log was sawn: its motion at the cut (m/s, rad/s) and its pose (level pixels, degrees).
    virtual void brokeFunction(brevno& log, rt::Vec2 velocity, double angularVelocity, double x, double y,
                               double rotation) = 0;
};
