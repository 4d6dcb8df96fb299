#pragma once
// Intersection tests and position corrections of the collision stages. Every division by a length is
// guarded: a zero-length link, segment or beam yields no crossing and no correction, never NaN.
#include "engines/Strova/Vector2.h"

class Particle;
class Constraint;
class Ray;

class CollisionResolver {
  public:
    struct Crossing {
        bool hit = false;
        Vector2 point;
        double r = 0, s = 0; // positions along the first and the second segment, 0..1
    };
    struct RayHit {
        bool hit = false;
        Vector2 point;
        Vector2 normal; // unit, from the circle's centre to the hit point
    };
    // The point of a link nearest to a point, with the ends' shares of a push there.
    struct Closest {
        Vector2 point;
        double t = 0;   // distance of the point from p1 toward p2
        double len = 0; // the link's length
        double share1 = 0.5, share2 = 0.5;
    };

    static bool particlesIntersect(const Particle& a, const Particle& b);
    static bool particleConstraintIntersect(const Particle& p, const Constraint& c);
    static bool constraintConstraintIntersect(const Constraint& a, const Constraint& b);
    static void resolveParticle(Particle& a, Particle& b);
    static void resolveCircleConstraint(Particle& p, Constraint& c);
    static void resolveConstraintConstraint(Constraint& a, Constraint& b);
    static Crossing checkLines(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d);
    static Crossing checkLinesP(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                double y4);
    static RayHit rayOnParticle(const Particle& p, const Ray& ray);
    static Crossing rayOnConstraint(const Constraint& c, const Ray& ray);
    static Closest closestPoint(const Constraint& c, double px, double py);
    static double distance(double x1, double y1, double x2, double y2);
    static double sign(double x) { return x > 0 ? 1 : -1; }

  private:
    static bool sharesEnd(const Particle& p, const Constraint& c);
    static bool sharesParticle(const Constraint& a, const Constraint& b);
    static bool movedFar(const Particle& p);
    static bool bothEndsFixed(const Constraint& c);
    // Moves a free end of a link by (dx, dy).
    static void push(Particle& end, double dx, double dy);
};
