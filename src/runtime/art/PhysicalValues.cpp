/*
 * Turns the physics settings of a catalogue object into structs whose fields stay empty for keys
 * the JSON does not give. parseBody and parseJoint first refuse keys they do not know, then read
 * the fields through shared value helpers, handing down the path that names the place in a
 * message; a bad value ends the read with an exception. Whether limits suit the kind of joint is
 * kept apart in jointLimitsProblem, because that needs the final values and not one object's share
 * of them.
 */
#include "runtime/art/PhysicalValues.h"

#include "runtime/art/ArtValues.h"

namespace rt::artload {

// An empty optional in the result means the key was absent, which differs from false or 0, so a
// caller can still tell what was left open.
BodyProps parseBody(const json& j, const std::string& where) {
    obj(j, where);
    onlyKeys(j, where,
             {"type", "density", "friction", "restitution", "sensor", "categoryBits", "maskBits",
              "groupIndex", "allowSleep", "awake", "active", "fixedRotation", "bullet", "linearDamping",
              "angularDamping", "reportBeginContact", "reportEndContact", "reportPostSolve", "draggable"});
    BodyProps b;
    auto d = [&](const char* k, std::optional<double>& f) {
        if (j.contains(k)) f = num(j[k], sub(where, k));
    };
    auto f = [&](const char* k, std::optional<bool>& v) {
        if (j.contains(k)) v = boolean(j[k], sub(where, k));
    };
    // The comparison is exact, so "Dynamic" fails. Leaving the key out passes and keeps the type
    // empty.
    if (j.contains("type")) {
        b.type = str(j["type"], sub(where, "type"));
        if (*b.type != "static" && *b.type != "kinematic" && *b.type != "dynamic")
            fail(sub(where, "type"),
                 "body type must be static, kinematic or dynamic, not " + inQuotes(*b.type));
    }
    d("density", b.density);
    d("friction", b.friction);
    d("restitution", b.restitution);
    d("linearDamping", b.linearDamping);
    d("angularDamping", b.angularDamping);
    // Zero passes. The first half of the test keeps an absent density from being dereferenced.
    if (b.density && *b.density < 0) fail(sub(where, "density"), "must not be negative");
    f("sensor", b.sensor);
    f("allowSleep", b.allowSleep);
    f("awake", b.awake);
    f("active", b.active);
    f("fixedRotation", b.fixedRotation);
    f("bullet", b.bullet);
    f("reportBeginContact", b.reportBeginContact);
    f("reportEndContact", b.reportEndContact);
    f("reportPostSolve", b.reportPostSolve);
    f("draggable", b.draggable);
    if (j.contains("categoryBits")) b.categoryBits = bits(j["categoryBits"], sub(where, "categoryBits"));
    if (j.contains("maskBits")) b.maskBits = bits(j["maskBits"], sub(where, "maskBits"));
    if (j.contains("groupIndex")) b.groupIndex = integer(j["groupIndex"], sub(where, "groupIndex"));
    return b;
}

// Follows the same absent-means-empty rule as parseBody. Fields are not weighed against each other
// here: a prismatic joint with lowerAngle is read without complaint.
JointProps parseJoint(const json& j, const std::string& where) {
    obj(j, where);
    onlyKeys(j, where,
             {"type",
              "bodyA",
              "bodyB",
              "anchorA",
              "anchorB",
              "axis",
              "enableLimit",
              "enableMotor",
              "collideConnected",
              "lowerAngle",
              "upperAngle",
              "lowerTranslation",
              "upperTranslation",
              "motorSpeed",
              "maxMotorTorque",
              "maxMotorForce",
              "length",
              "maxLength",
              "frequencyHz",
              "dampingRatio",
              "maxForce"});
    JointProps p;
    auto d = [&](const char* k, std::optional<double>& f) {
        if (j.contains(k)) f = num(j[k], sub(where, k));
    };
    auto f = [&](const char* k, std::optional<bool>& v) {
        if (j.contains(k)) v = boolean(j[k], sub(where, k));
    };
    auto pt = [&](const char* k, std::optional<Point>& v) {
        if (j.contains(k)) v = point(j[k], sub(where, k));
    };
    // jointKindNamed gives an empty result for an unknown name. That must become an error here,
    // since an empty type would otherwise read as "no type given".
    if (j.contains("type")) {
        const std::string& type = str(j["type"], sub(where, "type"));
        p.type = jointKindNamed(type);
        if (!p.type) fail(sub(where, "type"), "unknown joint type " + inQuotes(type));
    }
    if (j.contains("bodyA")) p.bodyA = str(j["bodyA"], sub(where, "bodyA"));
    if (j.contains("bodyB")) p.bodyB = str(j["bodyB"], sub(where, "bodyB"));
    pt("anchorA", p.anchorA);
    pt("anchorB", p.anchorB);
    pt("axis", p.axis);
    // An axis of [0, 0] has no direction to slide along; an absent axis is fine.
    if (p.axis && p.axis->length() == 0) fail(sub(where, "axis"), "must not be zero");
    f("enableLimit", p.enableLimit);
    f("enableMotor", p.enableMotor);
    f("collideConnected", p.collideConnected);
    d("lowerAngle", p.lowerAngle);
    d("upperAngle", p.upperAngle);
    d("lowerTranslation", p.lowerTranslation);
    d("upperTranslation", p.upperTranslation);
    d("motorSpeed", p.motorSpeed);
    d("maxMotorTorque", p.maxMotorTorque);
    d("maxMotorForce", p.maxMotorForce);
    d("length", p.length);
    d("maxLength", p.maxLength);
    d("frequencyHz", p.frequencyHz);
    d("dampingRatio", p.dampingRatio);
    d("maxForce", p.maxForce);
    return p;
}

// Returns the message instead of throwing, so the caller decides how to report it. Without a type
// there is nothing to judge by, and the answer is empty.
std::string jointLimitsProblem(const JointProps& j) {
    if (!j.type) return {};
    // These test whether a limit was given, not its value: a lowerAngle of 0 still counts as an
    // angle limit.
    const bool angles = j.lowerAngle || j.upperAngle, translations = j.lowerTranslation || j.upperTranslation;
    if (*j.type == JointKind::Prismatic && angles)
        return "a prismatic joint slides: its limits are lowerTranslation and upperTranslation (pixels), not "
               "angles";
    if (*j.type != JointKind::Prismatic && translations)
        return "only a prismatic joint takes lowerTranslation and upperTranslation";
    return {};
}

} // namespace rt::artload
