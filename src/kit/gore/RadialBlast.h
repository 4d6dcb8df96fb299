#pragma once
// The push that throws bodies apart from a point. The strength does not fall off with distance: the
// distance term is fixed at one metre, so every pushed body gets the same size of impulse.
#include "runtime/geom/Geom.h"
#include "runtime/physics/Vec2.h"

#include <optional>
#include <vector>

namespace rt {
class PhysicsBody;
}

class RadialBlast {
  public:
    static constexpr double kPixelsPerMetre = 30;

    struct Params {
        rt::Point point; // world pixels
        double radius = 50;
        double force = 1;
        double strengthMul = 1;
        double mulX = 1, mulY = 1;
        // A strength given outright, in place of the one the radius and force make.
        std::optional<double> impulse;
    };
    struct Push {
        rt::Vec2 impulse;
        double torque = 0;
    };

    // Unit direction from a pixel point to a centre in metres; zero when they coincide (or for anything
    // not finite), so such a body gets neither impulse nor torque.
    static rt::Vec2 direction(rt::Point point, rt::Vec2 centre);
    // The given impulse, else force × (radius − 30) / radius × strengthMul; zero for a radius that is not
    // positive and finite, or anything not finite.
    static double strength(const Params& p);
    // d.x × |d.y|: the spin share of a unit direction, clockwise on screen for pieces right of the point.
    static double spinShare(rt::Vec2 d);
    // The push of one body along `d`, with a torque only where a factor is given.
    static Push along(rt::Vec2 d, const Params& p, std::optional<double> torqueFactor);

    // Impulses at each body's centre, in order, then the torques in order. With a reference body every
    // body is pushed along the reference's direction; without one, along its own. Missing bodies are
    // skipped. `torqueFactors` is empty (no torque) or one per body.
    static void apply(const Params& p, const std::vector<rt::PhysicsBody*>& bodies,
                      const rt::PhysicsBody* reference, const std::vector<double>& torqueFactors = {});
};
