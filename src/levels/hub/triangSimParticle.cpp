/*
 * Hands the debris pieces to RadialBlast as one blast, with the same radius, force and spin factor
 * for each.
 */
#include "levels/hub/triangSimParticle.h"

#include "kit/gore/RadialBlast.h"
#include "runtime/art/ClassRegistry.h"

#include <vector>

RT_REGISTER_CLASS(triangSimParticle, "triangSimParticle");

triangSimParticle::triangSimParticle(const rt::SymbolDef* symbol) : rt::WorldChild(symbol) {
    c_.bind(*this, symbolName());
}

rt::PhysicsBody* triangSimParticle::part(int i) const {
    // Parts count from 1 but the row from 0, so part 6 is parts[5], while 0 and 7 give null.
    if (i < 1 || i > kParts) return nullptr;
    return c_.parts[static_cast<size_t>(i - 1)];
}

void triangSimParticle::explode(rt::Point locP) {
    RadialBlast::Params p;
    p.point = locP;
    p.radius = kRadius;
    p.force = kForce;
    std::vector<rt::PhysicsBody*> bodies;
    for (const auto& b : c_.parts)
        bodies.push_back(b);
    // Each part flies along its own direction from the point, with its own spin.
    RadialBlast::apply(p, bodies, nullptr, std::vector<double>(kParts, kTorqueFactor));
}
