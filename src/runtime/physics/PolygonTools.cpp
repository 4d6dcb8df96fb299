#include "runtime/physics/PolygonTools.h"

#include <algorithm>
#include <cmath>

namespace rt::polygon {

namespace {
// The engine's own thresholds (b2PolygonShape::Set welds closer points; its centroid asserts on a
// near-zero area). Ours are a little stricter so that it never gets there.
constexpr double kWeld = 0.5 * 0.005 * 1.5;
constexpr double kMinArea = 1e-4;
} // namespace

double signedArea(const std::vector<Vec2>& v) {
    double a = 0;
    for (size_t i = 0; i < v.size(); ++i)
        a += v[i].cross(v[(i + 1) % v.size()]);
    return a / 2;
}

std::vector<Vec2> cleanHull(const std::vector<Vec2>& in) {
    std::vector<Vec2> pts;
    for (const Vec2& p : in) {
        if (!p.isFinite()) return {};
        bool unique = std::none_of(pts.begin(), pts.end(),
                                   [&](const Vec2& q) { return (p - q).lengthSquared() < kWeld * kWeld; });
        if (unique) pts.push_back(p);
    }
    if (pts.size() < 3) return {};
    std::sort(pts.begin(), pts.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Monotone chain; drops collinear points.
    std::vector<Vec2> hull(2 * pts.size());
    size_t k = 0;
    auto turn = [](const Vec2& o, const Vec2& a, const Vec2& b) { return (a - o).cross(b - o); };
    for (const Vec2& p : pts) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 1e-12)
            --k;
        hull[k++] = p;
    }
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && turn(hull[k - 2], hull[k - 1], pts[i]) <= 1e-12)
            --k;
        hull[k++] = pts[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    if (hull.size() < 3 || signedArea(hull) < kMinArea) return {};
    return hull;
}

bool toShapes(const std::vector<Vec2>& v, std::vector<b2PolygonShape>& out) {
    const std::vector<Vec2> hull = cleanHull(v);
    if (hull.empty()) return false;
    std::vector<std::vector<Vec2>> pieces;
    if (hull.size() <= b2_maxPolygonVertices) {
        pieces.push_back(hull);
    } else {
        // Fans from the first vertex, each sharing an edge with the next.
        for (size_t start = 1; start + 1 < hull.size(); start += b2_maxPolygonVertices - 2) {
            std::vector<Vec2> piece{hull[0]};
            for (size_t i = start; i < hull.size() && piece.size() < b2_maxPolygonVertices; ++i)
                piece.push_back(hull[i]);
            pieces.push_back(std::move(piece));
        }
    }
    std::vector<b2PolygonShape> shapes;
    for (auto& p : pieces) {
        auto h = cleanHull(p);
        if (h.empty()) continue; // a sliver fan: the rest still covers the polygon
        b2Vec2 pts[b2_maxPolygonVertices];
        for (size_t i = 0; i < h.size(); ++i)
            pts[i] = h[i].toB2();
        b2PolygonShape s;
        s.Set(pts, static_cast<int32>(h.size()));
        shapes.push_back(s);
    }
    if (shapes.empty()) return false;
    out.insert(out.end(), shapes.begin(), shapes.end());
    return true;
}

} // namespace rt::polygon
