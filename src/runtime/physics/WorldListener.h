#pragma once
// The engine's callbacks for one world: contacts become ContactReports on the owners' signals, and
// the engine's implicit destruction of fixtures and joints (with their body) clears our handles.
#include <box2d/b2_world_callbacks.h>

namespace rt {

class PhysicsWorld;
struct ContactReport;

class WorldListener : public b2ContactListener, public b2DestructionListener {
  public:
    explicit WorldListener(PhysicsWorld& world) : world_(world) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

  private:
    void route(b2Contact* contact, int phase, const b2ContactImpulse* impulse);
    PhysicsWorld& world_;
};

} // namespace rt
