#pragma once
// The game's 2D vector in metres (the physics side of the 30 px/m conversion).
#include <box2d/b2_math.h>

#include <cmath>

namespace rt {

struct Vec2 {
    double x = 0, y = 0;

    Vec2() = default;
    Vec2(double x_, double y_) : x(x_), y(y_) {}
    explicit Vec2(const b2Vec2& v) : x(v.x), y(v.y) {}

    double length() const { return std::hypot(x, y); }
    double lengthSquared() const { return x * x + y * y; }
    // Makes this a unit vector and returns the former length; a zero or non-finite vector is left as is.
    double normalize();
    Vec2 normalized() const;
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y); }
    double dot(const Vec2& o) const { return x * o.x + y * o.y; }
    double cross(const Vec2& o) const { return x * o.y - y * o.x; }
    b2Vec2 toB2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(double s) const { return {x * s, y * s}; }
    Vec2 operator/(double s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { return x += o.x, y += o.y, *this; }
    Vec2& operator-=(const Vec2& o) { return x -= o.x, y -= o.y, *this; }
    Vec2& operator*=(double s) { return x *= s, y *= s, *this; }
    bool operator==(const Vec2&) const = default;
};

inline Vec2 operator*(double s, const Vec2& v) {
    return v * s;
}

} // namespace rt
