#pragma once
// A drawn body. Its fixtures come from the kind instances drawn inside it, or from the convex outline
// polygons of its symbol ("outline" in the art) or that its code sets. Placed values come from the art
// (placement over symbol); values code writes before the body is built win over them. Every change to the
// engine made during a step is queued to run right after it.
#include "runtime/art/ArtTypes.h"
#include "runtime/core/Signal.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/ContactReport.h"
#include "runtime/physics/Vec2.h"

#include <functional>
#include <string>
#include <vector>

class b2Body;
class b2Fixture;
class b2Joint;

namespace rt {

class PhysicsWorld;
class PhysicsJoint;

// A joint attached to a body, seen from that body.
struct JointLink {
    b2Joint* joint = nullptr;
    PhysicsJoint* node = nullptr; // null for joints the world made itself (the pointer drag)
    PhysicsBody* other = nullptr; // null: the world's ground
    Vec2 anchor;                  // on this body, world metres
    Vec2 otherAnchor;             // on the other body, world metres
};

class PhysicsBody : public Clip {
  public:
    explicit PhysicsBody(const SymbolDef* symbol = nullptr);
    ~PhysicsBody() override;

    // Set-up when shown inside a built world (a parent before its children): the base builds the
    // body, or the fixture of the enclosing body for a kind. Tear-down when it leaves the world.
    virtual void create();
    virtual void destroy();

    // Contact notifications, delivered inside the step while the owner's report switch is on. A body
    // also hears the contacts of the kinds drawn inside it.
    Signal<const ContactReport&> beginContact;
    Signal<const ContactReport&> endContact;
    Signal<const ContactReport&> postSolve;

    // ---- placed values and switches -------------------------------------------------------------
    // The values in force: code writes, then the placement, then the symbol.
    BodyProps props() const;
    void setReportBeginContact(bool on);
    void setReportEndContact(bool on);
    void setReportPostSolve(bool on);
    bool reportsBeginContact() const { return reportBegin_; }
    bool reportsEndContact() const { return reportEnd_; }
    bool reportsPostSolve() const { return reportPost_; }
    void setDraggable(bool on) { overrides_.draggable = on; }
    bool draggable() const;

    // Convex polygons in pixels of this body's drawing (x right, y down), either winding; applied when
    // the body is built, or at once if it exists (replacing the former outline fixtures). It starts as
    // the symbol's outline. Polygons of
    // more than 8 vertices are split; fewer than 3 or zero area are dropped.
    void setOutline(std::vector<std::vector<Point>> polygons);
    const std::vector<std::vector<Point>>& outline() const { return outline_; }
    // Velocities the body starts with when it is built (m/s, rad/s).
    void setInitialVelocity(Vec2 linear, double angular);

    // ---- the engine body ------------------------------------------------------------------------
    PhysicsWorld* world() const { return world_; }
    b2Body* b2body() const { return body_; }
    bool hasBody() const { return body_ != nullptr; }
    // The node holding the engine body this node's fixtures belong to: this, or for a kind drawn
    // inside a drawn body, that body. Null when not built.
    PhysicsBody* bodyNode() const;
    // A kind (BoxShape, CircleShape) rather than a drawn body.
    virtual bool isKind() const { return false; }

    // ---- reads (metres, radians; before the build: from the display) -----------------------------
    Vec2 position() const;
    Point positionPx() const; // in the world's pixel frame
    double angle() const;
    Vec2 worldCenter() const;
    Vec2 linearVelocity() const;
    double angularVelocity() const;
    double mass() const;
    bool isAwake() const;
    bool isActive() const;
    std::string bodyType() const; // "static", "kinematic", "dynamic"

    // ---- writes -----------------------------------------------------------------------------------
    void setActive(bool on);
    void setAwake(bool on);
    void setSleepingAllowed(bool on);
    void setType(const std::string& type);
    void setTransform(Vec2 position, double angle);
    void setAngle(double angle); // keeps the position
    // Pushes the display pose (position and rotation in the parent) into the body.
    void syncFromDisplay();
    void setLinearVelocity(Vec2 v);
    void setAngularVelocity(double w);
    void applyLinearImpulse(Vec2 impulse, Vec2 worldPoint);
    void applyLinearImpulseAtCenter(Vec2 impulse);
    void applyTorque(double torque); // for the next step
    void applyForce(Vec2 force);     // at the centre of mass, for the next step
    // Fixture values of every fixture this node owns (a drawn body: also its kinds' fixtures).
    void setDensity(double density); // and updates the mass
    void setFriction(double friction);
    void setRestitution(double restitution);
    void setSensor(bool sensor);
    void setCategoryBits(int bits);
    void setMaskBits(int bits);

    // ---- queries ----------------------------------------------------------------------------------
    std::vector<JointLink> joints() const;
    // Whether a world point (metres) lies inside one of this node's fixtures.
    bool testPoint(Vec2 worldPoint) const;
    // The fixtures this node owns (its kind's fixture, or its outline polygons).
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    // Bounding box of the fixtures in world metres (empty when not built).
    Rect bounds() const;
    // Vertices of one owned polygon fixture in world metres, in the engine's winding.
    std::vector<Vec2> polygonWorld(int fixtureIndex = 0) const;

  protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;

    // A fixture shape in this node's own pixel space.
    struct LocalShape {
        bool circle = false;
        std::vector<Point> polygon; // px
        Point centre;               // circle
        double radius = 0;          // circle, px
    };
    virtual void localShapes(std::vector<LocalShape>& out) const;
    // A kind's display settings run after the base set-up (in its own create).

  private:
    friend class PhysicsWorld;
    // Runs `fn` on the engine body: at once, after the current step, or when the body is built.
    void withBody(std::function<void(b2Body&)> fn);
    void forEachOwnedFixture(const std::function<void(b2Fixture&)>& fn);
    void applyOutlineNow();
    void cacheSwitches();

    BodyProps overrides_;
    std::vector<std::vector<Point>> outline_;
    bool outlinePending_ = false;
    Vec2 initialVelocity_;
    double initialAngular_ = 0;
    bool reportBegin_ = false, reportEnd_ = false, reportPost_ = false;

    // Engine state, kept by the world.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;           // own engine body (drawn bodies, standalone kinds)
    PhysicsBody* enclosing_ = nullptr; // the drawn body a kind is a fixture of
    std::vector<b2Fixture*> fixtures_; // fixtures this node owns
    std::vector<std::function<void(b2Body&)>> pendingOps_;
    bool setUp_ = false;
};

} // namespace rt
