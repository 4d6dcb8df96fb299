/*
 * Sorts a rotation into a resting side after rounding it to whole degrees, so 5.4 still lies flat
 * while 5.5 becomes 6 and leans.
 */
#include "levels/betting/RestingSide.h"

#include <cmath>
#include <cstdlib>

int RestingSide::wholeDegrees(double degrees) {
    return static_cast<int>(std::floor(degrees + 0.5));
}

RestingSide::Side RestingSide::of(double degrees) {
    const int a = wholeDegrees(degrees);
    if (a >= -5 && a <= 5) return Side::Flat;
    if (std::abs(a) >= 175 && std::abs(a) <= 180) return Side::Over;
    if (a >= 85 && a <= 95) return Side::Clockwise;
    if (a >= -95 && a <= -85) return Side::Counter;
    return Side::Leaning;
}
