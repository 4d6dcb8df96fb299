#pragma once
// Contact hooks of the collision grid. Put a subclass in Grid::listener to hear contacts and to decide
// whether a ray stops at what it hit.
#include <memory>

class Particle;
class Constraint;
class Ray;

class Listener {
  public:
    virtual ~Listener() = default;
    virtual void contactPartPart(Particle&, Particle&) {}
    virtual void contactPartCons(Particle&, Constraint&) {}
    virtual void contactConsCons(Constraint&, Constraint&) {}
    virtual bool contactRayPart(Ray&, Particle&) { return true; }
    virtual bool contactRayCons(Ray&, Constraint&) { return true; }
};
