/*
 * Each test needs a bit on both objects, so one side can refuse a pair. A particle meets particles
 * through bit 1, links through 2 and rays through 4: collide 5 meets particles and rays but passes
 * links.
 */
#include "engines/Strova/Filter.h"

#include "engines/Strova/Constraint.h"
#include "engines/Strova/Particle.h"
#include "engines/Strova/Ray.h"

bool Filter::checkPartPart(const Particle& a, const Particle& b) const {
    return (a.collide & 1) && (b.collide & 1);
}

bool Filter::checkPartCons(const Particle& p, const Constraint& c) const {
    return (c.collide & 1) && (p.collide & 2);
}

bool Filter::checkConsCons(const Constraint& a, const Constraint& b) const {
    return (a.collide & 2) && (b.collide & 2);
}

bool Filter::checkRayPart(const Ray& r, const Particle& p) const {
    return (r.collide & 1) && (p.collide & 4);
}

bool Filter::checkRayCons(const Ray& r, const Constraint& c) const {
    return (r.collide & 2) && (c.collide & 4);
}
