/*
 * Keeps the catalogue's joint names and lays one set of optional physical values over another. One
 * table serves both directions of the name lookup, so the two functions cannot disagree. The
 * merges go field by field: what the receiver already sets stays, and what it leaves unset is
 * copied from the base.
 */
#include "runtime/art/ArtTypes.h"

#include <array>
#include <utility>

namespace rt {

namespace {
// The count must match the rows. With a larger count the spare rows would be zero-filled, pairing
// Revolute with an empty name, and jointKindNamed("") would then succeed.
constexpr std::array<std::pair<JointKind, std::string_view>, 7> kJointKinds = {{
    {JointKind::Revolute, "revolute"},
    {JointKind::Wheel, "wheel"},
    {JointKind::Weld, "weld"},
    {JointKind::Rope, "rope"},
    {JointKind::Distance, "distance"},
    {JointKind::Prismatic, "prismatic"},
    {JointKind::Mouse, "mouse"},
}};
} // namespace

std::string_view jointKindName(JointKind kind) {
    for (const auto& [k, name] : kJointKinds)
        if (k == kind) return name;
    // A kind with no row yields an empty view instead of an error.
    return {};
}

std::optional<JointKind> jointKindNamed(std::string_view name) {
    for (const auto& [k, n] : kJointKinds)
        if (n == name) return k;
    return std::nullopt;
}

namespace {
// Being set decides, not the value: an explicit 0 or false in `mine` survives a base of 0.3 or
// true.
template <class T> void fillUnset(std::optional<T>& mine, const std::optional<T>& base) {
    if (!mine && base) mine = base;
}
} // namespace

// A field added to BodyProps must be listed here too, or it is never inherited.
void BodyProps::mergeFrom(const BodyProps& b) {
    fillUnset(type, b.type);
    fillUnset(density, b.density);
    fillUnset(friction, b.friction);
    fillUnset(restitution, b.restitution);
    fillUnset(sensor, b.sensor);
    fillUnset(categoryBits, b.categoryBits);
    fillUnset(maskBits, b.maskBits);
    fillUnset(groupIndex, b.groupIndex);
    fillUnset(allowSleep, b.allowSleep);
    fillUnset(awake, b.awake);
    fillUnset(active, b.active);
    fillUnset(fixedRotation, b.fixedRotation);
    fillUnset(bullet, b.bullet);
    fillUnset(linearDamping, b.linearDamping);
    fillUnset(angularDamping, b.angularDamping);
    fillUnset(reportBeginContact, b.reportBeginContact);
    fillUnset(reportEndContact, b.reportEndContact);
    fillUnset(reportPostSolve, b.reportPostSolve);
    fillUnset(draggable, b.draggable);
}

// An empty body name counts as set, so a placement can keep the ground where its symbol names a
// body.
void JointProps::mergeFrom(const JointProps& b) {
    fillUnset(type, b.type);
    fillUnset(bodyA, b.bodyA);
    fillUnset(bodyB, b.bodyB);
    fillUnset(anchorA, b.anchorA);
    fillUnset(anchorB, b.anchorB);
    fillUnset(axis, b.axis);
    fillUnset(enableLimit, b.enableLimit);
    fillUnset(enableMotor, b.enableMotor);
    fillUnset(collideConnected, b.collideConnected);
    fillUnset(lowerAngle, b.lowerAngle);
    fillUnset(upperAngle, b.upperAngle);
    fillUnset(lowerTranslation, b.lowerTranslation);
    fillUnset(upperTranslation, b.upperTranslation);
    fillUnset(motorSpeed, b.motorSpeed);
    fillUnset(maxMotorTorque, b.maxMotorTorque);
    fillUnset(maxMotorForce, b.maxMotorForce);
    fillUnset(length, b.length);
    fillUnset(maxLength, b.maxLength);
    fillUnset(frequencyHz, b.frequencyHz);
    fillUnset(dampingRatio, b.dampingRatio);
    fillUnset(maxForce, b.maxForce);
}

} // namespace rt
