/*
 * Runs a car from above in four stages: steering, throttle, handbrake, then turn and push. The
 * stages communicate through members: speed, the steering angle, modiferRot and Zanos are set by
 * the early ones and consumed by turnAndPush(), which also blends each turn and impulse with the
 * previous frame's to make the car slide. A host calling the stages itself has to keep that order.
 */
#include "kit/cars/TopDownDrive.h"

#include "runtime/display/DisplayNode.h"
#include "runtime/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TopDownDrive::OnPhysicsBody::OnPhysicsBody(rt::PhysicsBody& body) : body_(body.weak_from_this()) {}

// The lock is dropped on return, so the pointer is good only while something else owns the body;
// callers fetch it anew for each use.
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
    // Only the right sprite is read, so a left one at another rotation is brought into line by the
    // next steer().
    if (right) angle_ = right->rotation();
}

double TopDownDrive::steeringAngle() const {
    auto r = right_.lock();
    return r ? r->rotation() : angle_;
}

void TopDownDrive::setSteeringAngle(double degrees) {
    // The copy is kept beside the sprites so that steering goes on from the last angle once the
    // right one is gone.
    angle_ = degrees;
    for (auto* w : {&left_, &right_})
        if (auto n = w->lock()) n->setRotation(degrees);
}

TopDownDrive::Steer TopDownDrive::steerOf(bool left, bool right) {
    return left ? Steer::Left : right ? Steer::Right : Steer::Centre;
}

TopDownDrive::Pedal TopDownDrive::pedalOf(bool gas, bool brake, bool handbrake) {
    // Gas beats brake, but the handbrake cancels gas: gas with handbrake coasts, and brakes if the
    // brake is held too.
    return gas && !handbrake ? Pedal::Gas : brake ? Pedal::Brake : Pedal::Coast;
}

TopDownDrive::Steer TopDownDrive::steer(bool left, bool right) {
    const double a = steeringAngle();
    const Steer s = steerOf(left, right);
    switch (s) {
    case Steer::Left:
        // The clamp follows the step: with a step of 1.5 and a lock of 22, -21 becomes -22.5 and
        // is held at -22.
        setSteeringAngle(std::max(a - k_.rotStep, -k_.rotLimit));
        break;
    case Steer::Right:
        setSteeringAngle(std::min(a + k_.rotStep, k_.rotLimit));
        break;
    case Steer::Centre:
        setSteeringAngle(a * kSteerReturn);
        break;
    }
    return s;
}

TopDownDrive::Pedal TopDownDrive::throttle(bool gas, bool brake, bool handbrake) {
    const Pedal p = pedalOf(gas, brake, handbrake);
    UP_CONTROL = p == Pedal::Gas;
    switch (p) {
    case Pedal::Gas:
        // The limit is tested before the step, so speed can end up to one step above it.
        if (speed < k_.speedLimit) speed += k_.speedStep;
        break;
    case Pedal::Brake:
        if (speed > 0) {
            speed -= kBrakeFactor * k_.speedStep;
            // Sharper turning applies only while braking from forward motion; reversing keeps the
            // base multiplier.
            modiferRot = kBrakeTurn;
        } else if (speed > -0.5 * k_.speedLimit) {
            speed -= k_.speedStep;
        }
        break;
    case Pedal::Coast:
        speed *= kCoast;
        break;
    }
    return p;
}

void TopDownDrive::handbrake(bool held) {
    if (!held) return;
    // Coming after throttle(), this replaces the multiplier that braking may just have set.
    modiferRot = kHandbrakeTurn;
    speed *= k_.handbrakeSpeedFactor;
    Zanos = k_.handbrakeZanos;
}

void TopDownDrive::turnAndPush(Body& body) {
    // A row without a speed limit has no turn to scale: it drives straight rather than turning by NaN.
    const double share = k_.speedLimit > 0 ? speed / k_.speedLimit : 0;
    // Speed carries its sign, so reversing turns the car the opposite way for the same steering.
    // At full speed, 22 degrees of lock and a multiplier of 1 give 22 / 3.5, about 6.3 degrees,
    // before the blend.
    Rotation = steeringAngle() * share / kTurnDivisor * modiferRot;
    Rotation = Rotation * Zanos + oldRotation * (1 - Zanos);
    oldRotation = Rotation;

    // The new heading builds on OptAngle, not on the body's present angle, so rotation the body
    // picked up from physics since the last frame is overwritten.
    body.setTransform(body.position(), OptAngle + Rotation * std::numbers::pi / 180);
    OptAngle = body.angle();
    OptPos = body.position();

    // With Zanos 0.6 and ZanosModifer 0.5 the new push weighs 0.3 and last frame's 0.7.
    const double blend = Zanos * k_.ZanosModifer;
    Xspeed = speed * std::cos(OptAngle) * blend + oldXspeed * (1 - blend);
    Yspeed = speed * std::sin(OptAngle) * blend + oldYspeed * (1 - blend);
    body.applyImpulseAtCenter({Xspeed, Yspeed});
    oldXspeed = Xspeed;
    oldYspeed = Yspeed;

    // Reset last, after the turn has used it, so a brake or handbrake multiplier lasts one frame.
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
