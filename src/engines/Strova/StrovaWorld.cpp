/*
 * Owns the particles, links, polygons and rays of a simulation and shows them as its display
 * children. Step() moves the free particles, resolves the links, handles contacts through the grid
 * and then re-aims the rays; Draw() afterwards brings the pictures up to date, and both do nothing
 * while paused. The grid is emptied and refilled in each active step, so ray tests made between
 * steps see the last step's entries. A scene string can replace the whole content through the same
 * add methods that callers use.
 */
#include "engines/Strova/StrovaWorld.h"

#include "engines/Strova/Configuration.h"
#include "engines/Strova/Constraint.h"
#include "engines/Strova/Particle.h"
#include "engines/Strova/Polygon.h"
#include "engines/Strova/Ray.h"
#include "engines/Strova/Util/Util.h"
#include "runtime/core/Log.h"

#include <algorithm>
#include <cmath>
#include <map>

StrovaWorld::StrovaWorld() {
    makeGridLayer(true);
}

// Links hold their particles and take themselves out of the particles' lists as they go, so the default
// order of destruction leaves nothing dangling.
StrovaWorld::~StrovaWorld() = default;

// Needs a shared_ptr to own the world already, so the add methods that call it cannot be used from
// the constructor or on a world made on the stack.
std::shared_ptr<StrovaWorld> StrovaWorld::selfWorld() {
    return std::static_pointer_cast<StrovaWorld>(shared_from_this());
}

// The grid's own layer ignores the mouse so that it does not take input meant for the particles.
void StrovaWorld::makeGridLayer(bool atBottom) {
    grid.MCMov = std::make_shared<rt::DisplayNode>();
    grid.MCMov->mouseEnabled = false;
    grid.MCMov->mouseChildren = false;
    addChildAt(grid.MCMov, atBottom ? 0 : numChildren());
}

// The offset is added here once, so changing it later moves only particles added afterwards. A
// radius of -1 selects defPartSize. Particles start with collide 0, which keeps them out of the
// grid until the caller sets it.
std::shared_ptr<Particle> StrovaWorld::addParticle(double x, double y, bool fixed, double rad, double mass) {
    auto p = std::make_shared<Particle>(x + offset.x, y + offset.y);
    p->fixed = fixed;
    p->index = globalIndex++;
    p->rad = rad == -1 ? defPartSize : rad;
    p->mass = mass;
    p->collide = 0;
    parts.push_back(p);
    addChild(p);
    p->init();
    p->setWorld(selfWorld());
    return p;
}

std::shared_ptr<Constraint> StrovaWorld::addConstraint(const std::shared_ptr<Particle>& p1,
                                                       const std::shared_ptr<Particle>& p2, double dis,
                                                       bool coll) {
    auto c = std::make_shared<Constraint>(p1, p2, dis);
    c->collide = coll ? 7 : 0;
    c->index = globalIndex++;
    c->setWorld(selfWorld());
    cons.push_back(c);
    // Index 0 puts the link beneath the particles, which addChild places on top.
    addChildAt(c, 0);
    return c;
}

bool StrovaWorld::removeParticle(const std::shared_ptr<Particle>& p) {
    return removeParticle(p.get());
}

// Refuses null, a particle not in the list and one whose parent is no longer this world;
// clearEverything() handles that last case itself.
bool StrovaWorld::removeParticle(Particle* p) {
    auto it = std::find_if(parts.begin(), parts.end(), [&](const auto& q) { return q.get() == p; });
    if (!p || it == parts.end() || p->parent() != this) return false;
    // Holds the particle alive while both the display list and parts let go of it.
    auto keep = *it;
    keep->cleanGarbage();
    keep->drag = false;
    removeChild(keep.get());
    parts.erase(it);
    return true;
}

bool StrovaWorld::removeConstraint(const std::shared_ptr<Constraint>& c) {
    return removeConstraint(c.get());
}

// Unlike removeParticle(), this does not require the link to be a child of this world. The local
// reference keeps it alive through the cleanup after it leaves cons. Clearing its world also tells
// Step() to leave it out of the grid.
bool StrovaWorld::removeConstraint(Constraint* c) {
    auto it = std::find_if(cons.begin(), cons.end(), [&](const auto& q) { return q.get() == c; });
    if (!c || it == cons.end()) return false;
    auto keep = *it;
    cons.erase(it);
    // Out of its particles' lists as well, so no list keeps a link without ends.
    keep->detach();
    keep->setWorld(nullptr);
    keep->removeFromParent();
    if (keep->sprite) {
        keep->sprite->removeFromParent();
        keep->sprite.reset();
    }
    return true;
}

// Also drops the grid's layer, so a world to be filled again needs makeGridLayer() afterwards, as
// loadFromCode() does. The loops take the front entry again each time because the lists shrink
// under them.
void StrovaWorld::clearEverything() {
    if (grid.MCMov) {
        grid.MCMov->removeFromParent();
        grid.MCMov.reset();
    }
    while (!parts.empty()) {
        auto p = parts.front();
        if (!removeParticle(p)) { // listed but no longer shown here: drop it all the same
            p->cleanGarbage();
            parts.erase(parts.begin());
        }
    }
    while (!cons.empty())
        removeConstraint(cons.front());
    while (!polys.empty()) {
        auto poly = polys.front();
        removePoly(poly);
    }
    while (!rays.empty())
        removeRay(rays.front());
    grid.resetGrid(grid.subdiv);
    grid.colls.clear();
}

void StrovaWorld::togglePause() {
    active = !active;
}

// Keeps a particle's whole disc inside the limits and makes it bounce. Speed is not stored but is
// the position minus the old position, so a bounce is made by placing the old position on the far
// side. With L = 0, rad = 3, X = 1 and oldx = 5, vx is -4 and dx is -2.8; X becomes 3 and oldx
// 0.2, a speed of 2.8 away from the wall.
void StrovaWorld::clipParticle(Particle& p) const {
    if (!clipBounds) return;
    const double L = clipBounds->x, T = clipBounds->y, R = clipBounds->width, B = clipBounds->height;
    const double r = p.rad;
    const double vx = p.X - p.oldx, vy = p.Y - p.oldy;
    double dx = 0, dy = 0;
    if (p.X < L + r) dx = 0.7 * vx;
    if (p.Y < T + r) {
        dy = 0.7 * vy;
        // Touching only the top or bottom leaves 0.8 of the sideways speed in the same direction,
        // as friction would. In a corner the sideways bounce is damped again, to 0.7 * 0.8 = 0.56
        // of vx.
        dx = dx != 0 ? 0.8 * dx : -0.8 * vx;
    }
    if (p.X > R - r) dx = 0.7 * vx;
    if (p.Y > B - r) {
        dy = 0.7 * vy;
        dx = dx != 0 ? 0.8 * dx : -0.8 * vx;
    }
    if (p.X < L + r) p.X = L + r;
    if (p.X > R - r) p.X = R - r;
    if (p.Y < T + r) p.Y = T + r;
    if (p.Y > B - r) p.Y = B - r;
    // Runs after the clamping, because the old position is measured from the corrected one. A zero
    // leaves the old coordinate alone.
    if (dx != 0) p.oldx = p.X + dx;
    if (dy != 0) p.oldy = p.Y + dy;
}

// The order matters: particles move first, links then pull on the new positions, contacts use the
// grid filled on the way, and rays come last so that they start from where their casters ended up.
void StrovaWorld::Step() {
    if (!active) return;
    grid.resetGrid(grid.subdiv);

    for (size_t i = 0; i < parts.size(); ++i) {
        const auto p = parts[i];
        p->step();
        if (!p->fixed) {
            // Gravity is added to the position itself, so it also increases X - oldx, the speed
            // that clipParticle() reads. Fixed particles get neither gravity nor this clipping.
            p->X += grav.x;
            p->Y += grav.y;
            clipParticle(*p);
        }
        if (p->collide != 0) grid.addParticle(p);
    }

    // Whole passes over the list, not repeated calls on one link, so a change made by a later link
    // can reach an earlier one in the next pass.
    for (unsigned n = 0; n < consIterations; ++n)
        for (size_t i = 0; i < cons.size(); ++i)
            cons[i]->resolve();

    // A snapshot, so a link that breaks leaves the list without the walk skipping the link behind it:
    // every link of this step is tested once.
    const auto walkCons = cons;
    for (const auto& c : walkCons) {
        c->rupture();
        // A link removed during the walk is still in the snapshot, but removeConstraint() has
        // cleared its world, and this test keeps it out of the grid.
        if (c->world() && c->collide != 0 && c->live()) grid.addConstraint(c);
    }

    if (Configuration::PartPart)
        for (unsigned n = 0; n < iterations; ++n)
            grid.resolveBroadPhase();

    // Links and contacts may have pushed particles out again since the first clipping. This pass
    // includes the fixed ones.
    if (clipBounds)
        for (const auto& p : parts)
            clipParticle(*p);

    // Each beam is rebuilt from its original direction and full range before it is trimmed and
    // tested, so last step's shortening does not carry over. The walk uses a copy of the list,
    // which leaves rays free to change meanwhile.
    for (const auto& r : std::vector<std::shared_ptr<Ray>>(rays)) {
        if (!r->enabled) continue;
        if (r->fixOnCaster && r->Caster)
            r->updateBeam(r->Caster->X, r->Caster->Y, r->OriginalDirection, r->Range);
        else
            r->updateBeam(r->sx, r->sy, r->OriginalDirection, r->Range);
        if (clipBounds) r->trim(clipBounds->x, clipBounds->y, clipBounds->width, clipBounds->height);
        if (r->collide & 3) grid.testRay(*r);
    }
}

void StrovaWorld::Draw() {
    if (!active) return;
    for (const auto& p : parts)
        p->draw();
    for (const auto& c : cons)
        c->draw();
    for (const auto& r : rays)
        r->redraw();
}

std::shared_ptr<Ray> StrovaWorld::addRay(double sx, double sy, double dir, double range) {
    auto r = std::make_shared<Ray>();
    addChildAt(r, 0);
    // Step() aims the beam by OriginalDirection, so without this the ray would turn to direction 0
    // at the next step.
    r->OriginalDirection = dir;
    r->updateBeam(sx, sy, dir, range);
    r->redraw();
    rays.push_back(r);
    return r;
}

void StrovaWorld::removeRay(const std::shared_ptr<Ray>& r) {
    if (!r) return;
    if (r->parent() == this) removeChild(r.get());
    std::erase(rays, r);
}

// A one-off query: the ray is neither listed nor shown, and the caller reads the result from it.
// From (0, 0) to (3, 4) the range is 5. It meets only what the grid holds at the moment, which is
// what the last active Step() entered.
std::shared_ptr<Ray> StrovaWorld::testRay(double sx, double sy, double ex, double ey) {
    auto r = std::make_shared<Ray>();
    double dx = ex - sx, dy = ey - sy;
    r->updateBeam(sx, sy, std::atan2(dy, dx), std::hypot(dx, dy));
    // The beam's end is the given point itself, not one rebuilt through sine and cosine.
    r->ex = ex;
    r->ey = ey;
    grid.testRay(*r);
    return r;
}

std::shared_ptr<Polygon> StrovaWorld::addPoly(std::vector<std::shared_ptr<Particle>> spots, uint32_t col,
                                              double alpha) {
    auto poly = std::make_shared<Polygon>(std::move(spots), col, alpha);
    poly->setWorld(selfWorld());
    polys.push_back(poly);
    // In a new world with three links and no rays, the links have pushed the grid layer to index
    // 3. The first polygon goes in there, above the links and below the particles, and the next
    // line returns the grid layer to the bottom.
    addChildAt(poly, static_cast<int>(cons.size()));
    if (grid.MCMov) setChildIndex(grid.MCMov.get(), 0);
    poly->redraw();
    return poly;
}

void StrovaWorld::removePoly(const std::shared_ptr<Polygon>& poly) {
    removePoly(poly.get());
}

void StrovaWorld::removePoly(Polygon* poly) {
    if (!poly) return;
    // Keeps the polygon alive until the end and serves as the value to erase from the list.
    auto keep = std::static_pointer_cast<Polygon>(poly->shared_from_this());
    poly->clearGarbage();
    if (poly->parent() == this) removeChild(poly);
    std::erase(polys, keep);
}

std::string StrovaWorld::trim(const std::string& text) {
    return Util::trim(text);
}

// ---- scene strings -------------------------------------------------------------------------------------

namespace {
// Keeps empty fields: "a,,b" gives "a", "" and "b", and an empty text gives one empty field. A
// caller can therefore read entry 0 without checking.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

// The field must be exactly one letter, so "p1" is a name. A record that leaves its type out
// cannot start with a name that is itself one of these letters.
bool isTypeLetter(const std::string& f) {
    return f.size() == 1 && std::string_view("pfdocxn").find(f[0]) != std::string_view::npos;
}
bool isParticleType(char t) {
    return t == 'p' || t == 'f' || t == 'd' || t == 'o';
}
bool isLinkType(char t) {
    return t == 'c' || t == 'x';
}
} // namespace

bool StrovaWorld::loadFromCode(const std::string& text) {
    return loadFromCode(Util::widen(text));
}

bool StrovaWorld::loadFromCode(const std::u16string& text) {
    // Decoding comes before clearing, so a text that cannot be read leaves the present scene
    // untouched.
    auto plain = Util::decompress(Util::trim(text));
    if (!plain) {
        rt::Log::warn("StrovaWorld: scene string rejected: damaged compression or a character above 255");
        return false;
    }
    clearEverything();
    makeGridLayer(true);
    loadRecords(*plain);
    return true;
}

// Records are split by '|' and fields by ','. In "p,a,10,20|b,30,20|c,a,b" the second record
// inherits p, giving two particles of mass 30, and the third links them. Names must be defined
// before they are used, and a repeated name refers to the newest particle from then on.
void StrovaWorld::loadRecords(const std::string& plain) {
    std::map<std::string, std::shared_ptr<Particle>> named;
    char type = 0;
    int rejected = 0;
    for (const auto& record : split(plain, '|')) {
        auto fields = split(record, ',');
        if (isTypeLetter(fields[0])) {
            type = fields[0][0];
            if (type == 'n') {
                // A missing colour counts as 0. One that is present must be a whole number within
                // 32 bits, which makes the later cast exact.
                std::optional<double> colour = fields.size() > 1 ? Util::parseNumber(fields[1]) : 0.0;
                if (!colour || *colour < 0 || *colour > 0xFFFFFFFFu || *colour != std::trunc(*colour)) {
                    ++rejected;
                    continue;
                }
                std::vector<std::shared_ptr<Particle>> spots;
                bool known = true;
                for (size_t i = 2; i < fields.size() && known; ++i) {
                    auto it = named.find(fields[i]);
                    if (it == named.end())
                        known = false;
                    else
                        spots.push_back(it->second);
                }
                // The mask keeps the low 24 bits, so 0xFF112233 becomes 0x112233. An unknown name
                // drops the polygon without adding to the rejected count.
                if (known) addPoly(std::move(spots), static_cast<uint32_t>(*colour) & 0xFFFFFF, 1);
                continue;
            }
        } else {
            // Only particle and link types carry over; after an 'n' record, the next one must
            // state its letter.
            if (type == 0 || type == 'n') continue;
            fields.insert(fields.begin(), std::string(1, type)); // a continuing record leaves its letter out
        }

        if (isParticleType(type)) {
            if (fields.size() < 3) continue;
            auto x = Util::parseNumber(fields[2]);
            // A missing y fails the check below and is counted, while a missing mass falls back to
            // 30. Records with fewer than three fields are passed over uncounted.
            auto y = fields.size() > 3 ? Util::parseNumber(fields[3]) : std::nullopt;
            auto mass = fields.size() > 4 ? Util::parseNumber(fields[4]) : std::optional<double>(30);
            if (!x || !y || !mass || !(*mass > 0)) {
                ++rejected;
                continue;
            }
            // The letter sets two things: p is free and collides, f is fixed and collides, d is
            // fixed without colliding, and o is free without colliding.
            auto p = addParticle(*x, *y, type == 'f' || type == 'd');
            p->collide = type == 'p' || type == 'f' ? 7 : 0;
            p->mass = *mass;
            named[fields[1]] = p;
        } else if (isLinkType(type)) {
            if (fields.size() < 3) continue;
            auto a = named.find(fields[1]), b = named.find(fields[2]);
            if (a == named.end() || b == named.end()) continue;
            // Both link letters join the same way; only c takes part in collisions.
            addConstraint(a->second, b->second, -1, type == 'c');
        }
    }
    if (rejected > 0)
        rt::Log::warn("StrovaWorld: " + std::to_string(rejected) +
                      " scene record(s) with bad numbers skipped");
}
