/*
 * Throws the rider and bike by turning one push into two horizontal impulses, and lets the torso's
 * density be changed. Both calls refuse non-finite input and leave the bodies as they were.
 */
#include "kit/rigs/motoFinalBody.h"

#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/physics/PhysicsBody.h"

#include <cmath>

RT_REGISTER_CLASS(motoFinalBody, "motoFinalBody");

motoFinalBody::motoFinalBody(const rt::SymbolDef* symbol) : rt::WorldChild(symbol) {
    c_.bind(*this, symbolName());
}

void motoFinalBody::pushBody(double push) {
    // A push of 100 at scale -1 gives -100 on the bike and -0.05 on the torso.
    const double q = push * scaleX();
    if (!std::isfinite(q)) {
        rt::Log::warn("motoFinalBody: non-finite push ignored");
        return;
    }
    if (q == 0) return; // a rider who stood still only falls
    c_.bike->applyLinearImpulseAtCenter({q, 0});
    c_.torso->applyLinearImpulseAtCenter({q * 0.0005, 0});
}

void motoFinalBody::upDensity(double density) {
    if (!std::isfinite(density) || density < 0) {
        rt::Log::warn("motoFinalBody: density must be finite and not negative");
        return;
    }
    c_.torso->setDensity(density);
}
