/*
 * Turns drawing calls into a list of items and answers geometry questions about them. The fill and
 * stroke setters only hold the style for what comes next; the first path command after them opens
 * an item through current(), which copies both styles in, and later commands append segments to
 * that item. The shape helpers are built from the same path commands, while triangle meshes become
 * closed items of their own. Bounds and hit tests run on the polylines that flatten makes from the
 * recorded segments. Changes to the items raise the version number through touch().
 */
#include "runtime/display/Graphics.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Chords per curve segment, for quadratics and cubics alike. Raising it brings bounds and hit
// tests closer to the true curve, at the cost of more points for each query.
constexpr int kCurveSteps = 12;

// Projects p onto the line through a and b and clamps the result to the segment, so past an end
// the distance is to that end point. With a (0,0), b (10,0) and p (13,4), t is 1.3, clamped to 1,
// and the distance is 5.
double distToSegment(Point p, Point a, Point b) {
    Point ab = b - a;
    double len2 = ab.x * ab.x + ab.y * ab.y;
    // A zero-length segment has no direction, and the projection below would divide by zero.
    if (len2 == 0) return (p - a).length();
    double t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0, 1.0);
    return (p - (a + ab * t)).length();
}

// Even-odd crossing test over closed polylines.
bool insideEvenOdd(const std::vector<std::vector<Point>>& polys, Point p) {
    bool in = false;
    for (auto& poly : polys) {
        size_t n = poly.size();
        if (n < 3) continue;
        // j trails i and starts at the last point, so the edge from last to first is counted even
        // when the path was never closed.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& a = poly[i];
            const Point& b = poly[j];
            // A vertex level with p counts as not above it, so two edges meeting there do not both
            // miss or both count by accident. The same comparison rejects horizontal edges before
            // the division by b.y - a.y.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
    }
    return in;
}

// Compares which side of each edge p lies on. Mixed signs mean outside; a zero is neither sign, so
// points on an edge count as inside, and either winding works.
bool insideTriangle(Point p, Point a, Point b, Point c) {
    auto cross = [](Point o, Point u, Point v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    double d1 = cross(p, a, b), d2 = cross(p, b, c), d3 = cross(p, c, a);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Padding is added on each side, so the size grows by twice the pad: points (0,0) and (10,4) with
// pad 1 give x -1, y -1, width 12, height 6.
Rect pointsBounds(const std::vector<Point>& pts, double pad) {
    if (pts.empty()) return {};
    double l = pts[0].x, t = pts[0].y, r = l, b = t;
    for (auto& p : pts) {
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
    return {l - pad, t - pad, r - l + 2 * pad, b - t + 2 * pad};
}

} // namespace

// The styles go as well as the items, so drawing after a clear has neither fill nor stroke until
// they are set again.
void Graphics::clear() {
    items_.clear();
    fill_ = {};
    stroke_ = {};
    open_ = false;
    touch();
}

// The styles are copied in, so changing them later leaves recorded items as they were.
void Graphics::startItem() {
    items_.push_back(GraphicsItem{fill_, stroke_, {}, {}});
    open_ = true;
}

// The reference points into items_ and holds only until another item is pushed.
GraphicsItem& Graphics::current() {
    if (!open_ || items_.empty()) startItem();
    return items_.back();
}

// A negative width becomes 0, which without hairline means no stroke; noLine() relies on this.
void Graphics::lineStyle(double width, uint32_t rgb, double alpha, bool hairline) {
    stroke_ = StrokeStyle{std::max(0.0, width), Color{rgb, std::clamp(alpha, 0.0, 1.0)}, hairline, true};
    // A new stroke on an open path starts a new run from the current point, as vector editors do.
    if (open_ && !items_.empty() && !items_.back().path.empty()) {
        // The end point sits in a different slot for each kind of segment, hence the walk with a
        // case for each.
        Point last{};
        for (auto& s : items_.back().path) {
            if (s.op == PathSeg::Op::Move || s.op == PathSeg::Op::Line)
                last = s.p[0];
            else if (s.op == PathSeg::Op::Quad)
                last = s.p[1];
            else if (s.op == PathSeg::Op::Cubic)
                last = s.p[2];
        }
        // Must come after the walk above, since from here items_.back() is the new, empty item.
        startItem();
        // With this Move in place the path is not empty, so the next lineTo does not insert its
        // own start at the origin.
        items_.back().path.push_back({PathSeg::Op::Move, {last}});
    } else {
        open_ = false;
    }
    touch();
}

// Resetting the whole style first keeps stops or a bitmap from an earlier fill out of this one.
// The version stays put, as no item changes until something is drawn.
void Graphics::beginFill(uint32_t rgb, double alpha) {
    fill_ = {};
    fill_.kind = FillStyle::Kind::Solid;
    fill_.color = Color{rgb & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0)};
    open_ = false;
}

void Graphics::beginLinearGradient(std::vector<GradientStop> stops, Point from, Point to) {
    fill_ = {};
    fill_.kind = FillStyle::Kind::Linear;
    fill_.stops = std::move(stops);
    fill_.from = from;
    fill_.to = to;
    open_ = false;
}

void Graphics::beginRadialGradient(std::vector<GradientStop> stops, Point centre, double radius,
                                   std::optional<Point> focal) {
    fill_ = {};
    fill_.kind = FillStyle::Kind::Radial;
    fill_.stops = std::move(stops);
    fill_.from = centre;
    // Without a focal point the gradient is concentric: the focal falls on the centre.
    fill_.to = focal.value_or(centre);
    fill_.radius = radius;
    open_ = false;
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bmp, Matrix m, bool repeat, bool smooth) {
    fill_ = {};
    fill_.kind = FillStyle::Kind::Bitmap;
    // Items copy the fill, so each one drawn with it shares ownership of the bitmap.
    fill_.bitmap = std::move(bmp);
    fill_.bitmapMatrix = m;
    fill_.repeat = repeat;
    fill_.smooth = smooth;
    open_ = false;
}

// Items already drawn keep their fill and the stroke style stays in force; only the next item
// starts unfilled.
void Graphics::endFill() {
    fill_ = {};
    open_ = false;
}

void Graphics::moveTo(double x, double y) {
    current().path.push_back({PathSeg::Op::Move, {{x, y}}});
    touch();
}

void Graphics::lineTo(double x, double y) {
    auto& it = current();
    // A path that begins with a drawing command starts at the origin. curveTo and cubicTo do the
    // same.
    if (it.path.empty()) it.path.push_back({PathSeg::Op::Move, {{0, 0}}});
    it.path.push_back({PathSeg::Op::Line, {{x, y}}});
    touch();
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    auto& it = current();
    if (it.path.empty()) it.path.push_back({PathSeg::Op::Move, {{0, 0}}});
    it.path.push_back({PathSeg::Op::Quad, {{cx, cy}, {x, y}}});
    touch();
}

void Graphics::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    auto& it = current();
    if (it.path.empty()) it.path.push_back({PathSeg::Op::Move, {{0, 0}}});
    it.path.push_back({PathSeg::Op::Cubic, {{c1x, c1y}, {c2x, c2y}, {x, y}}});
    touch();
}

void Graphics::closePath() {
    current().path.push_back({PathSeg::Op::Close, {}});
    touch();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    drawPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double r) {
    // The radius can be at most half the shorter side, or the corners would overlap: 40 by 10 with
    // radius 8 gets radius 5, making both short ends half circles.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    if (r <= 0) return drawRect(x, y, w, h);
    constexpr double k = 0.5522847498; // cubic approximation of a quarter circle
    // Distance from the rectangle's corner to each control point: about 4.48 for a radius of 10.
    double o = r * (1 - k);
    moveTo(x + r, y);
    lineTo(x + w - r, y);
    cubicTo(x + w - o, y, x + w, y + o, x + w, y + r);
    lineTo(x + w, y + h - r);
    cubicTo(x + w, y + h - o, x + w - o, y + h, x + w - r, y + h);
    lineTo(x + r, y + h);
    cubicTo(x + o, y + h, x, y + h - o, x, y + h - r);
    lineTo(x, y + r);
    cubicTo(x, y + o, x + o, y, x + r, y);
    closePath();
}

void Graphics::drawCircle(double cx, double cy, double r) {
    drawEllipse(cx, cy, r, r);
}

// Four quarter arcs from the rightmost point, using the same factor as drawRoundRect. The last arc
// ends exactly where the first began, so closing adds no extra point in flatten.
void Graphics::drawEllipse(double cx, double cy, double rx, double ry) {
    constexpr double k = 0.5522847498;
    moveTo(cx + rx, cy);
    cubicTo(cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry);
    cubicTo(cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy);
    cubicTo(cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry);
    cubicTo(cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy);
    closePath();
}

void Graphics::drawPolygon(const std::vector<Point>& pts) {
    // Nothing is recorded for an empty list, and the version does not move.
    if (pts.empty()) return;
    moveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i)
        lineTo(pts[i].x, pts[i].y);
    closePath();
}

void Graphics::drawTriangles(std::vector<Point> vertices, std::vector<int> indices, std::vector<Point> uvs) {
    GraphicsItem it{
        fill_, StrokeStyle{}, {}, TriangleMesh{std::move(vertices), std::move(indices), std::move(uvs)}};
    items_.push_back(std::move(it));
    // Later path commands must open a new item: for an item with a mesh, bounds and hitTest read
    // the mesh and ignore the path.
    open_ = false;
    touch();
}

// Each Move begins a new polyline. The closed flag tells whether at least one subpath was closed,
// not which one.
std::vector<std::vector<Point>> Graphics::flatten(const std::vector<PathSeg>& path, bool* closed) {
    std::vector<std::vector<Point>> out;
    Point cur{}, start{};
    bool anyClosed = false;
    for (auto& s : path) {
        switch (s.op) {
        case PathSeg::Op::Move:
            out.push_back({s.p[0]});
            cur = start = s.p[0];
            break;
        case PathSeg::Op::Line:
            if (out.empty()) out.push_back({cur});
            out.back().push_back(s.p[0]);
            cur = s.p[0];
            break;
        case PathSeg::Op::Quad:
            if (out.empty()) out.push_back({cur});
            for (int i = 1; i <= kCurveSteps; ++i) {
                double t = double(i) / kCurveSteps, u = 1 - t;
                // cur has to stay at the curve's start for the whole loop and moves to the end
                // afterwards. From (0,0) with control (6,12) and end (12,0), step 6 has t 0.5 and
                // yields (6,6).
                out.back().push_back(cur * (u * u) + s.p[0] * (2 * u * t) + s.p[1] * (t * t));
            }
            cur = s.p[1];
            break;
        case PathSeg::Op::Cubic:
            if (out.empty()) out.push_back({cur});
            for (int i = 1; i <= kCurveSteps; ++i) {
                double t = double(i) / kCurveSteps, u = 1 - t;
                out.back().push_back(cur * (u * u * u) + s.p[0] * (3 * u * u * t) + s.p[1] * (3 * u * t * t) +
                                     s.p[2] * (t * t * t));
            }
            cur = s.p[2];
            break;
        case PathSeg::Op::Close:
            anyClosed = true;
            // The start point is repeated only if the polyline does not already end there, which
            // avoids a zero-length last segment.
            if (!out.empty() && !out.back().empty() && !(out.back().back() == start))
                out.back().push_back(start);
            // Segments that follow a Close without a Move continue the same polyline from its
            // start point.
            cur = start;
            break;
        }
    }
    if (closed) *closed = anyClosed;
    return out;
}

Rect Graphics::bounds() const {
    Rect r;
    for (auto& it : items_) {
        if (it.mesh) {
            r = r.united(pointsBounds(it.mesh->vertices, 0));
            continue;
        }
        // Half the stroke lies on each side of the path. Width 6 pads by 3; a hairline of width 0
        // counts as 1 and pads by 0.5.
        double pad = it.stroke.active() ? std::max(it.stroke.width, 1.0) / 2 : 0;
        for (auto& poly : flatten(it.path))
            r = r.united(pointsBounds(poly, pad));
    }
    return r;
}

Rect Graphics::fillBounds() const {
    Rect r;
    for (auto& it : items_) {
        if (it.fill.kind == FillStyle::Kind::None) continue;
        if (it.mesh) {
            r = r.united(pointsBounds(it.mesh->vertices, 0));
            continue;
        }
        for (auto& poly : flatten(it.path))
            r = r.united(pointsBounds(poly, 0));
    }
    return r;
}

namespace {
// Cheap rejection for hitTest, using the box around all points of the path, grown by reach. An
// empty path leaves the limits at infinity the wrong way round, so the answer is false.
bool nearControlPoints(const std::vector<PathSeg>& path, Point p, double reach) {
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    for (const PathSeg& s : path) {
        const int n = s.op == PathSeg::Op::Close   ? 0
                      : s.op == PathSeg::Op::Quad  ? 2
                      : s.op == PathSeg::Op::Cubic ? 3
                                                   : 1;
        for (int i = 0; i < n; ++i) {
            l = std::min(l, s.p[i].x);
            t = std::min(t, s.p[i].y);
            r = std::max(r, s.p[i].x);
            b = std::max(b, s.p[i].y);
        }
    }
    return p.x >= l - reach && p.x <= r + reach && p.y >= t - reach && p.y <= b + reach;
}
} // namespace

bool Graphics::hitTest(Point p) const {
    for (auto& it : items_) {
        if (it.mesh) {
            auto& m = *it.mesh;
            // Whole triangles only: 7 indices make 2 triangles and the last index is ignored.
            size_t n = m.indices.empty() ? m.vertices.size() / 3 : m.indices.size() / 3;
            for (size_t t = 0; t < n; ++t) {
                auto idx = [&](size_t k) -> const Point* {
                    // A negative index turns into a huge unsigned value, so the single comparison
                    // below rejects it too, and that triangle is skipped.
                    size_t i = m.indices.empty() ? t * 3 + k : size_t(m.indices[t * 3 + k]);
                    return i < m.vertices.size() ? &m.vertices[i] : nullptr;
                };
                auto a = idx(0), b = idx(1), c = idx(2);
                if (a && b && c && insideTriangle(p, *a, *b, *c)) return true;
            }
            continue;
        }
        // A curve lies within its control points: outside their box (and the stroke's reach) nothing of
        // the item can be hit, and nothing need be flattened.
        const double reach = it.stroke.active() ? std::max(it.stroke.width, 1.0) / 2 : 0;
        if (!nearControlPoints(it.path, p, reach)) continue;
        auto polys = flatten(it.path);
        // All subpaths are tested together, so a subpath inside another cuts a hole.
        if (it.fill.kind != FillStyle::Kind::None && insideEvenOdd(polys, p)) return true;
        // Unlike the fill, the stroke has a closing edge only where a Close segment put one into
        // the polyline.
        if (it.stroke.active()) {
            for (auto& poly : polys)
                for (size_t i = 1; i < poly.size(); ++i)
                    if (distToSegment(p, poly[i - 1], poly[i]) <= reach) return true;
        }
    }
    return false;
}

} // namespace rt
