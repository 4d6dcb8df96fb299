/*
 * Finds pairs of nearby objects through square cells and hands them to CollisionResolver. A step
 * empties the cells with resetGrid, enters particles by bounding box and links along their
 * segment, then calls resolveBroadPhase, which filters and tests whatever shares a cell and
 * gathers the contacts in colls. Contacts are resolved only after the last cell was scanned, so no
 * resolving shifts an object between two tests. testRay reads the same cells, so it finds objects
 * where they were last entered.
 */
#include "engines/Strova/Grid.h"

#include "engines/Strova/CollisionResolver.h"
#include "engines/Strova/Constraint.h"
#include "engines/Strova/Filter.h"
#include "engines/Strova/Listener.h"
#include "engines/Strova/Particle.h"
#include "engines/Strova/Ray.h"
#include "runtime/display/DisplayNode.h"
#include "runtime/display/Graphics.h"

#include <algorithm>
#include <cmath>

namespace {
// Cell units beyond the grid that a walk still covers, so that the cells it reaches inside are the same as
// for the unclipped segment.
constexpr double kWalkMargin = 2;
} // namespace

Grid::Grid() : listener(std::make_shared<Listener>()), filter(std::make_shared<Filter>()) {
    setGrid(10);
}

// Rounding the cell edge up makes the cells cover the whole square and sometimes a little more:
// 550 / 12 gives 46, and 12 * 46 = 552. Everything entered so far is dropped.
void Grid::setGrid(int subdivision) {
    subdivision = std::clamp(subdivision, 1, 1000);
    subdiv = subdivision;
    resolution = static_cast<int>(std::ceil(static_cast<double>(size) / subdiv));
    // A size of 0 or less would otherwise make the later divisions by resolution meaningless.
    if (resolution < 1) resolution = 1;
    grid.assign(static_cast<size_t>(subdiv), std::vector<std::vector<GridItem>>(static_cast<size_t>(subdiv)));
}

void Grid::resetGrid(int subdivision) {
    // size is read only in setGrid, so a changed size with the same subdivision has no effect
    // here.
    if (subdivision != subdiv) setGrid(subdivision);
    for (auto& column : grid)
        for (auto& cell : column)
            cell.clear();
}

// Enters the particle in each cell its bounding box touches, even one the circle itself misses.
// With resolution 55, X = 60 and rad = 10 span 0.91 to 1.27, so columns 0 and 1. The counters stay
// doubles so that a huge coordinate is never cast to an integer.
void Grid::addParticle(const std::shared_ptr<Particle>& p) {
    if (!p) return;
    const double res = resolution;
    const double x0 = (p->X - p->rad) / res, x1 = (p->X + p->rad) / res;
    const double y0 = (p->Y - p->rad) / res, y1 = (p->Y + p->rad) / res;
    // An infinite radius would otherwise enter the particle in the whole grid.
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return;
    // Only existing cells are visited: the loops start at the clamped first column and row.
    const double last = subdiv - 1;
    for (double i = std::max(0.0, std::trunc(x0)); i <= x1 && i <= last; ++i)
        for (double j = std::max(0.0, std::trunc(y0)); j <= y1 && j <= last; ++j)
            grid[static_cast<size_t>(i)][static_cast<size_t>(j)].push_back({p, nullptr});
}

// Visits the cells along a segment in order, from a to b, by stepping over whichever cell border
// comes next. tmx and tmy hold the position along the segment, 0 at a and 1 at b, where the next
// border in x and in y is met; the smaller one decides the step.
template <class Visit>
void Grid::walk(double ax, double ay, double bx, double by, bool isRay, Visit&& visit) const {
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
    // Clip the segment to the grid and its margin (Liang-Barsky).
    const double lo = -kWalkMargin, hi = subdiv + kWalkMargin;
    double t0 = 0, t1 = 1;
    const double vx0 = bx - ax, vy0 = by - ay;
    // One call handles one side of the box. A negative p means the segment enters across that side
    // and raises t0, a positive p means it leaves and lowers t1; p == 0 runs parallel and passes
    // only from inside. Going from x = -10 to 10, the low side at -2 gives -8 / -20, so t0 = 0.4.
    auto clip = [&](double p, double q) {
        if (p == 0) return q >= 0;
        double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!clip(-vx0, ax - lo) || !clip(vx0, hi - ax) || !clip(-vy0, ay - lo) || !clip(vy0, hi - ay)) return;
    if (t0 > 0) ax += t0 * vx0, ay += t0 * vy0;
    // ax has already moved to t0, so only the part from t0 to t1 is added to it.
    if (t1 < 1) bx = ax + (t1 - t0) * vx0, by = ay + (t1 - t0) * vy0;

    const double vx = bx - ax, vy = by - ay;
    // The share of the segment between two borders. The tolerance branch avoids dividing by zero
    // when the segment hardly moves along an axis.
    const double tdx = std::abs(vx) < tolerance ? 1 / tolerance : 1 / std::abs(vx);
    const double tdy = std::abs(vy) < tolerance ? 1 / tolerance : 1 / std::abs(vy);
    // Truncated like the hit point in testRayCell, so both name the same cell.
    long cx = static_cast<long>(std::trunc(ax)), cy = static_cast<long>(std::trunc(ay));
    const long dx = vx > 0 ? 1 : vx < 0 ? -1 : 0;
    const long dy = vy > 0 ? 1 : vy < 0 ? -1 : 0;
    // Going from x = 0.5 to 3, tdx is 0.4: the border at 1 is met at 0.5 * 0.4 = 0.2, the next
    // ones at 0.6 and 1.
    double tmx = vx > 0 ? (cx + 1 - ax) * tdx : (ax - cx) * tdx;
    double tmy = vy > 0 ? (cy + 1 - ay) * tdy : (ay - cy) * tdy;
    double t = 0;
    // Inside the clipped box a walk crosses at most this many cells; the cap is a guard, not a rule.
    const long cap = 4 * (subdiv + 2 * static_cast<long>(kWalkMargin)) + 8;
    for (long n = 0; t <= 1 && n < cap; ++n) {
        // Past a low edge and still heading outwards, a ray cannot come back into the grid.
        if (isRay && ((cy < 0 && dy < 0) || (cx < 0 && dx < 0))) break;
        if (!visit(cx, cy)) break;
        // On a tie the row moves first, so a segment through an exact corner also visits one cell
        // beside the diagonal.
        if (tmx < tmy) {
            t = tmx;
            tmx += tdx;
            cx += dx;
        } else {
            t = tmy;
            tmy += tdy;
            cy += dy;
        }
    }
}

void Grid::addConstraint(const std::shared_ptr<Constraint>& c) {
    if (!c || !c->p1 || !c->p2) return;
    const Particle* a = c->p1.get();
    const Particle* b = c->p2.get();
    if (b->X > a->X) std::swap(a, b); // from the end with the larger x
    const double res = resolution;
    GridItem item{nullptr, c};
    walk(a->X / res, a->Y / res, b->X / res, b->Y / res, false, [&](long cx, long cy) {
        // The walk also passes cells in the margin; true keeps it going, since the segment may
        // still enter the grid.
        if (!cellExists(cx, cy)) return true;
        auto& cell = grid[static_cast<size_t>(cx)][static_cast<size_t>(cy)];
        // A walk can visit a cell twice: for an upright segment at exactly x = 2, tmx starts at 0
        // and dx is 0, so the first step stays put.
        if (std::find(cell.begin(), cell.end(), item) == cell.end()) cell.push_back(item);
        return true;
    });
}

// A pair that shares several cells is tested in each of them, so the listener can hear one contact
// several times in a step.
void Grid::resolveBroadPhase() {
    colls.clear();
    if (drawGrid && MCMov) MCMov->graphics().clear();
    for (int i = 0; i < subdiv; ++i) {
        for (int j = 0; j < subdiv; ++j) {
            auto& cell = grid[static_cast<size_t>(i)][static_cast<size_t>(j)];
            if (drawGrid && MCMov) {
                auto& g = MCMov->graphics();
                // Occupied cells shift from red to yellow as they fill: 10 items give a green of
                // 120, and from 22 on it stays at 255.
                if (cell.empty())
                    g.lineStyle(1, 0x000000, 0.1);
                else
                    g.lineStyle(1, 0xFF0000 | (std::min<uint32_t>(255, 12 * cell.size()) << 8), 0.2);
                g.drawRect(i * resolution, j * resolution, 56, 56);
            }
            if (cell.size() < 2) continue;
            for (size_t m = 0; m < cell.size(); ++m) {
                for (size_t k = m + 1; k < cell.size(); ++k) {
                    // Copies keep both objects alive through the listener call, and the swap below
                    // leaves the cell's own order alone.
                    GridItem a = cell[m], b = cell[k];
                    // Asked for each pair, because a contact hook may have removed an object since
                    // the cell was filled.
                    if (!a.live() || !b.live()) continue;
                    if (a.isConstraint() && b.isParticle()) std::swap(a, b);
                    if (a.isParticle() && b.isParticle()) {
                        if (filter->checkPartPart(*a.part, *b.part) &&
                            CollisionResolver::particlesIntersect(*a.part, *b.part)) {
                            // The hook returns nothing, so it cannot veto the contact; the pair is
                            // queued either way.
                            listener->contactPartPart(*a.part, *b.part);
                            addToCollisionList(a, b);
                        }
                    } else if (a.isParticle()) {
                        if (filter->checkPartCons(*a.part, *b.con) &&
                            CollisionResolver::particleConstraintIntersect(*a.part, *b.con)) {
                            listener->contactPartCons(*a.part, *b.con);
                            addToCollisionList(a, b);
                        }
                    } else if (filter->checkConsCons(*a.con, *b.con) &&
                               CollisionResolver::constraintConstraintIntersect(*a.con, *b.con)) {
                        listener->contactConsCons(*a.con, *b.con);
                        addToCollisionList(a, b);
                    }
                }
            }
        }
    }
    resolveCollisions();
}

// The lower index leads the row; on a tie the second argument does. Contacts (3, 7), (7, 3) and
// (3, 9) end as the single row 3, 7, 9.
void Grid::addToCollisionList(const GridItem& o1, const GridItem& o2) {
    const GridItem& first = o1.index() < o2.index() ? o1 : o2;
    const GridItem& other = &first == &o1 ? o2 : o1;
    int row = isInList(first);
    if (row < 0) {
        colls.push_back({first, other});
        return;
    }
    auto& r = colls[static_cast<size_t>(row)];
    if (std::find(r.begin() + 1, r.end(), other) == r.end()) r.push_back(other);
}

// Compares leaders only: an item that merely follows in some row still gives -1.
int Grid::isInList(const GridItem& o) const {
    for (size_t i = 0; i < colls.size(); ++i)
        if (!colls[i].empty() && colls[i][0] == o) return static_cast<int>(i);
    return -1;
}

// A row starts with two items, so row[0] exists. Its leader may be a particle or a link, as the
// index alone decides; the third branch swaps the arguments because the resolver takes the
// particle first.
void Grid::resolveCollisions() {
    for (auto& row : colls) {
        const GridItem& first = row[0];
        for (size_t i = 1; i < row.size(); ++i) {
            const GridItem& other = row[i];
            if (first.isParticle() && other.isParticle())
                CollisionResolver::resolveParticle(*first.part, *other.part);
            else if (first.isParticle())
                CollisionResolver::resolveCircleConstraint(*first.part, *other.con);
            else if (other.isParticle())
                CollisionResolver::resolveCircleConstraint(*other.part, *first.con);
            else
                CollisionResolver::resolveConstraintConstraint(*first.con, *other.con);
        }
    }
}

// Cells are visited from the start outwards, so near objects are tried first. The ray needs its
// updateBeam beforehand, since CurRange and lastHit are read here as starting values.
void Grid::testRay(Ray& ray) {
    const double res = resolution;
    walk(ray.sx / res, ray.sy / res, ray.ex / res, ray.ey / res, true,
         [&](long cx, long cy) { return !(cellExists(cx, cy) && testRayCell(ray, cx, cy)); });
}

bool Grid::testRayCell(Ray& ray, long cx, long cy) {
    const double res = resolution;
    // A large object lies in several cells, and its hit point may be in a later one. Counting the
    // hit only in the cell that holds the point leaves nearer objects in between their turn.
    auto inCell = [&](const Vector2& h) {
        return static_cast<long>(std::trunc(h.x / res)) == cx &&
               static_cast<long>(std::trunc(h.y / res)) == cy;
    };
    auto record = [&](const GridItem& what, const Vector2& at, double d, Vector2 dir) {
        ray.ex = at.x;
        ray.ey = at.y;
        ray.lastHit = what;
        ray.CurRange = d;
        ray.rx = dir.x;
        ray.ry = dir.y;
    };
    // A copy: a listener may change the cells.
    const auto cell = grid[static_cast<size_t>(cx)][static_cast<size_t>(cy)];
    for (const auto& o : cell) {
        if (!o.live()) continue;
        if (o.isParticle()) {
            // The caster, and below any link ending in it, is skipped so that a ray sent out from
            // a particle does not stop at its own body.
            if (o.part == ray.Caster || !filter->checkRayPart(ray, *o.part)) continue;
            auto hit = CollisionResolver::rayOnParticle(*o.part, ray);
            if (!hit.hit || !inCell(hit.point)) continue;
            double d = CollisionResolver::distance(ray.sx, ray.sy, hit.point.x, hit.point.y);
            // CurRange starts as the full range and drops with each recorded hit, so the nearest
            // wins and an equal distance keeps the earlier item.
            if (d < ray.CurRange) record(o, hit.point, d, hit.normal);
        } else {
            if ((ray.Caster && (o.con->p1 == ray.Caster || o.con->p2 == ray.Caster)) ||
                !filter->checkRayCons(ray, *o.con))
                continue;
            auto hit = CollisionResolver::rayOnConstraint(*o.con, ray);
            if (!hit.hit || !inCell(hit.point)) continue;
            double d = CollisionResolver::distance(ray.sx, ray.sy, hit.point.x, hit.point.y);
            if (d < ray.CurRange) {
                Vector2 dir = Vector2(hit.point.x - ray.sx, hit.point.y - ray.sy).normalize();
                // For a link, rx and ry take the reflected beam direction; for a particle they
                // take the hit's normal.
                record(o, hit.point, d, dir.reflect(o.con->getNormal()));
            }
        }
    }
    if (ray.lastHit.empty()) return false;
    bool accepted = ray.lastHit.isParticle() ? listener->contactRayPart(ray, *ray.lastHit.part)
                                             : listener->contactRayCons(ray, *ray.lastHit.con);
    if (accepted && drawGrid && MCMov) {
        auto& g = MCMov->graphics();
        g.lineStyle(1, 0xFF0000);
        g.moveTo(ray.ex, ray.ey);
        g.lineTo(ray.ex + 20 * ray.rx, ray.ey + 20 * ray.ry);
    }
    return accepted;
}

// With 10 cells of 55, true below 0 and above 495, where the last column starts.
bool Grid::ior(double x) const {
    double c = x / resolution;
    return c > subdiv - 1 || c < 0;
}

// One coordinate is enough; an empty list gives false.
bool Grid::ior(const std::vector<double>& xs) const {
    return std::any_of(xs.begin(), xs.end(), [this](double x) { return ior(x); });
}

// Rounds towards zero: with g = 10, 27 gives 20 and -27 gives -20. A g of 0 returns gx unchanged.
double Grid::toGrid(double gx, double g) {
    if (g == 0 || !std::isfinite(gx / g)) return gx;
    return std::trunc(gx / g) * g;
}

// Counts entries as of the last fill; a particle that has moved since still counts in its old
// cell.
int Grid::partsOnCell(int i, int j) const {
    if (!cellExists(i, j)) return 0;
    const auto& cell = grid[static_cast<size_t>(i)][static_cast<size_t>(j)];
    return static_cast<int>(
        std::count_if(cell.begin(), cell.end(), [](const GridItem& o) { return o.isParticle(); }));
}

int Grid::consOnCell(int i, int j) const {
    if (!cellExists(i, j)) return 0;
    const auto& cell = grid[static_cast<size_t>(i)][static_cast<size_t>(j)];
    return static_cast<int>(
        std::count_if(cell.begin(), cell.end(), [](const GridItem& o) { return o.isConstraint(); }));
}
