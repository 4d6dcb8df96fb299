/*
 * Cuts a body by casting a ray along the cut line in both directions: the first hit is the entry,
 * the hit from the other end the exit. The body's polygon is split between those points, each half
 * that is large enough becomes a new piece in the same parent, and the old joints are welded to
 * the pieces before the body is removed. Geometry is worked out in world metres and converted to
 * pixels for display nodes. The list of bodies being cut is shared by the ray callback and
 * createSlice, and is emptied when the cut ends.
 */
#include "kit/sliced/BodySlicer.h"

#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;

// Rotates about the origin by phi radians; (10, 0) turned by -90 degrees becomes (0, -10).
rt::Point turn(rt::Point p, double phi) {
    return {p.x * std::cos(phi) - p.y * std::sin(phi), p.x * std::sin(phi) + p.y * std::cos(phi)};
}

bool finite(const std::vector<rt::Vec2>& v) {
    return std::all_of(v.begin(), v.end(), [](const rt::Vec2& p) { return p.isFinite(); });
}
} // namespace

// Sums signed triangles from the origin, so the sign tells the winding: (0,0), (1,0), (1,1), (0,1)
// gives +1 and the reverse order -1. A count of 0 skips the loop and its modulo.
double BodySlicer::getArea(const std::vector<rt::Vec2>& v, size_t count) {
    count = std::min(count, v.size());
    double a = 0;
    for (size_t i = 0; i < count; ++i) {
        const rt::Vec2& p = v[i];
        const rt::Vec2& q = v[(i + 1) % count];
        a += 0.5 * (p.x * q.y - p.y * q.x);
    }
    return a;
}

rt::Vec2 BodySlicer::findCentroid(const std::vector<rt::Vec2>& v, size_t count) {
    count = std::min(count, v.size());
    rt::Vec2 c;
    double area = 0;
    for (size_t i = 0; i < count; ++i) {
        const rt::Vec2& p = v[i];
        const rt::Vec2& q = v[(i + 1) % count];
        const double t = 0.5 * (p.x * q.y - p.y * q.x);
        area += t;
        // Each edge forms a triangle with the origin, whose centroid is (p + q) / 3, weighted by
        // its signed area. For a square from (0,0) to (2,2) the sum is (4,4) over area 4, giving
        // (1,1). With zero area the undivided sum is returned.
        c += (p + q) * (t / 3);
    }
    return area != 0 ? c / area : c;
}

// Walks the polygon once and sorts vertices by their side of the cut, adding both cut points where
// the side changes. The order in which they are added fits a polygon of positive getArea; both
// pieces then keep that winding.
void BodySlicer::splitPolygon(const std::vector<rt::Vec2>& polygon, rt::Vec2 e, rt::Vec2 x,
                              std::vector<rt::Vec2>& piece1, std::vector<rt::Vec2>& piece2) {
    piece1.clear();
    piece2.clear();
    const rt::Vec2 c = (e + x) * 0.5;
    const double rho = std::atan2(e.y - x.y, e.x - x.x);
    int side = 0;
    bool cut1 = false, cut2 = false;
    for (const rt::Vec2& v : polygon) {
        double alpha = std::atan2(v.y - c.y, v.x - c.x) - rho;
        // Angles above pi need no wrap, since they fail the next test and belong to the second
        // piece anyway. For the square (0,0), (2,0), (2,2), (0,2) with e (1,0) and x (1,2), rho is
        // -pi/2: (2,0) gives pi/4 and goes to piece1, while (0,2) gives 5pi/4 and goes to piece2.
        if (alpha < -kPi) alpha += 2 * kPi;
        if (alpha > 0 && alpha <= kPi) {
            if (side == 2) {
                piece1.push_back(x);
                piece1.push_back(e);
                cut1 = true;
            }
            piece1.push_back(v);
            side = 1;
        } else {
            if (side == 1) {
                piece2.push_back(e);
                piece2.push_back(x);
                cut2 = true;
            }
            piece2.push_back(v);
            side = 2;
        }
    }
    // If the walk starts in this piece and ends in the other, the crossing back lies on the
    // closing edge and the loop never meets it, so the cut points are appended here. A piece that
    // got no vertices ends up with just these two points, which createSlice rejects.
    if (!cut1) {
        piece1.push_back(x);
        piece1.push_back(e);
    }
    if (!cut2) {
        piece2.push_back(e);
        piece2.push_back(x);
    }
}

BodySlicer::Result BodySlicer::sliceBody(rt::PhysicsBody& body, rt::Point impact, double lo, double hi,
                                         const PieceKind& kind) {
    // With lo 0.2, hi 0.3 and a draw of 0.5 the cut lies at 0.25 turn, or pi/2.
    const double theta = (lo + rt::Random::uniform() * (hi - lo)) * 2 * kPi;
    return sliceAt(body, impact, theta, kind);
}

BodySlicer::Result BodySlicer::sliceAt(rt::PhysicsBody& body, rt::Point impact, double theta,
                                       const PieceKind& kind) {
    Result result;
    if (!kind.make || !body.hasBody() || body.world() != &world_ || world_.locked()) {
        rt::Log::warn("BodySlicer: nothing to cut here");
        return result;
    }
    if (!std::isfinite(theta) || !std::isfinite(impact.x) || !std::isfinite(impact.y)) {
        rt::Log::warn("BodySlicer: non-finite cut line ignored");
        return result;
    }
    // Limits the rays to this body, so whatever else lies on the line is passed over.
    explodingBodies_ = {&body};
    const rt::Vec2 dir{std::cos(theta), std::sin(theta)};
    const rt::Vec2 p1 = rt::Vec2(impact.x, impact.y) / world_.scale - dir * (kHalfLine / world_.scale);
    const rt::Vec2 p2 = rt::Vec2(impact.x, impact.y) / world_.scale + dir * (kHalfLine / world_.scale);

    std::vector<rt::PhysicsBody*> affectedByLaser;
    std::vector<rt::Vec2> entryPoint;
    struct Pending {
        rt::PhysicsBody* body;
        rt::Vec2 entry, exit;
        std::vector<rt::Vec2> polygon;
    };
    std::vector<Pending> splits;
    // Returning 1 lets the ray go on at full length. The first hit on the body is kept as the
    // entry, and a further hit completes a split. A ray that starts inside a polygon does not
    // report it, so a line ending within the body yields one hit and no cut.
    auto laserFired = [&](b2Fixture* fixture, const rt::Vec2& point, const rt::Vec2&, double) -> double {
        rt::PhysicsBody* b = rt::PhysicsWorld::bodyOf(fixture);
        if (!b || std::find(explodingBodies_.begin(), explodingBodies_.end(), b) == explodingBodies_.end())
            return 1;
        auto it = std::find(affectedByLaser.begin(), affectedByLaser.end(), b);
        if (it == affectedByLaser.end()) {
            affectedByLaser.push_back(b);
            entryPoint.push_back(point);
            return 1;
        }
        const auto& owned = b->fixtures();
        const auto f = std::find(owned.begin(), owned.end(), fixture);
        const int index = f == owned.end() ? 0 : static_cast<int>(f - owned.begin());
        splits.push_back({b, entryPoint[it - affectedByLaser.begin()], point, b->polygonWorld(index)});
        return 1;
    };
    world_.rayCast(p1, p2, laserFired);
    world_.rayCast(p2, p1, laserFired);

    // Splitting waits until both rays are done, because it adds and removes bodies in the world
    // the rays walk through.
    for (auto& s : splits)
        if (s.polygon.size() >= 3 && finite(s.polygon))
            split(*s.body, s.entry, s.exit, s.polygon, kind, result);
    explodingBodies_.clear();
    return result;
}

void BodySlicer::split(rt::PhysicsBody& body, rt::Vec2 entry, rt::Vec2 exit,
                       const std::vector<rt::Vec2>& polygon, const PieceKind& kind, Result& result) {
    std::vector<rt::Vec2> v1, v2;
    splitPolygon(polygon, entry, exit, v1, v2);
    auto keep = body.self(); // the body leaves its parent last
    auto piece1 = createSlice(v1, body, kind);
    auto piece2 = createSlice(v2, body, kind);

    rt::DisplayNode* parent = body.parent();
    for (const rt::JointLink& link : body.joints()) {
        if (!link.node) continue; // the pointer drag ends with the body
        auto old = std::static_pointer_cast<rt::PhysicsJoint>(link.node->self());
        SlicedBodyShape* holder = nullptr;
        if (piece1 && piece2)
            holder = piece1->testPoint(link.anchor) ? piece1.get() : piece2.get();
        else
            holder = piece1 ? piece1.get() : piece2.get(); // the only piece made takes every joint
        old->remove();
        if (!holder || !parent) continue; // nothing left to hold: the joint goes with the body
        // The anchor is in world metres; the weld needs it in pixels of the parent's frame.
        const rt::Point at = world_.parentToWorld(body).inverted().apply(world_.toPixels(link.anchor));
        auto weld = rt::PhysicsJoint::makeWeld(holder, link.other, at);
        parent->addChildAbove(weld, body);
    }
    // Removed only now, since the pieces and welds take their depth, parent and frame from it.
    // This happens even when both halves were too small, so a cut can succeed with no pieces.
    body.removeFromParent();
    if (piece1) result.pieces.push_back(piece1.get());
    if (piece2) result.pieces.push_back(piece2.get());
    result.cut = true;
}

std::shared_ptr<SlicedBodyShape> BodySlicer::createSlice(const std::vector<rt::Vec2>& vertices,
                                                         rt::PhysicsBody& cut, const PieceKind& kind) {
    if (vertices.size() < 3 || !finite(vertices)) return nullptr;
    const double area = getArea(vertices, vertices.size());
    // Written as a negation so that a NaN area is refused too, along with small and negatively
    // wound outlines.
    if (!(area >= kMinArea)) return nullptr;
    const rt::Vec2 c = findCentroid(vertices, vertices.size());
    const double s = world_.scale;
    const double rot = cut.angle();
    SlicedBodyShape::Vertices outline;
    for (const rt::Vec2& v : vertices) {
        // The piece sits at the centroid with the cut body's rotation, so its vertices are stored
        // relative to the centroid with that rotation undone.
        const rt::Point p = turn({(v.x - c.x) * s, (v.y - c.y) * s}, -rot);
        outline.emplace_back(p.x, p.y);
    }
    const rt::Point origin = cut.positionPx();
    // Puts the picture's origin back where the cut body had it. With no rotation, an origin at
    // (100,100) and a centroid at (120,100) give (-20,0).
    rt::Point t = turn({origin.x - s * c.x, origin.y - s * c.y}, -rot);
    double textureRot = 0;
    if (kind.is && kind.is(cut)) {
        // A piece cut again already has an offset picture, so the offsets add up: -20 from the
        // first cut and -20 from the second give -40.
        if (auto* piece = dynamic_cast<SlicedBodyShape*>(&cut); piece && piece->texture) {
            t.x += piece->texture->x();
            t.y += piece->texture->y();
            textureRot = piece->texture->rotation();
        }
    }
    rt::DisplayNode* parent = cut.parent();
    if (!parent) return nullptr;
    const rt::Point at = world_.parentToWorld(cut).inverted().apply({c.x * s, c.y * s});
    const rt::Vec2 vel = cut.linearVelocity();
    auto piece = kind.make(outline, at.x, at.y, rot * 180 / kPi, vel.x, vel.y, cut.angularVelocity(), t.x,
                           t.y, textureRot);
    if (!piece) return nullptr;
    parent->addChildBelow(piece, cut);
    // Whether the body could be built is checked after the piece has joined the parent, so a
    // failed one must be taken out again.
    if (!piece->hasBody()) {
        rt::Log::warn("BodySlicer: a piece could not be built");
        piece->removeFromParent();
        return nullptr;
    }
    explodingBodies_.push_back(piece.get());
    return piece;
}
