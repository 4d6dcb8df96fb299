#pragma once
// A distance link that is slack inside a band [minimum, maximum] and corrects only outside it.
#include "engines/Kelvane/verlet/VerletPoint.h"

#include <memory>

class VerletConnection {
  public:
    // A negative minimum takes the points' current distance; a maximum below the minimum takes the minimum.
    VerletConnection(std::shared_ptr<VerletPoint> point1, std::shared_ptr<VerletPoint> point2,
                     double minDistance = -1, double maxDistance = -1,
                     std::shared_ptr<rt::DisplayNode> drawTarget = nullptr);

    double rigidity() const { return _rigidity; }
    void setRigidity(double r) { _rigidity = r; }
    double minDistance() const { return _minDistance; }
    double maxDistance() const { return _maxDistance; }
    const std::shared_ptr<VerletPoint>& point1() const { return _point1; }
    const std::shared_ptr<VerletPoint>& point2() const { return _point2; }

    void update();

  private:
    std::shared_ptr<VerletPoint> _point1, _point2;
    double _minDistance = 0, _maxDistance = 0;
    double _rigidity = 0.5;
    std::weak_ptr<rt::DisplayNode> _target;
};
