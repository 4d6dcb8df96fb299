#pragma once
// One object the collision grid holds: a particle or a link. The grid keeps them alive until its cells
// are refilled, so a ray test between steps never reads a freed object.
#include <memory>

class Particle;
class Constraint;

struct GridItem {
    std::shared_ptr<Particle> part;
    std::shared_ptr<Constraint> con;

    bool isParticle() const { return part != nullptr; }
    bool isConstraint() const { return con != nullptr; }
    bool empty() const { return !part && !con; }
    int index() const;
    // Still part of a world: a removed particle or link takes part in nothing.
    bool live() const;
    bool operator==(const GridItem& o) const { return part == o.part && con == o.con; }
};
