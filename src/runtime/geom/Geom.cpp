/*
 * Does the longer arithmetic for rectangles, matrices and colour transforms, returning new values
 * and leaving the operands as they were.
 */
#include "runtime/geom/Geom.h"

namespace rt {

Rect Rect::united(const Rect& o) const {
    // Only a zero rectangle at the origin is skipped; one at (5, 5) still stretches the result to
    // that point.
    auto isNone = [](const Rect& r) { return r.width == 0 && r.height == 0 && r.x == 0 && r.y == 0; };
    if (isNone(*this)) return o;
    if (isNone(o)) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
}

Matrix Matrix::fromTransform(double x, double y, double rotationDeg, double scaleX, double scaleY) {
    double r = degToRad(rotationDeg);
    double cs = std::cos(r), sn = std::sin(r);
    // Scale acts first, then rotation, then the move: with scaleX 2 and 90 degrees, (1, 0) lands
    // at (x, y + 2).
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

Matrix Matrix::operator*(const Matrix& o) const {
    return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
            b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Matrix Matrix::inverted() const {
    double det = determinant();
    // A zero scale cannot be undone, so every point maps to (-tx, -ty) instead of dividing by
    // zero.
    if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, -tx, -ty};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Matrix::transformRect(const Rect& r) const {
    // Rotation can make any corner the outermost, so all four are compared.
    Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                  apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

ColorTransform ColorTransform::concat(const ColorTransform& in) const {
    // The inner offset passes through this multiplier too: rm 0.5 halves an inner ro of 100 to 50.
    return {rm * in.rm, gm * in.gm, bm * in.bm, am * in.am,
            ro + rm * in.ro, go + gm * in.go, bo + bm * in.bo, ao + am * in.ao};
}

} // namespace rt
