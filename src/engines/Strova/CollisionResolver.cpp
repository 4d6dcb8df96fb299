/*
 * Tests particles, links and rays for contact and separates overlapping pairs by writing particle
 * positions. Link tests rest on two helpers: checkLinesP finds where two segments cross, and
 * closestPoint finds the nearest place on a link and how its ends share a push. The resolve
 * methods repeat the checks of the matching intersect tests, so they can be called on their own.
 * Nothing is stored here between calls, but a later call works on the positions an earlier one
 * left.
 */
#include "engines/Strova/CollisionResolver.h"

#include "engines/Strova/Constraint.h"
#include "engines/Strova/Particle.h"
#include "engines/Strova/Ray.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {
// The slope of a segment; none for a segment of zero length, which therefore never equals another slope.
std::optional<double> slope(double dx, double dy) {
    if (dx == 0 && dy == 0) return std::nullopt;
    if (dx == 0)
        return dy > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    return dy / dx;
}
} // namespace

double CollisionResolver::distance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

// Looks at the link's ends and also at the particle's own list, so a particle is not pushed off a
// link it belongs to.
bool CollisionResolver::sharesEnd(const Particle& p, const Constraint& c) {
    if (c.p1.get() == &p || c.p2.get() == &p) return true;
    return std::find(p.constraints.begin(), p.constraints.end(), &c) != p.constraints.end();
}

bool CollisionResolver::sharesParticle(const Constraint& a, const Constraint& b) {
    return a.p1 == b.p1 || a.p1 == b.p2 || a.p2 == b.p1 || a.p2 == b.p2;
}

// Measured per axis against the diameter: with rad 5, a step of 11 along x counts as far. Such a
// step can jump over a link, so callers then test the whole path as well as the final position.
bool CollisionResolver::movedFar(const Particle& p) {
    return std::abs(p.X - p.oldx) > 2 * p.rad || std::abs(p.Y - p.oldy) > 2 * p.rad;
}

bool CollisionResolver::bothEndsFixed(const Constraint& c) {
    return c.p1->fixed && c.p2->fixed;
}

// Leaves oldx and oldy alone, so movedFar counts a push as part of the particle's movement.
void CollisionResolver::push(Particle& end, double dx, double dy) {
    if (end.fixed || !std::isfinite(dx) || !std::isfinite(dy)) return;
    end.X += dx;
    end.Y += dy;
}

CollisionResolver::Closest CollisionResolver::closestPoint(const Constraint& c, double px, double py) {
    Closest out;
    const Particle& a = *c.p1;
    const Particle& b = *c.p2;
    out.len = std::hypot(a.X - b.X, a.Y - b.Y);
    if (!(out.len > 0) || !std::isfinite(out.len)) {
        // A link of zero length is a point: both ends share a push there.
        out.point = {a.X, a.Y};
        out.len = 0;
    } else {
        double ux = (a.X - b.X) / out.len, uy = (a.Y - b.Y) / out.len;
        // The unit vector runs from p2 to p1, so t is measured from p1. With p1 (0,0), p2 (10,0)
        // and the query (3,4), t is 3, the point is (3,0) and the shares are 0.7 and 0.3.
        out.t = std::clamp(ux * (a.X - px) + uy * (a.Y - py), 0.0, out.len);
        out.point = {a.X - out.t * ux, a.Y - out.t * uy};
        out.share1 = 1 - out.t / out.len;
        out.share2 = out.t / out.len;
    }
    // A fixed end ignores its push, so the other end takes the full share wherever the contact
    // lies.
    if (b.fixed) out.share1 = 1;
    if (a.fixed) out.share2 = 1;
    return out;
}

bool CollisionResolver::particlesIntersect(const Particle& a, const Particle& b) {
    if (&a == &b) return false;
    return distance(a.X, a.Y, b.X, b.Y) <= a.rad + b.rad;
}

bool CollisionResolver::particleConstraintIntersect(const Particle& p, const Constraint& c) {
    if (!c.p1 || !c.p2 || sharesEnd(p, c)) return false;
    if (p.fixed && bothEndsFixed(c)) return false;
    // The path test comes first because a fast particle may already be past the link, where the
    // distance test below would miss it.
    if (!p.fixed && movedFar(p) &&
        checkLinesP(p.oldx, p.oldy, p.X, p.Y, c.p1->X, c.p1->Y, c.p2->X, c.p2->Y).hit)
        return true;
    Closest q = closestPoint(c, p.X, p.Y);
    return distance(p.X, p.Y, q.point.x, q.point.y) < p.rad;
}

bool CollisionResolver::constraintConstraintIntersect(const Constraint& a, const Constraint& b) {
    if (!a.p1 || !a.p2 || !b.p1 || !b.p2 || sharesParticle(a, b)) return false;
    if (bothEndsFixed(a) && bothEndsFixed(b)) return false;
    return checkLinesP(a.p1->X, a.p1->Y, a.p2->X, a.p2->Y, b.p1->X, b.p1->Y, b.p2->X, b.p2->Y).hit;
}

void CollisionResolver::resolveParticle(Particle& a, Particle& b) {
    if (&a == &b) return;
    double d = distance(a.X, a.Y, b.X, b.Y);
    if (!(d <= a.rad + b.rad)) return;
    // Each side takes half the overlap: radii 5 and 5 at distance 8 give 1 each. If one is fixed,
    // doubling makes the free one move the full 2.
    double pen = (a.rad + b.rad - d) * 0.5;
    // Particles with the same centre have no direction between them, so they part along x.
    double nx = 1, ny = 0;
    if (d > 0) nx = (a.X - b.X) / d, ny = (a.Y - b.Y) / d;
    if (a.fixed || b.fixed) pen *= 2;
    push(a, nx * pen, ny * pen);
    push(b, -nx * pen, -ny * pen);
}

void CollisionResolver::resolveCircleConstraint(Particle& p, Constraint& c) {
    if (!c.p1 || !c.p2 || sharesEnd(p, c)) return;
    if (p.fixed && bothEndsFixed(c)) return;
    if (!p.fixed && movedFar(p)) {
        auto x = checkLinesP(p.oldx, p.oldy, p.X, p.Y, c.p1->X, c.p1->Y, c.p2->X, c.p2->Y);
        double mx = p.X - p.oldx, my = p.Y - p.oldy;
        double ml = std::hypot(mx, my);
        if (x.hit && ml > 0) {
            // Sets the particle 2 units before the crossing, back on the side it came from, so
            // that the push below does not send it through. Moving from x 0 to 30 over a link at
            // 20, it lands at 18; with rad 5 the push then takes it on to 15.
            p.X = x.point.x - 2 * mx / ml;
            p.Y = x.point.y - 2 * my / ml;
            p.slowDown(0.5, 0.5);
        }
    }
    Closest q = closestPoint(c, p.X, p.Y);
    double qx = q.point.x - p.X, qy = q.point.y - p.Y;
    double d = std::hypot(qx, qy);
    if (!(d < p.rad)) return;
    double nx = 1, ny = 0;
    if (d > 0)
        nx = qx / d, ny = qy / d;
    else
        d = 1; // on the link itself: push sideways by a fixed amount
    double pen = p.rad - d;
    // A fixed particle cannot give way, so the link moves more: after the 0.5 below, an overlap of
    // 3 at the middle of a free link shifts each end by 12 * 0.5 * 0.5 = 3.
    if (!p.fixed)
        push(p, -nx * pen, -ny * pen);
    else
        pen *= 4;
    push(*c.p1, nx * pen * 0.5 * q.share1, ny * pen * 0.5 * q.share1);
    push(*c.p2, nx * pen * 0.5 * q.share2, ny * pen * 0.5 * q.share2);
}

void CollisionResolver::resolveConstraintConstraint(Constraint& a, Constraint& b) {
    if (!a.p1 || !a.p2 || !b.p1 || !b.p2 || sharesParticle(a, b)) return;
    if (bothEndsFixed(a) && bothEndsFixed(b)) return;
    auto x = checkLinesP(a.p1->X, a.p1->Y, a.p2->X, a.p2->Y, b.p1->X, b.p1->Y, b.p2->X, b.p2->Y);
    if (!x.hit) return;
    // The order matters: indexes 0 and 1 belong to a, 2 and 3 to b. The end nearest the crossing
    // marks its link as the intruding one.
    Particle* ends[4] = {a.p1.get(), a.p2.get(), b.p1.get(), b.p2.get()};
    int nearest = 0;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 4; ++i) {
        double dx = ends[i]->X - x.point.x, dy = ends[i]->Y - x.point.y;
        double d2 = dx * dx + dy * dy;
        if (d2 < best) best = d2, nearest = i;
    }
    Constraint& intruding = nearest < 2 ? a : b;
    Constraint& struck = nearest < 2 ? b : a;
    Particle& e = *ends[nearest];
    Closest q = closestPoint(struck, e.X, e.Y);
    double qx = q.point.x - e.X, qy = q.point.y - e.Y;
    double pen = std::hypot(qx, qy);
    double nx = 1, ny = 0;
    // An end lying exactly on the other link gives no direction, so a tiny push along x stands in.
    if (pen > 0)
        nx = qx / pen, ny = qy / pen;
    else
        pen = 0.0001;
    // The struck link's part of the correction. It moves toward the intruding end while the
    // intruding link moves back the other way; a link with both ends fixed leaves the whole
    // correction to the other.
    double ratio = 0.5;
    if (bothEndsFixed(intruding)) ratio = 1;
    if (bothEndsFixed(struck)) ratio = 0;
    if (ratio > 0) {
        push(*struck.p1, -nx * pen * ratio * q.share1, -ny * pen * ratio * q.share1);
        push(*struck.p2, -nx * pen * ratio * q.share2, -ny * pen * ratio * q.share2);
    }
    if (1 - ratio > 0) {
        double len = intruding.getLen();
        double s1 = 0.5, s2 = 0.5;
        if (len > 0) {
            // The end nearer the crossing moves more: on a link of length 10 crossed 8 from p1, p1
            // gets 0.2 and p2 gets 0.8.
            double tp = distance(intruding.p1->X, intruding.p1->Y, x.point.x, x.point.y);
            s1 = 1 - tp / len;
            s2 = tp / len;
        }
        if (intruding.p2->fixed) s1 = 1;
        if (intruding.p1->fixed) s2 = 1;
        double k = pen * (1 - ratio);
        push(*intruding.p1, nx * k * s1, ny * k * s1);
        push(*intruding.p2, nx * k * s2, ny * k * s2);
        Particle& tail = *intruding.p2;
        // The normal is a unit vector, so both factors stay between 0.99 and 1.
        if (!tail.fixed) tail.slowDown(0.995 + 0.005 * ny, 0.995 + 0.005 * nx);
    }
}

CollisionResolver::Crossing CollisionResolver::checkLinesP(double x1, double y1, double x2, double y2,
                                                           double x3, double y3, double x4, double y4) {
    Crossing out;
    auto s1 = slope(x2 - x1, y2 - y1), s2 = slope(x4 - x3, y4 - y3);
    if (s1 && s2 && *s1 == *s2) return out;
    double d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
    // Vertical segments running in opposite directions have slopes of plus and minus infinity,
    // which differ above; their zero determinant is caught here before the division.
    if (d == 0 || !std::isfinite(d)) return out;
    double r = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / d;
    double s = ((y1 - y3) * (x2 - x1) - (x1 - x3) * (y2 - y1)) / d;
    // Touching at an end counts as a crossing. For (0,0)-(10,0) and (4,-2)-(4,2), d is 40, r is
    // 0.4 and s is 0.5, so the point is (4,0).
    if (r < 0 || r > 1 || s < 0 || s > 1) return out;
    out.hit = true;
    out.r = r;
    out.s = s;
    out.point = {x1 + r * (x2 - x1), y1 + r * (y2 - y1)};
    return out;
}

CollisionResolver::Crossing CollisionResolver::checkLines(const Vector2& a, const Vector2& b,
                                                          const Vector2& c, const Vector2& d) {
    return checkLinesP(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
}

// Drops a perpendicular from the centre onto the beam's line and steps half a chord either way to
// the two crossings. The beam's end gives only the direction, so a circle beyond it can still be
// hit, unlike in rayOnConstraint.
CollisionResolver::RayHit CollisionResolver::rayOnParticle(const Particle& p, const Ray& ray) {
    RayHit out;
    if (ray.Caster.get() == &p) return out;
    const double sx = ray.sx, sy = ray.sy;
    const double vx = ray.ex - sx, vy = ray.ey - sy;
    const double v2 = vx * vx + vy * vy;
    if (!(v2 > 0) || !std::isfinite(v2)) return out; // a zero beam points nowhere
    const double k0 = (vx * (p.X - sx) + vy * (p.Y - sy)) / v2;
    const double mx = sx + k0 * vx, my = sy + k0 * vy;
    const double h2 = (mx - p.X) * (mx - p.X) + (my - p.Y) * (my - p.Y);
    const double r2 = p.rad * p.rad;
    if (!(h2 < r2)) return out;
    const double k = h2 == 0 ? p.rad : std::sqrt(r2 - h2);
    const double vl = std::sqrt(v2);
    const double wx = k * vx / vl, wy = k * vy / vl;
    bool found = false;
    double hx = 0, hy = 0;
    // The far crossing is tried first, so the near one replaces it when it is also ahead of the
    // start. For a beam along x from 0, centre (10,3) and rad 5, the crossings are 14 and 6 and 6
    // wins; starting at 8, only 14 is ahead.
    for (double sgn : {1.0, -1.0}) {
        double cx = mx + sgn * wx, cy = my + sgn * wy;
        if ((cx - sx) * wx + (cy - sy) * wy > 0) found = true, hx = cx, hy = cy;
    }
    if (!found) return out;
    out.hit = true;
    out.point = {hx, hy};
    out.normal = Vector2(hx - p.X, hy - p.Y).normalize();
    return out;
}

CollisionResolver::Crossing CollisionResolver::rayOnConstraint(const Constraint& c, const Ray& ray) {
    if (!c.p1 || !c.p2) return {};
    // In the result, r runs along the beam and s along the link from p1.
    return checkLinesP(ray.sx, ray.sy, ray.ex, ray.ey, c.p1->X, c.p1->Y, c.p2->X, c.p2->Y);
}
