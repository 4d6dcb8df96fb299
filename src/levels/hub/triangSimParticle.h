#pragma once
// The debris of one training pyramid: six loose pieces that burst apart from where it stood.
#include "runtime/art/Children.h"
#include "runtime/geom/Geom.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/WorldChild.h"

class triangSimParticle : public rt::WorldChild {
  public:
    static constexpr int kParts = 6;
    static constexpr double kRadius = 50, kForce = 1, kTorqueFactor = 2;

    explicit triangSimParticle(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::NeedRow<rt::PhysicsBody> parts{this, rt::numbered("trPart", 1, kParts)};
    };

    // The burst from `locP`, in the range's pixels. Needs the parts' bodies: call it once the debris
    // is in the built world and outside a physics step.
    void explode(rt::Point locP);
    rt::PhysicsBody* part(int i) const; // 1 to 6; null for any other i

  private:
    Children c_;
};
