#pragma once
// A joint node. A placed joint is built from its JointProps when its world is built (or when it is
// added to a built world). A joint made in code has no joint until it is given a kind and two bodies
// and told to create; it can be created again after destroyJoint. Its node shows at the anchor on
// body A after every step; a pin ("mouse") instead pulls its body towards the node's own animated
// position every frame.
#include "runtime/art/ArtTypes.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/Vec2.h"

#include <memory>
#include <optional>
#include <string>

class b2Joint;

namespace rt {

class PhysicsBody;
class PhysicsWorld;

class PhysicsJoint : public Clip {
  public:
    explicit PhysicsJoint(const SymbolDef* symbol = nullptr);
    ~PhysicsJoint() override;

    // A weld between two bodies (b null: the ground) at a point in the parent's pixels, created when
    // the node is added to a world.
    static std::shared_ptr<PhysicsJoint> makeWeld(PhysicsBody* a, PhysicsBody* b, Point anchorPx);

    virtual void create(); // set-up: builds the placed joint
    virtual void destroy() {}

    // ---- joints made in code ----------------------------------------------------------------------
    void setKind(JointKind kind);
    std::optional<JointKind> kind() const { return kind_; }
    void setBodies(PhysicsBody* a, PhysicsBody* b); // null: the ground
    // Values for the next createJoint (anchors default to the node's position).
    JointProps& props() { return props_; }
    void setCreateOnAdd(bool on) { createOnAdd_ = on; }
    // Builds the engine joint now (after the step inside one). False when a kind or a body is missing.
    bool createJoint();
    // Destroys the engine joint (after the step inside one); harmless when there is none.
    void destroyJoint();
    // Destroys the joint and takes the node off the display.
    void remove();

    b2Joint* b2joint() const { return joint_; }
    bool hasJoint() const { return joint_ != nullptr; }
    PhysicsWorld* world() const;
    PhysicsBody* bodyA() const;
    PhysicsBody* bodyB() const;
    bool isPin() const;

    // ---- run-time changes (queued after the step inside one) ---------------------------------------
    void setMotorSpeed(double speed);
    void setMaxMotorTorque(double torque);
    void enableMotor(bool on);
    void setMaxLength(double metres); // rope
    double motorSpeed() const;
    double maxMotorTorque() const;
    Vec2 reactionForce(double invDt = 1) const;
    Vec2 anchorA() const; // world metres
    Vec2 anchorB() const;

  protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;

  private:
    friend class PhysicsWorld;
    void withJoint(std::function<void(b2Joint&)> fn);
    bool resolveBodies();

    std::optional<JointKind> kind_;
    JointProps props_;
    bool fromArt_ = false;
    bool createOnAdd_ = false;
    bool setUp_ = false;
    std::weak_ptr<DisplayNode> a_, b_;
    bool groundA_ = false, groundB_ = false;

    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
};

} // namespace rt
