#pragma once
// A beam from a point in a direction that stops at the nearest particle or link it hits.
#include "engines/Strova/GridItem.h"
#include "engines/Strova/Vector2.h"
#include "runtime/display/DisplayNode.h"

#include <memory>

class Ray : public rt::DisplayNode {
  public:
    Ray();

    double sx = 0, sy = 0;
    double ex = 0, ey = 0;
    double rx = 0, ry = 0;
    bool enabled = true;
    double OriginalDirection = 0;
    double Direction = 0;
    double Range = 0;
    double CurRange = 0;
    uint32_t Color = 267386880;
    std::shared_ptr<Particle> Caster;
    bool fixOnCaster = false;
    bool Oriented = false;
    std::shared_ptr<Constraint> OrientedTo;
    GridItem lastHit;
    int collide = 3;

    void updateBeam(double startX, double startY, double dir, double range);
    void trim(double minX, double minY, double maxX, double maxY);
    void redraw();
    void updateRange();
    Vector2 getBeamVectorNormalized() const;
};
