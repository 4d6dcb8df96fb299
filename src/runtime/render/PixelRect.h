#pragma once
// Rectangles of whole output pixels or texels, and the box a transform takes one to.
#include "runtime/geom/Geom.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    PixelRect intersected(const PixelRect& o) const {
        const int l = std::max(x, o.x), t = std::max(y, o.y);
        const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return r > l && b > t ? PixelRect{l, t, r - l, b - t} : PixelRect{};
    }
    bool contains(const PixelRect& o) const {
        return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
    }
    // The box around both; an empty one adds nothing.
    PixelRect united(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        const int l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    bool operator==(const PixelRect&) const = default;
};

// Integer box around the transformed corners of `r`; empty when far out of range.
inline PixelRect boxOf(const Matrix& m, const PixelRect& r) {
    const Point q[4] = {m.apply({double(r.x), double(r.y)}), m.apply({double(r.right()), double(r.y)}),
                        m.apply({double(r.right()), double(r.bottom())}),
                        m.apply({double(r.x), double(r.bottom())})};
    double l = q[0].x, t = q[0].y, rr = l, b = t;
    for (const Point& p : q)
        l = std::min(l, p.x), t = std::min(t, p.y), rr = std::max(rr, p.x), b = std::max(b, p.y);
    constexpr double kFar = 1e8;
    if (!(l > -kFar && rr < kFar && t > -kFar && b < kFar)) return {};
    const int x0 = int(std::floor(l)), y0 = int(std::floor(t));
    return {x0, y0, int(std::ceil(rr)) - x0, int(std::ceil(b)) - y0};
}

// Spans gathered a row at a time: the row just added (from `first` on) joins the row above (`prevFirst`,
// `prevCount`) where it has the very same spans touching it, so that a run of like rows is one set of
// tall rectangles. Updates the row above for the next call.
inline void joinRowAbove(std::vector<PixelRect>& spans, size_t first, size_t& prevFirst, size_t& prevCount) {
    const size_t count = spans.size() - first;
    bool same = count == prevCount && count > 0;
    for (size_t i = 0; same && i < count; ++i)
        same = spans[first + i].x == spans[prevFirst + i].x && spans[first + i].w == spans[prevFirst + i].w &&
               spans[prevFirst + i].bottom() == spans[first + i].y;
    if (same) {
        for (size_t i = 0; i < count; ++i)
            spans[prevFirst + i].h += spans[first + i].h;
        spans.resize(first);
        return;
    }
    prevFirst = first;
    prevCount = count;
}

} // namespace rt
