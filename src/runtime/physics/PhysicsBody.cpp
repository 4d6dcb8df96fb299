/*
 * Ties a display clip to a Box2D body held by a PhysicsWorld. Until there is a body, setters store
 * overrides, start velocities or the display pose, and impulses and forces are queued in
 * pendingOps_. Afterwards reads come from the live body and changes go through withBody, which
 * puts them off while the world is locked. A kind drawn inside another body has no b2Body of its
 * own: bodyNode leads it to the enclosing one, where it changes material and filter settings on
 * its own fixtures only.
 */
#include "runtime/physics/PhysicsBody.h"

#include "runtime/core/Log.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cmath>

namespace rt {

namespace {
// Only these two spellings of each name count; anything else, "STATIC" included, gives a dynamic
// body.
b2BodyType typeFromName(const std::string& t) {
    if (t == "static" || t == "Static") return b2_staticBody;
    if (t == "kinematic" || t == "Kinematic") return b2_kinematicBody;
    return b2_dynamicBody;
}
bool finite(double v) {
    return std::isfinite(v);
}
} // namespace

PhysicsBody::PhysicsBody(const SymbolDef* symbol) : Clip(symbol) {
    if (symbol) outline_ = symbol->outline;
}

PhysicsBody::~PhysicsBody() {
    // The same release as in onRemovedFromStage, for a node destroyed while it is still in a
    // world.
    if (world_) world_->releaseBody(*this);
}

BodyProps PhysicsBody::props() const {
    // Merging works on a copy, so overrides_ keeps only what the setters wrote and nothing from
    // the placement or the symbol.
    BodyProps p = overrides_;
    if (placement() && placement()->body) p.mergeFrom(*placement()->body);
    if (symbol() && symbol()->body) p.mergeFrom(*symbol()->body);
    return p;
}

// Takes the three report switches out of the merged settings so that they can be read without
// merging again; a missing one is off. The setters below write the override and the cached switch
// together to keep them in step.
void PhysicsBody::cacheSwitches() {
    const BodyProps p = props();
    reportBegin_ = p.reportBeginContact.value_or(false);
    reportEnd_ = p.reportEndContact.value_or(false);
    reportPost_ = p.reportPostSolve.value_or(false);
}

void PhysicsBody::setReportBeginContact(bool on) {
    overrides_.reportBeginContact = reportBegin_ = on;
}
void PhysicsBody::setReportEndContact(bool on) {
    overrides_.reportEndContact = reportEnd_ = on;
}
void PhysicsBody::setReportPostSolve(bool on) {
    overrides_.reportPostSolve = reportPost_ = on;
}
bool PhysicsBody::draggable() const {
    return props().draggable.value_or(true);
}

void PhysicsBody::create() {
    PhysicsWorld* w = PhysicsWorld::of(*this);
    // In a world that is not built yet, this does nothing.
    if (w && w->isBuilt()) w->buildBody(*this);
}

void PhysicsBody::destroy() {}

void PhysicsBody::onAddedToStage() {
    Clip::onAddedToStage();
    // Prevents a second set-up when the node is already set up; onRemovedFromStage clears the
    // flag, so a node can leave and come back.
    if (setUp_) return;
    PhysicsWorld* w = PhysicsWorld::of(*this);
    if (w) {
        if (w->isBuilt()) w->adopt(*this);
    } else if (isKind()) {
        // A kind in no world takes only its display settings.
        setUp_ = true;
        create();
    }
}

void PhysicsBody::onRemovedFromStage() {
    if (setUp_) {
        // Cleared before destroy() runs, so a nested removal cannot run it twice.
        setUp_ = false;
        destroy();
    }
    if (world_) world_->releaseBody(*this);
    Clip::onRemovedFromStage();
}

// The node whose b2Body this one acts on: itself if it has one, else the enclosing node if that
// has one, else null. Callers must be ready for null.
PhysicsBody* PhysicsBody::bodyNode() const {
    if (body_) return const_cast<PhysicsBody*>(this);
    return enclosing_ && enclosing_->body_ ? enclosing_ : nullptr;
}

// The one way to change the body. With no body the operation is queued; while the world is locked
// it waits for the end of the step, because Box2D does not allow bodies to be moved or fixtures
// changed during one; otherwise it runs at once. A caller inside a step therefore still reads the
// old values after the call.
void PhysicsBody::withBody(std::function<void(b2Body&)> fn) {
    PhysicsBody* h = bodyNode();
    if (!h) {
        pendingOps_.push_back(std::move(fn));
        return;
    }
    if (world_ && world_->locked()) {
        world_->runAfterStep(
            [this, fn = std::move(fn)] {
                // Looked up again, since the body may have gone or been replaced by the time the
                // step ends; with no body left the operation is dropped.
                if (PhysicsBody* h2 = bodyNode()) fn(*h2->body_);
            },
            Owner(*this));
        return;
    }
    fn(*h->body_);
}

void PhysicsBody::forEachOwnedFixture(const std::function<void(b2Fixture&)>& fn) {
    // A drawn body reaches every fixture on its b2Body, those of kinds inside it included. A kind
    // goes through its own list, so its friction can change without touching the rest of the
    // enclosing body.
    if (body_ && !isKind()) {
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
            fn(*f);
        return;
    }
    for (b2Fixture* f : fixtures_)
        fn(*f);
}

void PhysicsBody::setOutline(std::vector<std::vector<Point>> polygons) {
    outline_ = std::move(polygons);
    // Without a body, storing the polygons is enough: localShapes reads them when it is asked for
    // shapes.
    if (!body_) return;
    if (world_->locked()) {
        world_->runAfterStep([this] { applyOutlineNow(); }, Owner(*this));
        return;
    }
    applyOutlineNow();
}

void PhysicsBody::applyOutlineNow() {
    // This may run after a step, when the body or world may already be gone.
    if (!body_ || !world_) return;
    // Loops over a copy, so the walk stays valid even if fixtures_ changes during it.
    for (b2Fixture* f : std::vector<b2Fixture*>(fixtures_))
        world_->destroyFixtureLater(f);
    fixtures_.clear();
    world_->addFixtures(*this, *this);
}

// One shape for each outline polygon. BoxShape and CircleShape override this and derive their
// shape from the drawing's bounds instead.
void PhysicsBody::localShapes(std::vector<LocalShape>& out) const {
    for (const auto& poly : outline_) {
        LocalShape s;
        s.polygon = poly;
        out.push_back(std::move(s));
    }
}

void PhysicsBody::setInitialVelocity(Vec2 linear, double angular) {
    // One bad component rejects both values, so the earlier pair stays whole. Until there is a
    // body, linearVelocity() and angularVelocity() return this pair.
    if (!linear.isFinite() || !finite(angular)) {
        Log::warn("physics: non-finite initial velocity of " + name() + " ignored");
        return;
    }
    initialVelocity_ = linear;
    initialAngular_ = angular;
}

// ---- reads ------------------------------------------------------------------------------------------

Point PhysicsBody::positionPx() const {
    if (body_ && world_) return world_->toPixels(Vec2(body_->GetPosition()));
    // A node that is itself the world has no pose within it, so it falls through to its own x and
    // y, as does a node in no world.
    if (PhysicsWorld* w = PhysicsWorld::of(*this); w && w != static_cast<const DisplayNode*>(this))
        return w->nodeToWorld(*this).apply({0, 0});
    return {x(), y()};
}

Vec2 PhysicsBody::position() const {
    if (body_) return Vec2(body_->GetPosition());
    const Point p = positionPx();
    const PhysicsWorld* w = PhysicsWorld::of(*this);
    // Without a world, 30 pixels count as one metre: x 60 reads as 2.
    const double s = w ? w->scale : 30;
    return {p.x / s, p.y / s};
}

double PhysicsBody::angle() const {
    if (body_) return body_->GetAngle();
    // The display keeps degrees, physics radians: 180 reads as about 3.14.
    return degToRad(rotation());
}

Vec2 PhysicsBody::worldCenter() const {
    PhysicsBody* h = bodyNode();
    // For a kind inside a drawn body this is the centre of mass of the whole enclosing body, not
    // of the kind. mass() likewise covers the whole body.
    return h ? Vec2(h->body_->GetWorldCenter()) : position();
}

Vec2 PhysicsBody::linearVelocity() const {
    PhysicsBody* h = bodyNode();
    return h ? Vec2(h->body_->GetLinearVelocity()) : initialVelocity_;
}

double PhysicsBody::angularVelocity() const {
    PhysicsBody* h = bodyNode();
    return h ? h->body_->GetAngularVelocity() : initialAngular_;
}

double PhysicsBody::mass() const {
    PhysicsBody* h = bodyNode();
    return h ? h->body_->GetMass() : 0;
}

bool PhysicsBody::isAwake() const {
    PhysicsBody* h = bodyNode();
    return h ? h->body_->IsAwake() : props().awake.value_or(true);
}

bool PhysicsBody::isActive() const {
    PhysicsBody* h = bodyNode();
    return h ? h->body_->IsEnabled() : props().active.value_or(true);
}

std::string PhysicsBody::bodyType() const {
    PhysicsBody* h = bodyNode();
    // Without a body the setting comes back as it was written, so "Static" stays capitalised; a
    // live body always gives lower case.
    if (!h) return props().type.value_or("dynamic");
    switch (h->body_->GetType()) {
    case b2_staticBody:
        return "static";
    case b2_kinematicBody:
        return "kinematic";
    default:
        return "dynamic";
    }
}

// ---- writes -----------------------------------------------------------------------------------------

void PhysicsBody::setActive(bool on) {
    // The override is stored whether or not there is a body, so props() keeps carrying it. The
    // bodyNode() test keeps withBody from queueing the same change in pendingOps_ as well. The
    // setters below follow this pattern.
    overrides_.active = on;
    if (bodyNode()) withBody([on](b2Body& b) { b.SetEnabled(on); });
}

void PhysicsBody::setAwake(bool on) {
    overrides_.awake = on;
    if (bodyNode()) withBody([on](b2Body& b) { b.SetAwake(on); });
}

void PhysicsBody::setSleepingAllowed(bool on) {
    overrides_.allowSleep = on;
    if (bodyNode()) withBody([on](b2Body& b) { b.SetSleepingAllowed(on); });
}

void PhysicsBody::setType(const std::string& type) {
    overrides_.type = type;
    const b2BodyType t = typeFromName(type);
    if (bodyNode()) withBody([t](b2Body& b) { b.SetType(t); });
}

void PhysicsBody::setTransform(Vec2 p, double a) {
    if (!p.isFinite() || !finite(a)) {
        Log::warn("physics: non-finite transform of " + name() + " skipped");
        return;
    }
    if (!bodyNode()) {
        // Metres and radians become pixels and degrees: at scale 30, (2, 1) is placed at x 60, y
        // 30.
        const double s = world_ ? world_->scale : 30;
        setPosition(p.x * s, p.y * s); // before the build the display pose is what gets built
        setRotation(radToDeg(a));
        return;
    }
    withBody([this, p, a](b2Body& b) {
        b.SetTransform(p.toB2(), static_cast<float>(a));
        // Only a node with its own body follows the move. For a kind inside another body, b
        // belongs to the enclosing node and its pose is not this node's.
        if (world_ && &b == body_) world_->syncNode(*this, b);
    });
}

void PhysicsBody::setAngle(double a) {
    if (!finite(a)) {
        Log::warn("physics: non-finite angle of " + name() + " skipped");
        return;
    }
    if (!bodyNode()) {
        setRotation(radToDeg(a));
        return;
    }
    withBody([this, a](b2Body& b) {
        // Keeps the body's origin in place, so the body turns about that point and not about its
        // centre of mass.
        b.SetTransform(b.GetPosition(), static_cast<float>(a));
        if (world_ && &b == body_) world_->syncNode(*this, b);
    });
}

// The opposite direction to syncNode: the display pose is pushed into the body. Only a node with
// its own body does this.
void PhysicsBody::syncFromDisplay() {
    if (!body_ || !world_) return;
    const Matrix m = world_->nodeToWorld(*this);
    const Vec2 p = world_->toMetres(m.apply({0, 0}));
    // (a, b) is where the x axis points, so a positive scale does not affect the angle: a 0 and b
    // 2 give a quarter turn.
    const double a = std::atan2(m.b, m.a);
    if (!p.isFinite() || !finite(a)) return;
    withBody([p, a](b2Body& b) {
        b.SetTransform(p.toB2(), static_cast<float>(a));
        // SetTransform alone leaves a sleeping body asleep, and it would hang in its new place
        // until something woke it.
        b.SetAwake(true);
    });
}

void PhysicsBody::setLinearVelocity(Vec2 v) {
    if (!v.isFinite()) {
        Log::warn("physics: non-finite velocity of " + name() + " skipped");
        return;
    }
    // Before there is a body this replaces the initial velocity; afterwards it changes only the
    // live one.
    if (!bodyNode()) {
        initialVelocity_ = v;
        return;
    }
    withBody([v](b2Body& b) { b.SetLinearVelocity(v.toB2()); });
}

void PhysicsBody::setAngularVelocity(double w) {
    if (!finite(w)) {
        Log::warn("physics: non-finite angular velocity of " + name() + " skipped");
        return;
    }
    if (!bodyNode()) {
        initialAngular_ = w;
        return;
    }
    withBody([w](b2Body& b) { b.SetAngularVelocity(static_cast<float>(w)); });
}

void PhysicsBody::applyLinearImpulse(Vec2 impulse, Vec2 point) {
    // Zero is refused because the call below wakes the body even when nothing would move.
    if (!impulse.isFinite() || !point.isFinite() || impulse.lengthSquared() == 0) {
        Log::warn("physics: impulse on " + name() + " skipped (zero or not finite)");
        return;
    }
    // The point is in world metres; an impulse that does not pass through the centre of mass also
    // adds spin.
    withBody([impulse, point](b2Body& b) { b.ApplyLinearImpulse(impulse.toB2(), point.toB2(), true); });
}

void PhysicsBody::applyLinearImpulseAtCenter(Vec2 impulse) {
    if (!impulse.isFinite() || impulse.lengthSquared() == 0) {
        Log::warn("physics: impulse on " + name() + " skipped (zero or not finite)");
        return;
    }
    withBody([impulse](b2Body& b) { b.ApplyLinearImpulseToCenter(impulse.toB2(), true); });
}

void PhysicsBody::applyTorque(double torque) {
    if (!finite(torque)) {
        Log::warn("physics: non-finite torque on " + name() + " skipped");
        return;
    }
    // Box2D applies torque, like force, over the length of a step, where an impulse changes the
    // velocity at once.
    withBody([torque](b2Body& b) { b.ApplyTorque(static_cast<float>(torque), true); });
}

void PhysicsBody::applyForce(Vec2 force) {
    if (!force.isFinite()) {
        Log::warn("physics: non-finite force on " + name() + " skipped");
        return;
    }
    withBody([force](b2Body& b) { b.ApplyForceToCenter(force.toB2(), true); });
}

void PhysicsBody::setDensity(double density) {
    if (!finite(density) || density < 0) {
        Log::warn("physics: bad density for " + name() + " skipped");
        return;
    }
    overrides_.density = density;
    if (!bodyNode()) return;
    withBody([this, density](b2Body& b) {
        forEachOwnedFixture([density](b2Fixture& f) { f.SetDensity(static_cast<float>(density)); });
        // Box2D does not recompute the mass when a fixture's density changes; without this call
        // the body would keep its old mass.
        b.ResetMassData();
    });
}

void PhysicsBody::setFriction(double friction) {
    if (!finite(friction)) return;
    overrides_.friction = friction;
    if (!bodyNode()) return;
    // Box2D mixes friction and restitution into a contact when the contact is made, so a new value
    // reaches later contacts and not those already touching.
    withBody([this, friction](b2Body&) {
        forEachOwnedFixture([friction](b2Fixture& f) { f.SetFriction(static_cast<float>(friction)); });
    });
}

void PhysicsBody::setRestitution(double restitution) {
    if (!finite(restitution)) return;
    overrides_.restitution = restitution;
    if (!bodyNode()) return;
    withBody([this, restitution](b2Body&) {
        forEachOwnedFixture(
            [restitution](b2Fixture& f) { f.SetRestitution(static_cast<float>(restitution)); });
    });
}

void PhysicsBody::setSensor(bool sensor) {
    overrides_.sensor = sensor;
    if (!bodyNode()) return;
    withBody(
        [this, sensor](b2Body&) { forEachOwnedFixture([sensor](b2Fixture& f) { f.SetSensor(sensor); }); });
}

void PhysicsBody::setCategoryBits(int bits) {
    overrides_.categoryBits = bits;
    if (!bodyNode()) return;
    withBody([this, bits](b2Body&) {
        forEachOwnedFixture([bits](b2Fixture& f) {
            // Read, changed and written back whole, so that the mask and group stay as they were.
            // Box2D keeps 16 bits: 65537 is stored as 1.
            b2Filter fl = f.GetFilterData();
            fl.categoryBits = static_cast<uint16>(bits);
            f.SetFilterData(fl);
        });
    });
}

void PhysicsBody::setMaskBits(int bits) {
    overrides_.maskBits = bits;
    if (!bodyNode()) return;
    withBody([this, bits](b2Body&) {
        forEachOwnedFixture([bits](b2Fixture& f) {
            b2Filter fl = f.GetFilterData();
            // The cast turns -1 into 65535, a mask with every category set.
            fl.maskBits = static_cast<uint16>(bits);
            f.SetFilterData(fl);
        });
    });
}

// ---- queries ----------------------------------------------------------------------------------------

std::vector<JointLink> PhysicsBody::joints() const {
    std::vector<JointLink> out;
    // A kind inside another body gets an empty list; the joints are listed on the enclosing node.
    if (!body_) return out;
    for (b2JointEdge* e = body_->GetJointList(); e; e = e->next) {
        JointLink l;
        l.joint = e->joint;
        // The user data is cast back unchecked, so each joint and body here must have stored a
        // pointer of exactly this type, or null.
        l.node = reinterpret_cast<PhysicsJoint*>(e->joint->GetUserData().pointer);
        l.other = reinterpret_cast<PhysicsBody*>(e->other->GetUserData().pointer);
        // Which body is A depends on how the joint was made; the swap makes anchor the point on
        // this body and otherAnchor the one on the other.
        const bool isA = e->joint->GetBodyA() == body_;
        l.anchor = Vec2(isA ? e->joint->GetAnchorA() : e->joint->GetAnchorB());
        l.otherAnchor = Vec2(isA ? e->joint->GetAnchorB() : e->joint->GetAnchorA());
        out.push_back(l);
    }
    return out;
}

bool PhysicsBody::testPoint(Vec2 p) const {
    if (!p.isFinite()) return false;
    // A node with a body but no fixtures of its own answers for everything on that body, such as
    // the kinds drawn inside it. bounds() does the same.
    if (body_ && fixtures_.empty()) {
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
            if (f->TestPoint(p.toB2())) return true;
        return false;
    }
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(p.toB2())) return true;
    return false;
}

Rect PhysicsBody::bounds() const {
    std::vector<b2Fixture*> fs = fixtures_;
    if (body_ && fs.empty())
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
            fs.push_back(f);
    bool any = false;
    // b2AABB starts uninitialised, so the first box is copied and only later ones are combined
    // with it. The result is in world metres.
    b2AABB box;
    for (b2Fixture* f : fs) {
        // Circles and polygons have one child; a chain shape has one for each edge.
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), i);
            if (!any)
                box = a, any = true;
            else
                box.Combine(a);
        }
    }
    if (!any) return {};
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

std::vector<Vec2> PhysicsBody::polygonWorld(int index) const {
    std::vector<Vec2> out;
    // The index counts this node's own fixtures. An index out of range, or a fixture that is not a
    // polygon, gives an empty list.
    if (index < 0 || index >= static_cast<int>(fixtures_.size())) return out;
    const b2Fixture* f = fixtures_[index];
    if (f->GetType() != b2Shape::e_polygon) return out;
    const auto* s = static_cast<const b2PolygonShape*>(f->GetShape());
    const b2Transform& t = f->GetBody()->GetTransform();
    // Vertices are stored in the body's frame; b2Mul turns and moves them into the world. Box2D
    // may have reordered them when it built the hull, so they need not start where the outline
    // does.
    for (int i = 0; i < s->m_count; ++i)
        out.emplace_back(b2Mul(t, s->m_vertices[i]));
    return out;
}

} // namespace rt
