/*
 * Stateless yes-or-no rules, asked before the geometry of a pair is tested. Each is virtual, so a
 * subclass in Grid::filter can replace one and keep the rest.
 */
#pragma once
// Which pairs may collide, by collide bits.
class Particle;
class Constraint;
class Ray;

class Filter {
  public:
    virtual ~Filter() = default;
    virtual bool checkPartPart(const Particle& a, const Particle& b) const;
    virtual bool checkPartCons(const Particle& p, const Constraint& c) const;
    virtual bool checkConsCons(const Constraint& a, const Constraint& b) const;
    virtual bool checkRayPart(const Ray& r, const Particle& p) const;
    virtual bool checkRayCons(const Ray& r, const Constraint& c) const;
};
