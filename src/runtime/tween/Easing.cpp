/*
 * Finds easing curves by name and computes the ones that need more than a single expression.
 * byName() and names() both read one fixed table, so a curve missing from it can still be called
 * directly but not chosen by name. The curves are pure functions of progress and share no state.
 */
#include "runtime/tween/Easing.h"

#include <cmath>
#include <map>

namespace rt {

namespace {
// Built on first use, and sorted by name because it is a std::map, which is also the order names()
// returns.
const std::map<std::string, double (*)(double)>& table() {
    static const std::map<std::string, double (*)(double)> t{
        {"linear", &Easing::linear},
        {"easeNone", &Easing::linear},
        {"easeInQuad", &Easing::easeInQuad},
        {"easeOutQuad", &Easing::easeOutQuad},
        {"easeInOutQuad", &Easing::easeInOutQuad},
        {"easeInCubic", &Easing::easeInCubic},
        {"easeOutCubic", &Easing::easeOutCubic},
        {"easeInOutCubic", &Easing::easeInOutCubic},
        {"easeInExpo", &Easing::easeInExpo},
        {"easeOutExpo", &Easing::easeOutExpo},
        {"easeInOutExpo", &Easing::easeInOutExpo},
        {"easeInSine", &Easing::easeInSine},
        {"easeOutSine", &Easing::easeOutSine},
        {"easeInOutSine", &Easing::easeInOutSine},
        {"easeOutBounce", &Easing::easeOutBounce},
        {"easeInBounce", &Easing::easeInBounce},
        {"easeOutBack", &Easing::easeOutBack},
    };
    return t;
}
} // namespace

Easing::Fn Easing::byName(const std::string& name) {
    auto it = table().find(name);
    // An empty Fn tests as false and throws if called, so callers must check it first.
    if (it == table().end()) return {};
    return it->second;
}

std::vector<std::string> Easing::names() {
    std::vector<std::string> out;
    for (auto& [k, v] : table())
        out.push_back(k);
    return out;
}

double Easing::easeInOutQuad(double p) {
    return p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
}

double Easing::easeOutCubic(double p) {
    double q = 1 - p;
    return 1 - q * q * q;
}

double Easing::easeInOutCubic(double p) {
    // Both halves meet at 0.5: 4 * 0.125 on the left, 1 - 1 / 2 on the right.
    if (p < 0.5) return 4 * p * p * p;
    double q = 2 - 2 * p;
    return 1 - q * q * q / 2;
}

// The exponential curves never reach their ends on their own; pin them so a tween lands exactly.
double Easing::easeInExpo(double p) {
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    return std::pow(2, 10 * (p - 1));
}

double Easing::easeOutExpo(double p) {
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    return 1 - std::pow(2, -10 * p);
}

double Easing::easeInOutExpo(double p) {
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    if (p < 0.5) return std::pow(2, 20 * p - 10) / 2;
    return 1 - std::pow(2, -20 * p + 10) / 2;
}

double Easing::easeInSine(double p) {
    // M_PI is rounded, so the cosine at p = 1 is tiny but not zero; the end is returned directly.
    return p >= 1 ? 1 : 1 - std::cos(p * M_PI / 2);
}
double Easing::easeOutSine(double p) {
    return p >= 1 ? 1 : std::sin(p * M_PI / 2);
}
double Easing::easeInOutSine(double p) {
    return p >= 1 ? 1 : (1 - std::cos(M_PI * p)) / 2;
}

double Easing::easeOutBounce(double p) {
    constexpr double n = 7.5625, d = 2.75;
    if (p < 1 / d) return n * p * p;
    if (p < 2 / d) {
        p -= 1.5 / d;
        return n * p * p + 0.75;
    }
    if (p < 2.5 / d) {
        p -= 2.25 / d;
        return n * p * p + 0.9375;
    }
    if (p >= 1) return 1;
    p -= 2.625 / d;
    return n * p * p + 0.984375;
}

// Overshoots the target before settling: p = 0.5 already gives about 1.088, and the peak is near
// 1.1.
double Easing::easeOutBack(double p) {
    constexpr double s = 1.70158;
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    double q = p - 1;
    return q * q * ((s + 1) * q + s) + 1;
}

} // namespace rt
