#pragma once
// A motorbike and its rider, one family of two: the target's bike and the decoy's. The rig finds its
// bodies by their names, drives on its level's switches every frame and reports what its front wheel
// meets; kill() frees the rider from the bike.
#include "runtime/physics/WorldChild.h"

#include <memory>

namespace rt {
class PhysicsBody;
struct ContactReport;
} // namespace rt

class Level11;

class KawasakiRig : public rt::WorldChild {
  public:
    explicit KawasakiRig(const rt::SymbolDef* symbol = nullptr);

    void create() override;
    virtual void kill() = 0;

    // The level that holds the rig, set by the level at its set-up.
    std::weak_ptr<rt::DisplayNode> levelParent;

    rt::PhysicsBody* body() const;
    rt::PhysicsBody* frontWheel() const;
    rt::PhysicsBody* backWheel() const;
    rt::PhysicsBody* swingarm() const;
    rt::PhysicsBody* headBody() const;
    rt::DisplayNode* headHole() const;

  protected:
    Level11* level() const;
    rt::PhysicsBody* part(const char* name) const;
    // Takes the rider off the bike: the joints that hold his hands and feet go.
    void freeRider();
    virtual void parseInput() = 0;
    virtual void handleContact(const rt::ContactReport&) = 0;
    virtual void handleEndContact(const rt::ContactReport&) {}
};
