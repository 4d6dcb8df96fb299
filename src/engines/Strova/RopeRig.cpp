/*
 * Turns a rope's constant rows into a live StrovaWorld and keeps its anchors on the level's
 * children. The constructor resolves the children the rows name and checks the rows, build()
 * creates particles before the links that join them, and frame() advances, draws and re-anchors.
 * Row numbers double as indices into the world's parts, so the two must stay in step for as long
 * as frame() is used.
 */
#include "engines/Strova/RopeRig.h"

#include "engines/Strova/Constraint.h"
#include "engines/Strova/Particle.h"
#include "engines/Strova/StrovaWorld.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {
template <class Row> std::vector<std::string> named(std::span<const Row> rows, const char* Row::*name) {
    std::vector<std::string> out;
    for (const Row& r : rows)
        if (r.*name) out.emplace_back(r.*name);
    return out;
}

// Numbers only the rows that have a name, matching the packed list from named(): rows naming "a",
// nothing, "b" give 0, -1, 1.
template <class Row> std::vector<int> entries(std::span<const Row> rows, const char* Row::*name) {
    std::vector<int> out;
    int next = 0;
    for (const Row& r : rows)
        out.push_back(r.*name ? next++ : -1);
    return out;
}
} // namespace

// Members initialise in declaration order and the lists are built from def_, so def_ must stay
// declared first. The def holds spans, not copies, so the tables must outlive the rig.
RopeRig::RopeRig(rt::ChildSet* set, RopeDef def)
    : def_(def), places_(set, named(def_.particles, &RopeParticle::child)),
      skins_(set, named(def_.links, &RopeLink::skin)),
      placeOf_(entries(def_.particles, &RopeParticle::child)), skinOf_(entries(def_.links, &RopeLink::skin)) {
    // The rows are a level's constants: a wrong one stops the level being made, not a frame of it.
    for (const RopeLink& l : def_.links)
        if (l.a < 0 || l.b < 0 || std::max(l.a, l.b) >= static_cast<int>(def_.particles.size()))
            throw std::invalid_argument("a rope link joins a particle the rope does not have");
    for (const RopeParticle& p : def_.particles)
        if (p.follows && !p.child) throw std::invalid_argument("a rope particle follows no child");
}

void RopeRig::build(std::shared_ptr<StrovaWorld>& world, rt::DisplayNode& parent,
                    const rt::DisplayNode* below) {
    if (world) world->clearEverything();
    world = std::make_shared<StrovaWorld>();
    world->clipBounds = def_.clipBounds;
    world->consIterations = def_.consIterations;
    world->iterations = def_.iterations;
    world->grav = def_.grav;
    // With `below` at index 3 the world goes in at 2, and the child that was at 2 ends up between
    // them.
    parent.addChildAt(world, std::max(0, parent.getChildIndex(below) - 1));
    for (size_t i = 0; i < def_.particles.size(); ++i) {
        const RopeParticle& d = def_.particles[i];
        const rt::Point at =
            d.child ? rt::Point{places_[placeOf_[i]]->x(), places_[placeOf_[i]]->y()} : d.point;
        world->addParticle(at.x, at.y, d.fixed, d.radius);
    }
    for (size_t i = 0; i < def_.links.size(); ++i) {
        const RopeLink& l = def_.links[i];
        auto link = world->addConstraint(world->parts[l.a], world->parts[l.b]);
        // dressed_ is set by the first build, so a later one leaves its links without skins.
        if (skinOf_[i] >= 0 && !dressed_) link->setSprite(skin(i).self(), true, def_.stretchSkins);
    }
    dressed_ = true;
}

void RopeRig::frame(StrovaWorld& world) const {
    world.Step();
    world.Draw();
    // Only X and Y are written, not oldx and oldy. Removing a particle from the world would shift
    // the later rows onto the wrong entries.
    for (size_t i = 0; i < def_.particles.size(); ++i)
        if (def_.particles[i].follows) {
            const rt::DisplayNode& at = *places_[placeOf_[i]];
            Particle& p = *world.parts.at(i);
            p.X = at.x();
            p.Y = at.y();
        }
}

// The row must name a skin, since a skinless row maps to -1; a row past the end makes at() throw.
rt::DisplayNode& RopeRig::skin(size_t link) const {
    return *skins_[skinOf_.at(link)];
}
