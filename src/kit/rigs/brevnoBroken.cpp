#include "kit/rigs/brevnoBroken.h"

#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/physics/PhysicsBody.h"

#include <cmath>

RT_REGISTER_CLASS(brevnoBroken, "brevnoBroken");

brevnoBroken::brevnoBroken(const rt::SymbolDef* symbol) : rt::WorldChild(symbol) {
    fetch();
}

void brevnoBroken::fetch() {
    auto* a = child<rt::PhysicsBody>("brevnoPart1");
    auto* b = child<rt::PhysicsBody>("brevnoPart2");
    if (!a || !b) rt::Log::warn("brevnoBroken: a half is missing");
    first_ = a ? a->weak_from_this() : std::weak_ptr<rt::DisplayNode>();
    second_ = b ? b->weak_from_this() : std::weak_ptr<rt::DisplayNode>();
}

void brevnoBroken::create() {
    rt::WorldChild::create();
    fetch();
}

rt::PhysicsBody* brevnoBroken::firstHalf() const {
    auto p = first_.lock();
    return p && contains(p.get()) ? dynamic_cast<rt::PhysicsBody*>(p.get()) : nullptr;
}

rt::PhysicsBody* brevnoBroken::secondHalf() const {
    auto p = second_.lock();
    return p && contains(p.get()) ? dynamic_cast<rt::PhysicsBody*>(p.get()) : nullptr;
}

void brevnoBroken::explode(rt::Vec2 velocity, double spin) {
    if (!velocity.isFinite() || !std::isfinite(spin)) {
        rt::Log::warn("brevnoBroken: non-finite motion ignored");
        return;
    }
    rt::PhysicsBody* a = firstHalf();
    rt::PhysicsBody* b = secondHalf();
    for (rt::PhysicsBody* h : {a, b}) {
        if (!h) continue;
        h->setLinearVelocity(velocity);
        h->setAngularVelocity(spin);
    }
    if (a) a->applyTorque(kTwist);
    if (b) b->applyTorque(-kTwist);
}
