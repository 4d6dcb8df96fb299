#include "kit/cars/TopDownDrive.h"

#include "runtime/display/DisplayNode.h"
#include "runtime/physics/PhysicsBody.h"

#include <cmath>
#include <numbers>

TopDownDrive::OnPhysicsBody::OnPhysicsBody(rt::PhysicsBody& body) : body_(body.weak_from_this()) {}

rt::PhysicsBody* TopDownDrive::OnPhysicsBody::body() const {
    return dynamic_cast<rt::PhysicsBody*>(body_.lock().get());
}

rt::Vec2 TopDownDrive::OnPhysicsBody::position() const {
    auto* b = body();
    return b ? b->position() : rt::Vec2{};
}

double TopDownDrive::OnPhysicsBody::angle() const {
    auto* b = body();
    return b ? b->angle() : 0;
}

void TopDownDrive::OnPhysicsBody::setTransform(rt::Vec2 position, double angle) {
    if (auto* b = body()) b->setTransform(position, angle);
}

void TopDownDrive::OnPhysicsBody::applyImpulseAtCenter(rt::Vec2 impulse) {
    // A standing car pushes with nothing: no push to hand the engine.
    if (impulse.x == 0 && impulse.y == 0) return;
    if (auto* b = body()) b->applyLinearImpulseAtCenter(impulse);
}

TopDownDrive::TopDownDrive(const TopDownConstants& constants)
    : Zanos(constants.Zanos), modiferRot(constants.modiferRot), k_(constants) {}

void TopDownDrive::setWheels(rt::DisplayNode* left, rt::DisplayNode* right) {
    left_ = left ? left->weak_from_this() : std::weak_ptr<rt::DisplayNode>();
    right_ = right ? right->weak_from_this() : std::weak_ptr<rt::DisplayNode>();
    if (right) angle_ = right->rotation();
}

double TopDownDrive::steeringAngle() const {
    auto r = right_.lock();
    return r ? r->rotation() : angle_;
}

void TopDownDrive::setSteeringAngle(double degrees) {
    angle_ = degrees;
    for (auto* w : {&left_, &right_})
        if (auto n = w->lock()) n->setRotation(degrees);
}

TopDownDrive::Steer TopDownDrive::steer(bool left, bool right) {
    const double a = steeringAngle();
    if (left) {
        setSteeringAngle(std::max(a - k_.rotStep, -k_.rotLimit));
        return Steer::Left;
    }
    if (right) {
        setSteeringAngle(std::min(a + k_.rotStep, k_.rotLimit));
        return Steer::Right;
    }
    setSteeringAngle(a * kSteerReturn);
    return Steer::Centre;
}

TopDownDrive::Pedal TopDownDrive::throttle(bool gas, bool brake, bool handbrake) {
    if (gas && !handbrake) {
        UP_CONTROL = true;
        if (speed < k_.speedLimit) speed += k_.speedStep;
        return Pedal::Gas;
    }
    if (brake) {
        UP_CONTROL = false;
        if (speed > 0) {
            speed -= kBrakeFactor * k_.speedStep;
            modiferRot = kBrakeTurn;
        } else if (speed > -0.5 * k_.speedLimit) {
            speed -= k_.speedStep;
        }
        return Pedal::Brake;
    }
    UP_CONTROL = false;
    speed *= kCoast;
    return Pedal::Coast;
}

void TopDownDrive::handbrake(bool held) {
    if (!held) return;
    modiferRot = kHandbrakeTurn;
    speed *= k_.handbrakeSpeedFactor;
    Zanos = k_.handbrakeZanos;
}

void TopDownDrive::turnAndPush(Body& body) {
    // A row without a speed limit has no turn to scale: it drives straight rather than turning by NaN.
    const double share = k_.speedLimit > 0 ? speed / k_.speedLimit : 0;
    Rotation = steeringAngle() * share / kTurnDivisor * modiferRot;
    Rotation = Rotation * Zanos + oldRotation * (1 - Zanos);
    oldRotation = Rotation;

    body.setTransform(body.position(), OptAngle + Rotation * std::numbers::pi / 180);
    OptAngle = body.angle();
    OptPos = body.position();

    const double blend = Zanos * k_.ZanosModifer;
    Xspeed = speed * std::cos(OptAngle) * blend + oldXspeed * (1 - blend);
    Yspeed = speed * std::sin(OptAngle) * blend + oldYspeed * (1 - blend);
    body.applyImpulseAtCenter({Xspeed, Yspeed});
    oldXspeed = Xspeed;
    oldYspeed = Yspeed;

    modiferRot = k_.baseModiferRot;
}

TopDownDrive::Frame TopDownDrive::step(const Inputs& in, Body& body) {
    Frame f;
    f.steer = steer(in.left, in.right);
    f.pedal = throttle(in.gas, in.brake, in.handbrake);
    handbrake(in.handbrake);
    turnAndPush(body);
    return f;
}
