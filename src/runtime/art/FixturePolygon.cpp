/*
 * Judges a polygon in stages: near-duplicate vertices are dropped, then the count, area, turn
 * direction and total turning are checked, and the first failure is returned as text.
 */
#include "runtime/art/FixturePolygon.h"

#include <cmath>

namespace rt::artload {

// Box2D takes convex polygons of 3 to 8 vertices with an area; anything else aborts or misbehaves.
std::string polygonProblem(const std::vector<Point>& raw) {
    std::vector<Point> pts; // Box2D welds vertices this close, so they count once
    for (auto& p : raw)
        if (pts.empty() || (p - pts.back()).length() > 0.1) pts.push_back(p);
    // An outline that repeats its first point at the end would otherwise count that vertex twice.
    if (pts.size() > 1 && (pts.front() - pts.back()).length() <= 0.1) pts.pop_back();
    size_t n = pts.size();
    if (n < 3) return "has " + std::to_string(n) + " vertices (a fixture needs 3 to 8)";
    if (n > 8) return "has " + std::to_string(n) + " vertices (a fixture takes at most 8)";
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
        const Point &a = pts[i], &b = pts[(i + 1) % n];
        // The shoelace sum gives twice the signed area; its sign depends on the winding, so either
        // winding passes.
        area += a.x * b.y - b.x * a.y;
    }
    if (std::abs(area) < 1e-6) return "has no area";
    int sign = 0;
    double turning = 0;
    for (size_t i = 0; i < n; ++i) {
        Point e1 = pts[(i + 1) % n] - pts[i], e2 = pts[(i + 2) % n] - pts[(i + 1) % n];
        double cross = e1.x * e2.y - e1.y * e2.x;
        // Vertices on a straight edge have no turn direction and are left out of the sign test.
        if (std::abs(cross) > 1e-9) {
            int s = cross > 0 ? 1 : -1;
            if (sign && s != sign) return "is not convex";
            sign = s;
        }
        turning += std::atan2(cross, e1.x * e2.x + e1.y * e2.y);
    }
    // A square turns four times by a quarter, one full circle. A five-pointed star also turns one
    // way throughout, but makes two circles, which only this test catches.
    if (std::abs(std::abs(turning) - 2 * kPi) > 1e-3) return "is not convex (it crosses itself)";
    return {};
}

} // namespace rt::artload
