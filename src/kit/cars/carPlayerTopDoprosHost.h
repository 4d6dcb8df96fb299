#pragma once
// What the level that holds the rope-drag car offers it: the on-screen buttons and their pictures, and
// the two reports of the towed man's state.
#include "kit/cars/TopDownCarHost.h"

class carPlayerTopDoprosHost : public TopDownCarHost {
  public:
    // A knock of the man against an obstacle, whatever its size.
    virtual void changeHealthBar(double damage) = 0;
    // The rope must break: SHOOT when the man died of his injuries, false when it is torn by distance.
    virtual void ropeBreak(bool SHOOT) = 0;
};
