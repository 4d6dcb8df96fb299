#pragma once
// Small value types shared by the whole runtime: points, rectangles, affine matrices, colour transforms.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rt {

constexpr double kPi = 3.14159265358979323846;
inline double degToRad(double d) { return d * kPi / 180.0; }
inline double radToDeg(double r) { return r * 180.0 / kPi; }

// Normalises an angle in degrees to (-180, 180].
inline double normalizeDegrees(double d) {
    if (!std::isfinite(d)) return 0;
    d = std::fmod(d, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return d;
}

struct Point {
    double x = 0, y = 0;
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point operator*(double s) const { return {x * s, y * s}; }
    bool operator==(const Point&) const = default;
    double length() const { return std::hypot(x, y); }
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom(); }
    bool intersects(const Rect& o) const {
        return x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
    }
    // Smallest rectangle holding both; an empty side (width and height 0 at the origin) is ignored.
    Rect united(const Rect& o) const;
    Point clamp(Point p) const {
        return {std::clamp(p.x, x, std::max(x, right())), std::clamp(p.y, y, std::max(y, bottom()))};
    }
};

// Affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty (Flash order).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Matrix fromTransform(double x, double y, double rotationDeg, double scaleX, double scaleY);
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point applyVector(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // this * o: apply o first, then this.
    Matrix operator*(const Matrix& o) const;
    Matrix inverted() const;
    double determinant() const { return a * d - b * c; }
    Rect transformRect(const Rect& r) const;
    bool operator==(const Matrix&) const = default;
};

// A placed transform as the art gives it.
struct Transform2D {
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    bool operator==(const Transform2D&) const = default;
};

// Per-channel multiplier and offset (offsets in 0..255 units), as in a colour filter.
struct ColorTransform {
    double rm = 1, gm = 1, bm = 1, am = 1;
    double ro = 0, go = 0, bo = 0, ao = 0;
    bool isIdentity() const { return rm == 1 && gm == 1 && bm == 1 && am == 1 && !hasOffsets(); }
    bool hasOffsets() const { return ro != 0 || go != 0 || bo != 0 || ao != 0; }
    // Apply `inner` first, then this.
    ColorTransform concat(const ColorTransform& inner) const;
    bool operator==(const ColorTransform&) const = default;
};

// 0xRRGGBB colour with separate alpha in [0, 1].
struct Color {
    uint32_t rgb = 0;
    double alpha = 1;
    double r() const { return ((rgb >> 16) & 0xFF) / 255.0; }
    double g() const { return ((rgb >> 8) & 0xFF) / 255.0; }
    double b() const { return (rgb & 0xFF) / 255.0; }
    bool operator==(const Color&) const = default;
};

} // namespace rt
