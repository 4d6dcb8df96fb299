/*
 * Holds the vector operations that are not inline. The in-place ones return the vector itself so
 * that calls can be chained, and zero lengths are replaced by tiny ones before dividing.
 */
#include "engines/Strova/Vector2.h"

#include "engines/Strova/Util/Util.h"

#include <cmath>

Vector2& Vector2::setTo(double px, double py) {
    x = px;
    y = py;
    return *this;
}

Vector2& Vector2::copy(const Vector2& v) {
    return setTo(v.x, v.y);
}

Vector2& Vector2::plusEquals(const Vector2& v) {
    x += v.x;
    y += v.y;
    return *this;
}

Vector2& Vector2::minusEquals(const Vector2& v) {
    x -= v.x;
    y -= v.y;
    return *this;
}

Vector2& Vector2::multEquals(double s) {
    x *= s;
    y *= s;
    return *this;
}

Vector2& Vector2::divEquals(double s) {
    if (s == 0) s = 0.0001;
    x /= s;
    y /= s;
    return *this;
}

double Vector2::magnitude() const {
    return std::sqrt(x * x + y * y);
}

double Vector2::distance(const Vector2& v) const {
    return minus(v).magnitude();
}

// (3, 4) gives (0.6, 0.8).
Vector2 Vector2::normalize() const {
    double m = magnitude();
    if (m == 0) m = 0.000001;
    return {x / m, y / m};
}

// A quarter turn: (3, 4) becomes (-4, 3). The old x is saved because y needs it after x is
// overwritten.
Vector2& Vector2::perpendicular() {
    double ox = x;
    x = -y;
    y = ox;
    return *this;
}

// Expects n to have length 1, otherwise the result is scaled wrongly. With n = (0, 1), (1, -1) has
// d = -2 and becomes (1, 1).
Vector2& Vector2::reflect(const Vector2& n) {
    double d = 2 * dot(n);
    x -= d * n.x;
    y -= d * n.y;
    return *this;
}

Vector2& Vector2::negate() {
    x = -x;
    y = -y;
    return *this;
}

std::string Vector2::toString() const {
    return Util::formatNumber(x) + " : " + Util::formatNumber(y);
}
