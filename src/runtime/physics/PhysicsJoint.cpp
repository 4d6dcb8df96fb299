/*
 * Turns a display node into a Box2D joint between two bodies, or between a body and the world's
 * ground. For a joint described in the art, create() merges the values, finds the bodies by name
 * and hands over to createJoint(), which converts pixels and degrees to metres and radians. Joints
 * made in code take their kind and bodies from setKind() and setBodies() before createJoint()
 * runs. Until then joint_ is null, and most setters just record their value in props_. Once it
 * exists they also pass the value on through withJoint(), which waits while the world is locked in
 * a step.
 */
#include "runtime/physics/PhysicsJoint.h"

#include "runtime/core/Log.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
// Box2D works in float, so every double handed to it is narrowed here.
float f(double v) {
    return static_cast<float>(v);
}
} // namespace

PhysicsJoint::PhysicsJoint(const SymbolDef* symbol) : Clip(symbol) {}

// The engine joint holds a raw pointer to this node in its user data, so it has to be released
// before the node is gone.
PhysicsJoint::~PhysicsJoint() {
    if (world_) world_->releaseJoint(*this);
}

// Nothing is built yet: createOnAdd_ makes create() build the weld once the node is in a built
// world. The anchor is in pixels of the future parent and doubles as the node's position.
std::shared_ptr<PhysicsJoint> PhysicsJoint::makeWeld(PhysicsBody* a, PhysicsBody* b, Point anchorPx) {
    auto j = std::make_shared<PhysicsJoint>(nullptr);
    j->setKind(JointKind::Weld);
    j->setBodies(a, b);
    j->setPosition(anchorPx.x, anchorPx.y);
    j->props_.anchorA = anchorPx;
    j->createOnAdd_ = true;
    return j;
}

PhysicsWorld* PhysicsJoint::world() const {
    return PhysicsWorld::of(*this);
}

void PhysicsJoint::setKind(JointKind kind) {
    kind_ = kind;
    props_.type = kind;
}

// A null body means the ground. The flags record that separately, because an expired weak pointer
// also reads as null: a body that has died must make createJoint() refuse, not tie the joint to
// the ground. The bodies must be owned by shared pointers for weak_from_this() to yield a usable
// reference.
void PhysicsJoint::setBodies(PhysicsBody* a, PhysicsBody* b) {
    a_ = a ? a->weak_from_this() : std::weak_ptr<DisplayNode>();
    b_ = b ? b->weak_from_this() : std::weak_ptr<DisplayNode>();
    groundA_ = !a;
    groundB_ = !b;
}

PhysicsBody* PhysicsJoint::bodyA() const {
    return dynamic_cast<PhysicsBody*>(a_.lock().get());
}
PhysicsBody* PhysicsJoint::bodyB() const {
    return dynamic_cast<PhysicsBody*>(b_.lock().get());
}

bool PhysicsJoint::isPin() const {
    return kind_ == JointKind::Mouse;
}

// Without art values or createOnAdd_ this builds nothing, and code has to call createJoint()
// itself. For an art joint a kind set earlier by code wins over the merged type, but
// resolveBodies() replaces bodies given through setBodies().
void PhysicsJoint::create() {
    PhysicsWorld* w = world();
    if (!w || !w->isBuilt()) return;
    const bool placed = (placement() && placement()->joint) || (symbol() && symbol()->joint);
    if (placed) {
        fromArt_ = true;
        if (placement() && placement()->joint) props_.mergeFrom(*placement()->joint);
        if (symbol() && symbol()->joint) props_.mergeFrom(*symbol()->joint);
        if (!kind_) kind_ = props_.type;
        if (!resolveBodies()) return;
        createJoint();
    } else if (createOnAdd_) {
        createJoint();
    }
}

// Names are looked up from the parent, and a missing or empty name means the ground. If body A is
// not found, body B is not looked up and no joint is made.
bool PhysicsJoint::resolveBodies() {
    auto find = [this](const std::optional<std::string>& name, std::weak_ptr<DisplayNode>& out,
                       bool& ground) {
        ground = !name || name->empty();
        out.reset();
        if (ground) return true;
        DisplayNode* n = parent() ? parent()->find(*name) : nullptr;
        auto* b = dynamic_cast<PhysicsBody*>(n);
        if (!b) {
            Log::warn("physics: joint " + this->name() + " names a missing body \"" + *name + "\"");
            return false;
        }
        // A kind drawn inside a body has no engine body of its own, so the joint refers to the
        // node that holds it. Before the build bodyNode() is null; the named node is kept and
        // createJoint() asks again.
        PhysicsBody* holder = b->bodyNode() ? b->bodyNode() : b;
        out = holder->weak_from_this();
        return true;
    };
    return find(props_.bodyA, a_, groundA_) && find(props_.bodyB, b_, groundB_);
}

bool PhysicsJoint::createJoint() {
    PhysicsWorld* w = world();
    if (!w || !w->isBuilt()) return false;
    // Joints cannot be created while the engine is stepping. True here means queued, so joint_ is
    // still null on return. If two calls are queued, the second finds joint_ set and makes no
    // duplicate.
    if (w->locked()) {
        w->runAfterStep([this] { createJoint(); }, Owner(*this));
        return true;
    }
    if (joint_) return true;
    if (!kind_) {
        Log::warn("physics: joint " + name() + " has no kind, not created");
        return false;
    }
    auto engineBody = [&](const std::weak_ptr<DisplayNode>& ref, bool ground) -> b2Body* {
        if (ground) return w->ground();
        auto* b = dynamic_cast<PhysicsBody*>(ref.lock().get());
        PhysicsBody* h = b ? b->bodyNode() : nullptr;
        return h ? h->b2body() : nullptr;
    };
    b2Body* ba = engineBody(a_, groundA_);
    b2Body* bb = engineBody(b_, groundB_);
    // Two kinds of the same drawn body share one engine body, so joining them is refused here as
    // well.
    if (!ba || !bb || ba == bb) {
        Log::warn("physics: joint " + name() + " lacks two distinct built bodies, not created");
        return false;
    }
    // Anchors and axes are given in the parent's pixel frame. An absent anchor A falls back to the
    // node's own position, an absent anchor B to anchor A.
    const Matrix toWorld = w->parentToWorld(*this);
    auto anchor = [&](const std::optional<Point>& p) {
        return w->toMetres(toWorld.apply(p.value_or(Point{x(), y()}))).toB2();
    };
    auto axis = [&](Point def) {
        Vec2 a(toWorld.applyVector(props_.axis.value_or(def)).x,
               toWorld.applyVector(props_.axis.value_or(def)).y);
        // A zero-length or non-finite axis, for example under a parent scaled to zero, falls back
        // to the default direction without the parent's rotation.
        if (a.normalize() <= 0 || !a.isFinite()) a = Vec2(def.x, def.y);
        return a.toB2();
    };
    const b2Vec2 pa = anchor(props_.anchorA);
    const b2Vec2 pb = props_.anchorB ? anchor(props_.anchorB) : pa;
    // Checked after narrowing to float, since one NaN or infinity in an anchor would spread
    // through the solver to the bodies.
    if (!std::isfinite(pa.x) || !std::isfinite(pa.y) || !std::isfinite(pb.x) || !std::isfinite(pb.y)) {
        Log::warn("physics: joint " + name() + " has a non-finite anchor, not created");
        return false;
    }
    const bool collide = props_.collideConnected.value_or(false);
    b2JointUserData ud;
    ud.pointer = reinterpret_cast<uintptr_t>(this);
    b2World* bw = w->b2world();
    b2Joint* j = nullptr;

    switch (*kind_) {
    case JointKind::Revolute: {
        b2RevoluteJointDef d;
        d.Initialize(ba, bb, pa);
        d.enableLimit = props_.enableLimit.value_or(false);
        // Limits are stored in degrees: 90 becomes about 1.571 rad. Box2D expects lower <= upper,
        // so limits of 45 and -45 are swapped. Motor speed is passed unconverted, in rad/s.
        d.lowerAngle = f(degToRad(props_.lowerAngle.value_or(0)));
        d.upperAngle = f(degToRad(props_.upperAngle.value_or(0)));
        if (d.lowerAngle > d.upperAngle) std::swap(d.lowerAngle, d.upperAngle);
        d.enableMotor = props_.enableMotor.value_or(false);
        d.motorSpeed = f(props_.motorSpeed.value_or(0));
        d.maxMotorTorque = f(props_.maxMotorTorque.value_or(0));
        d.collideConnected = collide;
        d.userData = ud;
        j = bw->CreateJoint(&d);
        break;
    }
    case JointKind::Wheel: {
        b2WheelJointDef d;
        d.Initialize(ba, bb, pa, axis({0, 1}));
        d.enableMotor = props_.enableMotor.value_or(false);
        d.motorSpeed = f(props_.motorSpeed.value_or(0));
        d.maxMotorTorque = f(props_.maxMotorTorque.value_or(0));
        // Box2D takes stiffness and damping, not a frequency, and derives them from the masses of
        // both bodies, so the bodies need their mass by now.
        b2LinearStiffness(d.stiffness, d.damping, f(props_.frequencyHz.value_or(4)),
                          f(props_.dampingRatio.value_or(0.7)), ba, bb);
        d.collideConnected = collide;
        d.userData = ud;
        j = bw->CreateJoint(&d);
        break;
    }
    case JointKind::Weld: {
        b2WeldJointDef d;
        d.Initialize(ba, bb, pa);
        // With no frequency the stiffness stays 0, which Box2D treats as a rigid weld.
        if (props_.frequencyHz)
            b2AngularStiffness(d.stiffness, d.damping, f(*props_.frequencyHz),
                               f(props_.dampingRatio.value_or(0.7)), ba, bb);
        d.collideConnected = collide;
        d.userData = ud;
        j = bw->CreateJoint(&d);
        break;
    }
    case JointKind::Rope:
    case JointKind::Distance: {
        b2DistanceJointDef d;
        d.Initialize(ba, bb, pa, pb);
        const double s = w->scale;
        if (kind_ == JointKind::Rope) {
            // The length is maxLength, else length, else the distance between the anchors that
            // Initialize measured. With 30 pixels to the metre, a maxLength of 150 gives 5 m. A
            // minimum of 0 lets the bodies come closer freely, as on a slack rope.
            const double len = props_.maxLength ? *props_.maxLength / s
                               : props_.length  ? *props_.length / s
                                                : d.length;
            d.length = f(len);
            d.minLength = 0;
            d.maxLength = f(len);
        } else {
            if (props_.length) d.length = f(*props_.length / s);
            d.minLength = d.maxLength = d.length;
            if (props_.frequencyHz)
                b2LinearStiffness(d.stiffness, d.damping, f(*props_.frequencyHz),
                                  f(props_.dampingRatio.value_or(0.7)), ba, bb);
        }
        if (!std::isfinite(d.length) || d.length <= 0) {
            Log::warn("physics: joint " + name() + " has no length, not created");
            return false;
        }
        d.collideConnected = collide;
        d.userData = ud;
        j = bw->CreateJoint(&d);
        break;
    }
    case JointKind::Prismatic: {
        b2PrismaticJointDef d;
        d.Initialize(ba, bb, pa, axis({1, 0}));
        const double s = w->scale;
        d.enableLimit = props_.enableLimit.value_or(false);
        // Limits are in pixels and divided by the scale, while the motor speed is already in m/s.
        d.lowerTranslation = f(props_.lowerTranslation.value_or(0) / s);
        d.upperTranslation = f(props_.upperTranslation.value_or(0) / s);
        if (d.lowerTranslation > d.upperTranslation) std::swap(d.lowerTranslation, d.upperTranslation);
        d.enableMotor = props_.enableMotor.value_or(false);
        d.motorSpeed = f(props_.motorSpeed.value_or(0));
        d.maxMotorForce = f(props_.maxMotorForce.value_or(0));
        d.collideConnected = collide;
        d.userData = ud;
        j = bw->CreateJoint(&d);
        break;
    }
    case JointKind::Mouse: {
        // The pinned body is whichever side is not the ground.
        b2Body* body = groundB_ ? ba : bb;
        if (body == w->ground()) {
            Log::warn("physics: pin " + name() + " holds no body, not created");
            return false;
        }
        b2MouseJointDef d;
        d.bodyA = w->ground();
        d.bodyB = body;
        // A pin pulls its body towards this node's origin; the anchors in props_ play no part.
        d.target = w->toMetres(w->nodeToWorld(*this).apply({0, 0})).toB2();
        // The default force grows with the body, so heavy ones still follow: 2 kg gives 2000 N.
        d.maxForce = f(props_.maxForce.value_or(1000 * body->GetMass()));
        b2LinearStiffness(d.stiffness, d.damping, f(props_.frequencyHz.value_or(5)),
                          f(props_.dampingRatio.value_or(0.7)), d.bodyA, d.bodyB);
        d.userData = ud;
        j = bw->CreateJoint(&d);
        break;
    }
    }
    // world_ remembers the world holding the joint, so a later release does not depend on where
    // the node sits in the tree.
    joint_ = j;
    world_ = w;
    return true;
}

void PhysicsJoint::destroyJoint() {
    if (world_) world_->releaseJoint(*this);
}

void PhysicsJoint::remove() {
    // Leaving the parent may drop the last reference to this node, so one is held until the
    // function ends.
    auto keep = keepAlive();
    destroyJoint();
    removeFromParent();
}

void PhysicsJoint::onAddedToStage() {
    Clip::onAddedToStage();
    if (setUp_) return;
    if (PhysicsWorld* w = world(); w && w->isBuilt()) w->adopt(*this);
}

// setUp_ is cleared before destroy() so that the tear-down is not entered twice. The release below
// does not depend on it, because a direct createJoint() call can make a joint without set-up.
void PhysicsJoint::onRemovedFromStage() {
    if (setUp_) {
        setUp_ = false;
        destroy();
    }
    if (world_) world_->releaseJoint(*this);
    Clip::onRemovedFromStage();
}

// Without a joint the change is dropped, which is why setters store their value in props_ first. A
// queued change tests joint_ again, since the joint may be released before the step ends.
void PhysicsJoint::withJoint(std::function<void(b2Joint&)> fn) {
    if (!joint_ || !world_) return;
    if (world_->locked()) {
        world_->runAfterStep(
            [this, fn = std::move(fn)] {
                if (joint_) fn(*joint_);
            },
            Owner(*this));
        return;
    }
    fn(*joint_);
}

// Non-finite speeds are ignored. The value is rad/s for revolute and wheel joints and m/s for
// prismatic ones; other kinds record it without effect.
void PhysicsJoint::setMotorSpeed(double speed) {
    if (!std::isfinite(speed)) return;
    props_.motorSpeed = speed;
    withJoint([speed](b2Joint& j) {
        switch (j.GetType()) {
        case e_revoluteJoint:
            static_cast<b2RevoluteJoint&>(j).SetMotorSpeed(f(speed));
            break;
        case e_wheelJoint:
            static_cast<b2WheelJoint&>(j).SetMotorSpeed(f(speed));
            break;
        case e_prismaticJoint:
            static_cast<b2PrismaticJoint&>(j).SetMotorSpeed(f(speed));
            break;
        default:
            break;
        }
    });
}

void PhysicsJoint::setMaxMotorTorque(double torque) {
    if (!std::isfinite(torque)) return;
    props_.maxMotorTorque = torque;
    withJoint([torque](b2Joint& j) {
        if (j.GetType() == e_revoluteJoint) static_cast<b2RevoluteJoint&>(j).SetMaxMotorTorque(f(torque));
        if (j.GetType() == e_wheelJoint) static_cast<b2WheelJoint&>(j).SetMaxMotorTorque(f(torque));
    });
}

void PhysicsJoint::enableMotor(bool on) {
    props_.enableMotor = on;
    withJoint([on](b2Joint& j) {
        switch (j.GetType()) {
        case e_revoluteJoint:
            static_cast<b2RevoluteJoint&>(j).EnableMotor(on);
            break;
        case e_wheelJoint:
            static_cast<b2WheelJoint&>(j).EnableMotor(on);
            break;
        case e_prismaticJoint:
            static_cast<b2PrismaticJoint&>(j).EnableMotor(on);
            break;
        default:
            break;
        }
    });
}

// Takes metres, unlike props_.maxLength, which is in pixels. It acts on an existing rope or
// distance joint and records nothing for a later build.
void PhysicsJoint::setMaxLength(double metres) {
    if (!std::isfinite(metres) || metres <= 0) return;
    withJoint([metres](b2Joint& j) {
        if (j.GetType() == e_distanceJoint) static_cast<b2DistanceJoint&>(j).SetMaxLength(f(metres));
    });
}

// Once built, the engine's value is returned, so a speed set during a step shows up after that
// step. Kinds without a motor give 0, whatever props_ holds.
double PhysicsJoint::motorSpeed() const {
    if (!joint_) return props_.motorSpeed.value_or(0);
    switch (joint_->GetType()) {
    case e_revoluteJoint:
        return static_cast<b2RevoluteJoint*>(joint_)->GetMotorSpeed();
    case e_wheelJoint:
        return static_cast<b2WheelJoint*>(joint_)->GetMotorSpeed();
    case e_prismaticJoint:
        return static_cast<b2PrismaticJoint*>(joint_)->GetMotorSpeed();
    default:
        return 0;
    }
}

double PhysicsJoint::maxMotorTorque() const {
    if (!joint_) return props_.maxMotorTorque.value_or(0);
    if (joint_->GetType() == e_revoluteJoint)
        return static_cast<b2RevoluteJoint*>(joint_)->GetMaxMotorTorque();
    if (joint_->GetType() == e_wheelJoint) return static_cast<b2WheelJoint*>(joint_)->GetMaxMotorTorque();
    return 0;
}

// Box2D keeps impulses, so the caller passes the inverse time step to get a force: 60 for steps of
// 1/60 s.
Vec2 PhysicsJoint::reactionForce(double invDt) const {
    return joint_ ? Vec2(joint_->GetReactionForce(f(invDt))) : Vec2();
}

// World metres from the engine, or a zero vector when not built, whatever anchor props_ holds. For
// a pin this is the target point.
Vec2 PhysicsJoint::anchorA() const {
    return joint_ ? Vec2(joint_->GetAnchorA()) : Vec2();
}
Vec2 PhysicsJoint::anchorB() const {
    return joint_ ? Vec2(joint_->GetAnchorB()) : Vec2();
}

} // namespace rt
