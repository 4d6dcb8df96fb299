/*
 * Keeps a beam as a start and an end point. updateBeam restores the full length and forgets the
 * last hit, so it comes before trim and the grid's ray test, which move the end; redraw shows the
 * result.
 */
#include "engines/Strova/Ray.h"

#include "engines/Strova/CollisionResolver.h"
#include "engines/Strova/Constraint.h"
#include "engines/Strova/Particle.h"
#include "runtime/display/Graphics.h"

#include <cmath>

Ray::Ray() {
    mouseEnabled = false;
    mouseChildren = false;
}

void Ray::updateBeam(double startX, double startY, double dir, double range) {
    sx = startX;
    sy = startY;
    Range = range;
    CurRange = range;
    Direction = dir;
    // Angles are in radians; when oriented, dir counts from the direction of OrientedTo.
    if (Oriented && OrientedTo) Direction += OrientedTo->getDir();
    ex = sx + range * std::cos(Direction);
    ey = sy + range * std::sin(Direction);
    rx = ry = 0;
    lastHit = {};
}

void Ray::trim(double minX, double minY, double maxX, double maxY) {
    if (!enabled) return;
    const double edges[4][4] = {{minX, minY, maxX, minY},
                                {minX, minY, minX, maxY},
                                {minX, maxY, maxX, maxY},
                                {maxX, minY, maxX, maxY}};
    // The first edge hit in table order wins, not the nearest. A beam starting inside the
    // rectangle crosses one side, corners aside, so order matters only from outside.
    for (const auto& e : edges) {
        auto x = CollisionResolver::checkLinesP(sx, sy, ex, ey, e[0], e[1], e[2], e[3]);
        if (!x.hit) continue;
        ex = x.point.x;
        ey = x.point.y;
        updateRange();
        return;
    }
}

void Ray::redraw() {
    auto& g = graphics();
    g.clear();
    if (!enabled) return;
    const uint32_t rgb = Color & 0xFFFFFF;
    g.lineStyle(1, rgb);
    g.beginFill(0xFF0000);
    g.drawCircle(ex, ey, 2);
    g.endFill();
    g.lineStyle(1, rgb);
    g.moveTo(sx, sy);
    g.lineTo(ex, ey);
}

void Ray::updateRange() {
    // Needed after moving the end by hand, since the grid ignores hits at or beyond CurRange.
    CurRange = CollisionResolver::distance(sx, sy, ex, ey);
}

Vector2 Ray::getBeamVectorNormalized() const {
    return Vector2(ex - sx, ey - sy).normalize();
}
