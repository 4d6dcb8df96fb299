#pragma once
// The last mission's rider and bike as a ragdoll, created where the animated rider was and thrown
// forward with his speed.
#include "runtime/art/Children.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/WorldChild.h"

class motoFinalBody : public rt::WorldChild {
  public:
    explicit motoFinalBody(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::PhysicsBody> bike{this, "motoB"};
        rt::Need<rt::PhysicsBody> torso{this, "body"};
        rt::Need<rt::PhysicsBody> head{this, "head"};
    };

    rt::PhysicsBody* bodyC() const { return c_.bike; }  // the bike
    rt::PhysicsBody* bodyM() const { return c_.torso; } // the torso
    rt::PhysicsBody* headB() const { return c_.head; }

    // Impulse (push × the rig's horizontal scale, 0) on the bike, and 0.0005 of it on the torso, so a
    // mirrored rig is thrown the other way.
    void pushBody(double push);
    // Density of the torso's fixtures; the engine's mass follows.
    void upDensity(double density);

  private:
    Children c_;
};
