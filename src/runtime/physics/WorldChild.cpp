/*
 * Passes a rig that enters the stage to an already built world and destroys its set-up when it
 * leaves.
 */
#include "runtime/physics/WorldChild.h"

#include "runtime/physics/PhysicsWorld.h"

namespace rt {

WorldChild::WorldChild(const SymbolDef* symbol) : Clip(symbol) {}
WorldChild::~WorldChild() = default;

PhysicsWorld* WorldChild::world() const {
    return PhysicsWorld::of(*this);
}

void WorldChild::onAddedToStage() {
    Clip::onAddedToStage();
    if (setUp_) return;
    if (auto* w = world(); w && w->isBuilt()) w->adopt(*this);
}

void WorldChild::onRemovedFromStage() {
    if (setUp_) {
        // Cleared before destroy(), so a removal nested in it cannot run destroy() twice.
        setUp_ = false;
        destroy();
    }
    Clip::onRemovedFromStage();
}

} // namespace rt
