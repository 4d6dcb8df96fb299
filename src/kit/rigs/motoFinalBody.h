#pragma once
// The last mission's rider and bike as a ragdoll, created where the animated rider was and thrown
// forward with his speed.
#include "runtime/physics/WorldChild.h"

#include <memory>

namespace rt {
class PhysicsBody;
}

class motoFinalBody : public rt::WorldChild {
  public:
    explicit motoFinalBody(const rt::SymbolDef* symbol = nullptr);
    void create() override;

    rt::PhysicsBody* bodyC() const; // the bike
    rt::PhysicsBody* bodyM() const; // the torso
    rt::PhysicsBody* headB() const;

    // Impulse (push × the rig's horizontal scale, 0) on the bike, and 0.0005 of it on the torso, so a
    // mirrored rig is thrown the other way.
    void pushBody(double push);
    // Density of the torso's fixtures; the engine's mass follows.
    void upDensity(double density);

  private:
    void fetch();
    std::weak_ptr<rt::DisplayNode> bike_, torso_, head_;
};
