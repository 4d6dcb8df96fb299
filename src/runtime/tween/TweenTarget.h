#pragma once
// Anything that is not a display node and still wants to be tweened: a named numeric property.
#include <optional>
#include <string>

namespace rt {

class TweenTarget {
  public:
    virtual ~TweenTarget() = default;
    // Nullopt: no such property.
    virtual std::optional<double> tweenGet(const std::string& property) const = 0;
    virtual void tweenSet(const std::string& property, double value) = 0;
};

} // namespace rt
