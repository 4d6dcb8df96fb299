#include "levels/hub/triangSimParticle.h"

#include "kit/gore/RadialBlast.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/physics/PhysicsBody.h"

#include <vector>

RT_REGISTER_CLASS(triangSimParticle, "triangSimParticle");

triangSimParticle::triangSimParticle(const rt::SymbolDef* symbol) : rt::WorldChild(symbol) {
    for (int i = 1; i <= kParts; ++i) {
        auto* b = child<rt::PhysicsBody>("trPart" + std::to_string(i));
        if (!b) rt::Log::warn("triangSimParticle: no trPart" + std::to_string(i));
        parts_[static_cast<size_t>(i - 1)] = b ? b->weak_from_this() : std::weak_ptr<rt::DisplayNode>();
    }
}

rt::PhysicsBody* triangSimParticle::part(int i) const {
    if (i < 1 || i > kParts) return nullptr;
    auto p = parts_[static_cast<size_t>(i - 1)].lock();
    return p && contains(p.get()) ? dynamic_cast<rt::PhysicsBody*>(p.get()) : nullptr;
}

void triangSimParticle::explode(rt::Point locP) {
    RadialBlast::Params p;
    p.point = locP;
    p.radius = kRadius;
    p.force = kForce;
    std::vector<rt::PhysicsBody*> bodies;
    for (int i = 1; i <= kParts; ++i)
        bodies.push_back(part(i));
    // Each part flies along its own direction from the point, with its own spin.
    RadialBlast::apply(p, bodies, nullptr, std::vector<double>(kParts, kTorqueFactor));
}
