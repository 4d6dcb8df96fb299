#include "kit/rigs/motoFinalBody.h"

#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/physics/PhysicsBody.h"

#include <cmath>

RT_REGISTER_CLASS(motoFinalBody, "motoFinalBody");

namespace {
rt::PhysicsBody* bodyIn(const rt::DisplayNode& rig, const std::weak_ptr<rt::DisplayNode>& w) {
    auto p = w.lock();
    return p && rig.contains(p.get()) ? dynamic_cast<rt::PhysicsBody*>(p.get()) : nullptr;
}
std::weak_ptr<rt::DisplayNode> named(const rt::DisplayNode& rig, const char* name) {
    auto* n = rig.child<rt::PhysicsBody>(name);
    if (!n) rt::Log::warn(std::string("motoFinalBody: part '") + name + "' missing");
    return n ? n->weak_from_this() : std::weak_ptr<rt::DisplayNode>();
}
} // namespace

motoFinalBody::motoFinalBody(const rt::SymbolDef* symbol) : rt::WorldChild(symbol) {
    fetch();
}

void motoFinalBody::fetch() {
    bike_ = named(*this, "motoB");
    torso_ = named(*this, "body");
    head_ = named(*this, "head");
}

void motoFinalBody::create() {
    rt::WorldChild::create();
    fetch();
}

rt::PhysicsBody* motoFinalBody::bodyC() const {
    return bodyIn(*this, bike_);
}
rt::PhysicsBody* motoFinalBody::bodyM() const {
    return bodyIn(*this, torso_);
}
rt::PhysicsBody* motoFinalBody::headB() const {
    return bodyIn(*this, head_);
}

void motoFinalBody::pushBody(double push) {
    const double q = push * scaleX();
    if (!std::isfinite(q)) {
        rt::Log::warn("motoFinalBody: non-finite push ignored");
        return;
    }
    if (q == 0) return; // a rider who stood still only falls
    if (auto* b = bodyC()) b->applyLinearImpulseAtCenter({q, 0});
    if (auto* m = bodyM()) m->applyLinearImpulseAtCenter({q * 0.0005, 0});
}

void motoFinalBody::upDensity(double density) {
    if (!std::isfinite(density) || density < 0) {
        rt::Log::warn("motoFinalBody: density must be finite and not negative");
        return;
    }
    if (auto* m = bodyM()) m->setDensity(density);
}
