#pragma once
// A point with implicit velocity, pinned per axis, that can drag a display node along.
#include "runtime/display/DisplayNode.h"

#include <memory>

class VerletPoint {
  public:
    explicit VerletPoint(double x = 0, double y = 0,
                         std::shared_ptr<rt::DisplayNode> displayObjectHook = nullptr);

    double x() const { return _x; }
    double y() const { return _y; }
    // A coordinate written on an axis the point cannot move along gives it no velocity there.
    void setX(double v);
    void setY(double v);
    double velocityX() const { return _x - _oldX; }
    double velocityY() const { return _y - _oldY; }
    void setVelocityX(double v) { _oldX = _x - v; }
    void setVelocityY(double v) { _oldY = _y - v; }
    void setPosition(double x, double y);
    void update();

    bool mobileX = true;
    bool mobileY = true;

  private:
    void moveHook();

    double _x, _y;
    double _oldX, _oldY;
    std::weak_ptr<rt::DisplayNode> _hook;
};
