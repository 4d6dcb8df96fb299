/*
 * Turns a FigureDef row into a working figure: the same path rules first declare the children the
 * art must hold and later fetch them. bind() must come before the methods that move or kill the
 * figure, since they use its pointers unchecked. From there the drawing plays until it is hidden,
 * either for the run-away animation or for the ragdoll, which prepareRagdoll() puts into its
 * waiting form and releaseRagdoll() sets going. The ragdoll helpers work on plain lists of bodies,
 * so they serve parts outside a figure too.
 */
#include "levels/mission/Figure.h"

#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/physics/PhysicsWorld.h"

namespace {

std::string under(const FigureDef& d, const std::string& path) {
    return std::string(d.clip) + "." + path;
}

std::string holePath(const FigureDef& d) {
    return std::string(d.head) + "." + d.hole;
}

} // namespace

namespace limbs {
// The head is left out of these lists because partPaths() adds it from the row's own field.
const std::vector<const char*> standard = {"armT1",  "armT2",  "armB1", "armB2", "footT1", "footT2",
                                           "footB1", "footB2", "foot1", "foot2", "bodyT",  "bodyB"};
const std::vector<const char*> trunk11 = {"body",   "armT1", "armB1",  "armT2",  "armB2", "footT1",
                                          "footB1", "foot1", "footT2", "footB2", "foot2"};
const std::vector<const char*> upper6 = {"body", "armT1", "armB1", "armT2", "armB2"};
const std::vector<const char*> seated9 = {"bodyT", "bodyM", "bodyB", "tailBody",
                                          "armT1", "armB1", "armT2", "armB2"};
const std::vector<const char*> woman11 = {"body",  "hip",    "armT1",  "armB1",  "armT2",
                                          "armB2", "footT1", "footB1", "footT2", "footB2"};
} // namespace limbs

// Prefix and suffix apply to the limbs only: a default row gives "rag.armT1" through "rag.bodyB",
// then plain "head". An empty limb list means the standard set, not a ragdoll without limbs.
std::vector<std::string> Figure::partPaths(const FigureDef& d) {
    std::vector<std::string> out;
    for (const char* limb : d.limbs.empty() ? limbs::standard : d.limbs)
        out.push_back(std::string(d.parts) + limb + d.suffix);
    out.push_back(d.head);
    return out;
}

// The empty runAnim makes declare() and bind() skip that clip, so runAway() must not be called on
// such a figure.
FigureDef groupFigure(const char* clip, bool target, double to, std::optional<double> from) {
    return {.clip = clip,
            .role = target ? FigureRole::Target : FigureRole::Bystander,
            .start = FigureStart::Always,
            .parts = "",
            .limbs = limbs::trunk11,
            .runAnim = "",
            .impulse = to,
            .impulseFrom = from,
            .killCount = target ? nullptr : "killCitiz"};
}

rt::ChildDecls Figure::declare(const FigureDef& d) {
    // The kill window is read on the clip; the idle loop and the flight play the drawing (the clip loops
    // with it only when it is as long).
    rt::ChildDecl clip{.path = d.clip, .frames = {d.killFrom}};
    // INT_MAX stands for a window without an end, so there is no last frame to ask of the art.
    if (d.killTo != INT_MAX) clip.frames.push_back(d.killTo);
    rt::ChildDecl drawing{.path = under(d, "mainAnim")};
    if (d.loopTo > 0) drawing.frames.insert(drawing.frames.end(), {d.loopFrom, d.loopTo});
    if (d.fleeFrom > 0) drawing.frames.push_back(d.fleeFrom);
    rt::ChildDecls out = {clip, drawing};
    if (*d.headArea) out.push_back({under(d, d.headArea)});
    if (*d.runAnim) out.push_back({under(d, d.runAnim)});
    for (const auto& p : Figure::partPaths(d))
        out.push_back({under(d, p)});
    for (const char* pin : d.pins)
        out.push_back({under(d, pin)});
    if (d.hole) out.push_back({under(d, holePath(d))});
    return out;
}

// Missing children are gathered and thrown as one error, after the fields have already been
// written. The row is held by pointer and must outlive the figure.
void Figure::bind(const rt::DisplayNode& level, const FigureDef& d) {
    def = &d;
    std::string missing;
    auto need = [&](auto*& field, const rt::DisplayNode* in, const std::string& path) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(field)>>;
        // A null parent counts as a missing child, so when the clip itself is absent its children
        // are listed too instead of being looked up through null.
        field = in ? dynamic_cast<T*>(in->find(path)) : nullptr;
        if (!field) missing += " " + path;
    };
    need(clip, &level, d.clip);
    need(mainAnim, clip, "mainAnim");
    if (*d.headArea) need(headArea, clip, d.headArea);
    if (*d.runAnim) need(runAnim, clip, d.runAnim);
    parts.clear();
    for (const auto& p : Figure::partPaths(d)) {
        rt::PhysicsBody* b = nullptr;
        need(b, clip, p);
        if (b) parts.push_back(b);
    }
    // The head is also the last entry of parts, so showing or waking the parts includes it.
    need(head, clip, d.head);
    hole = nullptr;
    if (d.hole) need(hole, clip, holePath(d));
    if (!missing.empty()) throw rt::ChildError("figure " + std::string(d.clip) + " lacks" + missing);
}

bool Figure::hit(rt::Point p) const {
    return headArea && headArea->hitTestPoint(p.x, p.y, true);
}

int Figure::frame() const {
    return clip ? clip->currentFrame() : 0;
}

// Both ends count: with killFrom 10 and killTo 20, frames 10 and 20 are inside and 21 is outside.
bool Figure::inKillWindow() const {
    const int f = frame();
    return f >= def->killFrom && f <= def->killTo;
}

void Figure::play() {
    clip->play();
    mainAnim->play();
}

void Figure::stop() {
    clip->stop();
    mainAnim->stop();
}

void Figure::hideDrawing() {
    mainAnim->stop();
    mainAnim->setVisible(false);
}

void Figure::runAway() {
    clip->stop();
    hideDrawing();
    runAnim->setVisible(true);
    runAnim->gotoAndPlay(1);
}

void Figure::prepareRagdoll() {
    switch (def->ragdoll) {
    case RagdollForm::Pinned:
        // Only visibility changes here; the bodies stay in the simulation, with the pins holding
        // the pose until the kill.
        ragdoll::show(parts, false);
        break;
    case RagdollForm::Dormant:
        ragdoll::sleep(parts);
        break;
    case RagdollForm::Resting:
        ragdoll::show(parts, false);
        // Unlike the dormant form, the bodies stay active, so a falling thing can still touch
        // them.
        for (auto* p : parts)
            p->setAwake(false);
        break;
    }
}

void Figure::releaseRagdoll() {
    if (def->ragdoll == RagdollForm::Pinned) {
        // The pins must go, or the shown ragdoll would stay held in the drawn pose.
        ragdoll::removeJoints(*clip, def->pins);
        ragdoll::show(parts, true);
    } else {
        ragdoll::wake(parts);
    }
}

void Figure::pushHead(double k) {
    ragdoll::pushHead(head, k);
}

void Figure::pushHead() {
    // With impulse 5 and no impulseFrom the range is -5 to 5; with impulseFrom 2 it is 2 to 5. An
    // explicit 0 is kept as the lower end.
    ragdoll::pushHead(head, def->impulseFrom.value_or(-def->impulse), def->impulse);
}

// A skipped path leaves no gap, so the result can be shorter than paths and its indexes need not
// match.
std::vector<rt::PhysicsBody*> ragdoll::parts(const rt::DisplayNode& root,
                                             const std::vector<std::string>& paths) {
    std::vector<rt::PhysicsBody*> out;
    for (const auto& n : paths) {
        if (auto* b = root.child<rt::PhysicsBody>(n))
            out.push_back(b);
        else
            rt::Log::warn("no ragdoll part " + n + " in " + root.name());
    }
    return out;
}

std::vector<rt::PhysicsBody*> ragdoll::of(const rt::DisplayNode& root, const FigureDef& def) {
    return parts(root, Figure::partPaths(def));
}

void ragdoll::show(const std::vector<rt::PhysicsBody*>& parts, bool on) {
    for (auto* p : parts)
        p->setVisible(on);
}

void ragdoll::sleep(const std::vector<rt::PhysicsBody*>& parts) {
    for (auto* p : parts) {
        p->setVisible(false);
        p->setActive(false);
    }
}

void ragdoll::wake(const std::vector<rt::PhysicsBody*>& parts) {
    for (auto* p : parts) {
        p->setVisible(true);
        p->setActive(true);
        p->setAwake(true);
    }
}

void ragdoll::removeJoints(const rt::DisplayNode& root, const std::vector<const char*>& names) {
    for (const char* n : names)
        if (auto* j = root.child<rt::PhysicsJoint>(n)) j->remove();
}

void ragdoll::pushHead(rt::PhysicsBody* head, double k) {
    pushHead(head, -k, k);
}

void ragdoll::pushHead(rt::PhysicsBody* head, double from, double to) {
    if (!head) return;
    const double x = rt::Random::range(from, to);
    head->applyLinearImpulseAtCenter({x, 0});
}

// All parts in one world get the same offset and keep their angles, so their distances to each
// other and the pose survive the move.
void ragdoll::shift(const std::vector<rt::PhysicsBody*>& parts, rt::Point by) {
    if (by.x == 0 && by.y == 0) return;
    for (auto* p : parts) {
        auto* world = p->world();
        if (!world) continue;
        // The offset in the world's metres, whatever lies between the stage and the world.
        const rt::Point origin = world->globalToLocal({0, 0}), moved = world->globalToLocal(by);
        // Subtracting the mapped origin cancels the world's own placement. For a world at x 100
        // with scale 2, a shift of 30 maps 0 to -50 and 30 to -35, leaving 15 local units to turn
        // into metres.
        const rt::Vec2 d = world->toMetres({moved.x - origin.x, moved.y - origin.y});
        const rt::Vec2 at = p->position();
        p->setTransform({at.x + d.x, at.y + d.y}, p->angle());
    }
}

// A node's x and y are in its parent's space, so the parent does the mapping; without a parent
// they are returned unchanged, and a null node gives the default point.
rt::Point stagePos(const rt::DisplayNode* node) {
    if (!node) return {};
    auto* p = node->parent();
    return p ? p->localToGlobal({node->x(), node->y()}) : rt::Point{node->x(), node->y()};
}
