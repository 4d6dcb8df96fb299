#pragma once
// The debris of one training pyramid: six loose pieces that burst apart from where it stood.
#include "runtime/geom/Geom.h"
#include "runtime/physics/WorldChild.h"

#include <array>
#include <memory>

namespace rt {
class PhysicsBody;
}

class triangSimParticle : public rt::WorldChild {
  public:
    static constexpr int kParts = 6;
    static constexpr double kRadius = 50, kForce = 1, kTorqueFactor = 2;

    explicit triangSimParticle(const rt::SymbolDef* symbol = nullptr);

    // The burst from `locP`, in the range's pixels. Needs the parts' bodies: call it once the debris
    // is in the built world and outside a physics step.
    void explode(rt::Point locP);
    rt::PhysicsBody* part(int i) const; // 1 to 6; null when missing

  private:
    std::array<std::weak_ptr<rt::DisplayNode>, kParts> parts_;
};
