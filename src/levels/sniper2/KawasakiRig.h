#pragma once
// A motorbike and its rider, one family of two: the target's bike and the decoy's. The rig drives on its
// level's switches every frame and reports what its front wheel meets; kill() frees the rider from the
// bike.
#include "runtime/art/Children.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/physics/WorldChild.h"

#include <memory>

namespace rt {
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

    struct Children : rt::ChildSet {
        rt::Need<rt::PhysicsBody> body{this, "motoBody"};
        rt::Need<rt::PhysicsBody> frontWheel{this, "motoWheel2"};
        rt::Need<rt::PhysicsBody> backWheel{this, "motoWheel1"};
        rt::Need<rt::PhysicsBody> swingarm{this, "motoSwingarm"};
        rt::Need<rt::PhysicsBody> headBody{this, "headB"};
        rt::Need<rt::DisplayNode> headHole{this, "headB.holeHB"};
        // What holds his hands and feet on the bike, until freeRider() removes it.
        rt::Maybe<rt::PhysicsJoint> jArmMoto{this, "jArmMoto"};
        rt::Maybe<rt::PhysicsJoint> jFootMoto{this, "jFootMoto"};
        rt::Maybe<rt::PhysicsJoint> jFootMoto2{this, "jFootMoto2"};
    };
    // The joints too: the art must hold them.
    static rt::ChildDecls declaredChildren();

    rt::PhysicsBody* body() const { return c_.body; }
    rt::PhysicsBody* frontWheel() const { return c_.frontWheel; }
    rt::PhysicsBody* backWheel() const { return c_.backWheel; }
    rt::PhysicsBody* swingarm() const { return c_.swingarm; }
    rt::PhysicsBody* headBody() const { return c_.headBody; }
    rt::DisplayNode* headHole() const { return c_.headHole; }

  protected:
    Level11* level() const;
    // Takes the rider off the bike: the joints that hold his hands and feet go.
    void freeRider();
    virtual void parseInput() = 0;
    virtual void handleContact(const rt::ContactReport&) = 0;
    virtual void handleEndContact(const rt::ContactReport&) {}

  private:
    Children c_;
};
