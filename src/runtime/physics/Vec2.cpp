/*
 * Divides by the length, in place or on a copy: (3, 4) becomes (0.6, 0.8).
 */
#include "runtime/physics/Vec2.h"

namespace rt {

double Vec2::normalize() {
    const double len = length();
    if (len > 0 && std::isfinite(len)) {
        x /= len;
        y /= len;
    }
    return len;
}

Vec2 Vec2::normalized() const {
    Vec2 v = *this;
    v.normalize();
    return v;
}

} // namespace rt
