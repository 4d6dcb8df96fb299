#pragma once
// Easing curves by their Flash-style names. Each maps progress 0..1 to eased progress, with f(0) = 0 and
// f(1) = 1 exactly, so every tween ends on its target.
#include <functional>
#include <string>
#include <vector>

namespace rt {

class Easing {
  public:
    using Fn = std::function<double(double)>;
    static constexpr const char* kDefault = "easeOutExpo";

    // Null for a name we do not know.
    static Fn byName(const std::string& name);
    static std::vector<std::string> names();

    static double linear(double p) { return p; }
    static double easeInQuad(double p) { return p * p; }
    static double easeOutQuad(double p) { return p * (2 - p); }
    static double easeInOutQuad(double p);
    static double easeInCubic(double p) { return p * p * p; }
    static double easeOutCubic(double p);
    static double easeInOutCubic(double p);
    static double easeInExpo(double p);
    static double easeOutExpo(double p);
    static double easeInOutExpo(double p);
    static double easeInSine(double p);
    static double easeOutSine(double p);
    static double easeInOutSine(double p);
    static double easeOutBounce(double p);
    static double easeInBounce(double p) { return 1 - easeOutBounce(1 - p); }
    static double easeOutBack(double p);
};

} // namespace rt
