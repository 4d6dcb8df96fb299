#pragma once
// The rope engine's 2D vector. Operations named *Equals change the vector in place; the others return a
// new one.
#include <string>

class Vector2 {
  public:
    double x = 0, y = 0;

    Vector2(double px = 0, double py = 0) : x(px), y(py) {} // NOLINT: implicit from a pair on purpose

    double X() const { return x; }
    double Y() const { return y; }

    Vector2& setTo(double px, double py);
    Vector2& copy(const Vector2& v);

    double dot(const Vector2& v) const { return x * v.x + y * v.y; }
    double cross(const Vector2& v) const { return x * v.y - y * v.x; }

    Vector2 plus(const Vector2& v) const { return {x + v.x, y + v.y}; }
    Vector2 minus(const Vector2& v) const { return {x - v.x, y - v.y}; }
    Vector2 mult(double s) const { return {x * s, y * s}; }
    Vector2 div(double s) const { return {x / s, y / s}; }
    Vector2 times(const Vector2& v) const { return {x * v.x, y * v.y}; }

    Vector2& plusEquals(const Vector2& v);
    Vector2& minusEquals(const Vector2& v);
    Vector2& multEquals(double s);
    // A divisor of 0 counts as 0.0001, so the result stays finite.
    Vector2& divEquals(double s);

    double magnitude() const;
    // The squared length.
    double length() const { return x * x + y * y; }
    double distance(const Vector2& v) const;
    Vector2 getDifference(const Vector2& v) const { return {v.x - x, v.y - y}; }
    // A zero vector stays zero instead of dividing by 0.
    Vector2 normalize() const;

    Vector2& perpendicular();
    Vector2& reflect(const Vector2& n);
    Vector2& negate();

    std::string toString() const;
};
