/*
 * Turns a blast point into impulses and torques. apply() takes a direction, shared or per body,
 * along() scales it by strength(), and the results are applied only once all are known. Values
 * that are not finite become zero on the way, so they do not reach the bodies.
 */
#include "kit/gore/RadialBlast.h"

#include "runtime/core/Log.h"
#include "runtime/physics/PhysicsBody.h"

#include <cmath>

rt::Vec2 RadialBlast::direction(rt::Point point, rt::Vec2 centre) {
    // The point is in pixels and the centre in metres: (300, 150) becomes (10, 5), and a centre at
    // (13, 9) then gives (3, 4) / 5 = (0.6, 0.8).
    rt::Vec2 d = centre - rt::Vec2(point.x / kPixelsPerMetre, point.y / kPixelsPerMetre);
    if (!d.isFinite()) return {};
    const double len = d.length();
    if (!(len > 0) || !std::isfinite(len)) return {};
    return d / len;
}

double RadialBlast::strength(const Params& p) {
    if (p.impulse) return std::isfinite(*p.impulse) ? *p.impulse : 0;
    if (!(p.radius > 0) || !std::isfinite(p.radius)) return 0;
    // Radius 50 and force 15 give 15 × 20 / 50 = 6. A radius of 30 gives zero, and a smaller one
    // turns negative and pulls towards the point.
    const double f = p.force * (p.radius - kPixelsPerMetre) / p.radius * p.strengthMul;
    return std::isfinite(f) ? f : 0;
}

double RadialBlast::spinShare(rt::Vec2 d) {
    // sin(a + π) × cos(a + π) with a = atan2(−d.y, d.x), negated unless sin(a + π) < 0, is d.x × |d.y|.
    return d.x * std::fabs(d.y);
}

RadialBlast::Push RadialBlast::along(rt::Vec2 d, const Params& p, std::optional<double> torqueFactor) {
    const double f = strength(p);
    Push out;
    out.impulse = {d.x * f * p.mulX, d.y * f * p.mulY};
    if (!out.impulse.isFinite()) out.impulse = {};
    if (torqueFactor && std::isfinite(*torqueFactor)) {
        // mulX and mulY scale the impulse only; the torque uses the unscaled direction.
        out.torque = spinShare(d) * f * *torqueFactor;
        if (!std::isfinite(out.torque)) out.torque = 0;
    }
    return out;
}

void RadialBlast::apply(const Params& p, const std::vector<rt::PhysicsBody*>& bodies,
                        const rt::PhysicsBody* reference, const std::vector<double>& torqueFactors) {
    if (!torqueFactors.empty() && torqueFactors.size() != bodies.size())
        rt::Log::warn("RadialBlast: torque factors do not match the bodies; torques left out");
    const bool torques = torqueFactors.size() == bodies.size() && !torqueFactors.empty();
    const rt::Vec2 shared = reference ? direction(p.point, reference->worldCenter()) : rt::Vec2{};
    // Every push is worked out before the first is applied, so all directions come from the same
    // state.
    std::vector<Push> pushes(bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (!bodies[i]) continue;
        const rt::Vec2 d = reference ? shared : direction(p.point, bodies[i]->worldCenter());
        pushes[i] = along(d, p, torques ? std::optional<double>(torqueFactors[i]) : std::nullopt);
    }
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]) bodies[i]->applyLinearImpulseAtCenter(pushes[i].impulse);
    if (!torques) return;
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]) bodies[i]->applyTorque(pushes[i].torque);
}
