/*
 * Binds the two halves at construction; explode then gives both the same velocity and spin before
 * torques of 7 and -7 turn them against each other. Non-finite input is refused before either half
 * changes.
 */
#include "kit/rigs/brevnoBroken.h"

#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"

#include <cmath>

RT_REGISTER_CLASS(brevnoBroken, "brevnoBroken");

brevnoBroken::brevnoBroken(const rt::SymbolDef* symbol) : rt::WorldChild(symbol) {
    c_.bind(*this, symbolName());
}

void brevnoBroken::explode(rt::Vec2 velocity, double spin) {
    if (!velocity.isFinite() || !std::isfinite(spin)) {
        rt::Log::warn("brevnoBroken: non-finite motion ignored");
        return;
    }
    for (rt::PhysicsBody* h : {c_.first.get(), c_.second.get()}) {
        h->setLinearVelocity(velocity);
        h->setAngularVelocity(spin);
    }
    c_.first->applyTorque(kTwist);
    c_.second->applyTorque(-kTwist);
}
