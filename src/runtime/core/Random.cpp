#include "runtime/core/Random.h"

#include <cmath>

namespace rt {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 e(1);
    return e;
}

void Random::seed(uint64_t s) {
    engine().seed(s);
}

// The distributions of <random> differ between standard libraries; 53 random bits do not.
double Random::uniform() {
    return static_cast<double>(engine()() >> 11) * 0x1.0p-53;
}

double Random::range(double a, double b) {
    return a + uniform() * (b - a);
}

int Random::integer(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    auto span = static_cast<double>(hiExclusive) - lo;
    auto v = lo + static_cast<long long>(std::floor(uniform() * span));
    return static_cast<int>(std::min<long long>(v, hiExclusive - 1));
}

} // namespace rt
