/*
 * Looks up the recipe's pieces by name, holds them weakly, and turns one explode() call into a
 * RadialBlast along the direction of a single reference piece.
 */
#include "kit/gore/BlastRig.h"

#include "runtime/core/Log.h"
#include "runtime/physics/PhysicsBody.h"

BlastRig::BlastRig(const rt::SymbolDef* symbol, Recipe recipe)
    : rt::WorldChild(symbol), recipe_(std::move(recipe)) {
    fetchPieces();
}

void BlastRig::fetchPieces() {
    pieces_.clear();
    for (const auto& n : recipe_.pieces) {
        // A missing piece still takes a slot, so that indices keep matching the recipe's order,
        // its reference and its torque factors.
        auto* b = child<rt::PhysicsBody>(n);
        if (!b) rt::Log::warn("BlastRig: piece '" + n + "' missing");
        pieces_.push_back(b ? b->weak_from_this() : std::weak_ptr<rt::DisplayNode>());
    }
}

void BlastRig::create() {
    rt::WorldChild::create();
    fetchPieces();
}

rt::PhysicsBody* BlastRig::piece(int i) const {
    if (i < 0 || i >= static_cast<int>(pieces_.size())) return nullptr;
    auto p = pieces_[i].lock();
    // A piece taken out of the rig is no longer the rig's to push.
    if (!p || !contains(p.get())) return nullptr;
    return dynamic_cast<rt::PhysicsBody*>(p.get());
}

void BlastRig::explode(rt::Point locP) {
    RadialBlast::Params p;
    p.point = locP;
    p.radius = recipe_.radius;
    p.force = recipe_.force;
    std::vector<rt::PhysicsBody*> bodies;
    for (int i = 0; i < recipe_.pushed; ++i)
        bodies.push_back(piece(i));
    const rt::PhysicsBody* ref = piece(recipe_.reference);
    // With a null reference RadialBlast::apply would push each piece along its own direction, so
    // the blast is dropped instead.
    if (!ref) {
        rt::Log::warn("BlastRig: reference piece gone, no blast");
        return;
    }
    std::vector<double> torque = recipe_.torqueFactors;
    // A short list is padded with zeros, {2} for three pushed pieces becoming {2, 0, 0}; an empty
    // one stays empty, meaning no torque.
    torque.resize(recipe_.torqueFactors.empty() ? 0 : bodies.size(), 0);
    RadialBlast::apply(p, bodies, ref, torque);
}
