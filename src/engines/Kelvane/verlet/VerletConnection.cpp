/*
 * Pushes two points apart below the minimum distance and pulls them together above the maximum,
 * through setters that leave the previous coordinate of a mobile axis alone, so each correction
 * also changes the velocity there.
 */
#include "engines/Kelvane/verlet/VerletConnection.h"

#include "runtime/display/Graphics.h"

#include <cmath>

VerletConnection::VerletConnection(std::shared_ptr<VerletPoint> point1, std::shared_ptr<VerletPoint> point2,
                                   double minDistance, double maxDistance,
                                   std::shared_ptr<rt::DisplayNode> drawTarget)
    : _point1(std::move(point1)), _point2(std::move(point2)), _target(drawTarget) {
    double current =
        _point1 && _point2 ? std::hypot(_point2->x() - _point1->x(), _point2->y() - _point1->y()) : 0;
    _minDistance = minDistance >= 0 ? minDistance : current;
    _maxDistance = maxDistance >= _minDistance ? maxDistance : _minDistance;
}

void VerletConnection::update() {
    if (!_point1 || !_point2) return;
    VerletPoint& a = *_point1;
    VerletPoint& b = *_point2;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double dist = std::sqrt(dx * dx + dy * dy);
    double ratio = 0;
    // Ends that meet give no direction to push along: that correction waits for a later update.
    if (dist > 0 && std::isfinite(dist)) {
        if (dist <= _minDistance)
            ratio = (_minDistance - dist) / dist * _rigidity;
        else if (dist >= _maxDistance)
            ratio = (_maxDistance - dist) / dist * _rigidity;
    }
    // At rigidity 0.5 each free end takes half the error: a distance of 12 along x against a
    // maximum of 10 gives ratio -1/12 and diffX -1, so both ends move 1 inward and the distance
    // becomes 10.
    if (ratio != 0) {
        double diffX = ratio * dx, diffY = ratio * dy;
        // With one end pinned on this axis the shift is doubled, so the free end makes the whole
        // correction alone.
        if (!(a.mobileX && b.mobileX)) diffX *= 2;
        if (!(a.mobileY && b.mobileY)) diffY *= 2;
        if (a.mobileX) a.setX(a.x() - diffX);
        if (a.mobileY) a.setY(a.y() - diffY);
        if (b.mobileX) b.setX(b.x() + diffX);
        if (b.mobileY) b.setY(b.y() + diffY);
    }
    if (auto t = _target.lock()) {
        auto& g = t->graphics();
        g.lineStyle(1, 0xFF0000);
        g.moveTo(a.x(), a.y());
        g.lineTo(b.x(), b.y());
    }
}
