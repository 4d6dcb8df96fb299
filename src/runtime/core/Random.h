#pragma once
// The one source of randomness, seedable so that a run is repeatable.
#include <cstdint>
#include <random>

namespace rt {

class Random {
public:
    static void seed(uint64_t s);
    static double uniform();                     // [0, 1)
    static double range(double a, double b);     // a + r * (b - a)
    static int integer(int lo, int hiExclusive); // [lo, hi)
    static std::mt19937_64& engine();
};

} // namespace rt
