#pragma once
// Holds points and connections and updates them once per frame, each list from the last added to the
// first.
#include "engines/Kelvane/verlet/VerletConnection.h"
#include "engines/Kelvane/verlet/VerletPoint.h"

#include <memory>
#include <vector>

class VerletSystem {
  public:
    void addPoint(std::shared_ptr<VerletPoint> point) { _points.push_back(std::move(point)); }
    void addConnection(std::shared_ptr<VerletConnection> c) { _connections.push_back(std::move(c)); }
    void update();

    const std::vector<std::shared_ptr<VerletPoint>>& points() const { return _points; }
    const std::vector<std::shared_ptr<VerletConnection>>& connections() const { return _connections; }

  private:
    std::vector<std::shared_ptr<VerletPoint>> _points;
    std::vector<std::shared_ptr<VerletConnection>> _connections;
};
