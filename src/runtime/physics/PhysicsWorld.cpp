/*
 * Runs a Box2D world as a display container and keeps its bodies and joints in step with their
 * nodes. Set-up walks the descendants, building bodies before the joints that need them. After
 * that each advance() moves the pins, steps the engine, copies poses back to the nodes, empties
 * queue_ and moves the camera. Engine objects hold raw node pointers in their user data and nodes
 * hold raw engine pointers, so every release has to cut both sides. inStep_ and inQuery_ together
 * mean locked: engine changes asked for then wait in queue_ until flush() runs them.
 */
#include "runtime/physics/PhysicsWorld.h"

#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/BoxShape.h"
#include "runtime/physics/CircleShape.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/physics/PolygonTools.h"
#include "runtime/physics/WorldChild.h"
#include "runtime/physics/WorldListener.h"

#include <box2d/box2d.h>

#include <cmath>
#include <exception>
#include <string>

namespace rt {

namespace {
template <class C> void addRole(const char* name) {
    // The factory has no captures and makes a new shared node on each call, handing it the symbol
    // it was asked for.
    ClassRegistry::instance().add(
        name, [](const SymbolDef* s) -> std::shared_ptr<DisplayNode> { return std::make_shared<C>(s); });
}
// Static registration, kept in this file so that any program using a world links every role.
const bool kRolesRegistered = [] {
    // The initialiser exists for its side effect; the bool only gives the call something to
    // initialise at static start-up.
    PhysicsWorld::registerRoles();
    return true;
}();
} // namespace

void PhysicsWorld::registerRoles() {
    addRole<PhysicsWorld>("PhysicsWorld");
    addRole<PhysicsBody>("PhysicsBody");
    addRole<BoxShape>("BoxShape");
    addRole<CircleShape>("CircleShape");
    addRole<PhysicsJoint>("PhysicsJoint");
    addRole<WorldChild>("WorldChild");
}

PhysicsWorld::PhysicsWorld(const SymbolDef* symbol) : Clip(symbol) {
    (void)kRolesRegistered;
}

// Goes straight to endEngine: destroy() is virtual and may only set endPending_, leaving the work
// to a flush this object would not live to run.
PhysicsWorld::~PhysicsWorld() {
    endEngine();
}

// The search starts at the node itself, so a world yields itself, and a node inside nested worlds
// belongs to the innermost one.
PhysicsWorld* PhysicsWorld::of(const DisplayNode& node) {
    for (const DisplayNode* n = &node; n; n = n->parent())
        if (auto* w = dynamic_cast<const PhysicsWorld*>(n)) return const_cast<PhysicsWorld*>(w);
    return nullptr;
}

void PhysicsWorld::setGravity(Vec2 g) {
    if (!g.isFinite()) {
        Log::warn("physics: gravity is not finite, ignored");
        return;
    }
    // Kept even when there is no engine yet, because buildEngine reads it for the new world.
    gravity_ = g;
    if (world_) world_->SetGravity(g.toB2());
}

// ---- set-up and tear-down ---------------------------------------------------------------------------

void PhysicsWorld::onAddedToStage() {
    Clip::onAddedToStage();
    if (!world_) {
        // An override may set switches and then call the base, which builds the engine and sets up
        // bodies and joints. The subtree pass below then runs the rigs and picks up whatever
        // create() left out; the setUp_ flags keep it from building anything twice.
        create();
        if (!built_) buildEngine(); // a level that never called the base still gets its world
        setUpSubtree(*this, false, true);
    }
    if (Stage* s = stage()) {
        listenWhileShown(s->physicsPhase, std::function<void()>([this] { advance(); }));
        // Old connections are dropped before new ones are made, so a repeated call does not leave
        // two live handlers. Move and release are heard on the stage, since a drag must go on when
        // the pointer leaves the body; presses are heard on this node.
        stageMove_.disconnect();
        stageUp_.disconnect();
        stageMove_ = s->addEventListener(
            ev::MouseMove, [this](TreeEvent& e) { pointerMove(static_cast<PointerEvent&>(e).stagePoint()); },
            Owner(*this));
        stageUp_ = s->addEventListener(
            ev::MouseUp, [this](TreeEvent&) { pointerUp(); }, Owner(*this));
        press_.disconnect();
        press_ = addEventListener(ev::MouseDown,
                                  [this](TreeEvent& e) { pointerDown(static_cast<PointerEvent&>(e)); });
    }
}

void PhysicsWorld::onRemovedFromStage() {
    stageMove_.disconnect();
    stageUp_.disconnect();
    press_.disconnect();
    // destroy() is virtual and runs before the base class handles the removal. If this happens
    // inside a step, the engine lives on until the flush that follows.
    if (world_) destroy();
    Clip::onRemovedFromStage();
}

// Rigs are left out here so that their create() runs only after an override of this method has
// finished, when onAddedToStage makes its own pass.
void PhysicsWorld::create() {
    if (!built_) buildEngine();
    setUpSubtree(*this, false, false);
}

// The engine cannot be deleted while it is stepping or casting a ray, so a locked world is only
// marked and flush() ends it. During a flush the world is not locked and ends at once.
void PhysicsWorld::destroy() {
    endDrag();
    if (locked()) {
        endPending_ = true;
    } else {
        endEngine();
    }
}

void PhysicsWorld::buildEngine() {
    world_ = std::make_unique<b2World>(gravity_.toB2());
    listener_ = std::make_unique<WorldListener>(*this);
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(listener_.get());
    // Read once, at build time: changing the switch later does not reach an engine that already
    // exists.
    world_->SetAllowSleeping(allowSleeping);
    // A default definition gives a static body at the origin. It has no node in its user data, so
    // loops over bodies must expect null there.
    b2BodyDef gd;
    ground_ = world_->CreateBody(&gd);
    built_ = true;
}

// Does nothing without an engine, so it can be called again. Afterwards the nodes are unbuilt and
// the world can be created anew.
void PhysicsWorld::endEngine() {
    if (!world_) return;
    // Every handle points at live nodes or is zero: clear the nodes' side before the engine goes.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        // A fixture's owner may be a kind drawn inside another body. Such a node has no engine
        // body of its own, so it is reachable only through its fixtures.
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (auto* o = ownerOf(f)) {
                o->fixtures_.clear();
                o->enclosing_ = nullptr;
                o->world_ = nullptr;
                o->setUp_ = false;
            }
        if (auto* n = reinterpret_cast<PhysicsBody*>(b->GetUserData().pointer)) {
            n->body_ = nullptr;
            n->world_ = nullptr;
            n->setUp_ = false;
        }
    }
    for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext())
        if (auto* n = reinterpret_cast<PhysicsJoint*>(j->GetUserData().pointer)) {
            n->joint_ = nullptr;
            n->world_ = nullptr;
            n->setUp_ = false;
        }
    drag_ = nullptr;
    ground_ = nullptr;
    // This may run from inside flush(). The entry being run was already moved out of the queue, so
    // clearing it just ends that loop.
    queue_.clear();
    pendingFixtures_.clear();
    pendingJoints_.clear();
    // The engine holds a raw pointer to the listener, so the listener is detached first and freed
    // only after the world.
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_.reset();
    listener_.reset();
    built_ = false;
    endPending_ = false;
    // Rigs have no engine object, and some bodies or joints may have been set up without getting
    // one. The loops above miss these, and a flag left on would make the next set-up skip them.
    forEachDescendant<WorldChild>([](WorldChild& r) { r.setUp_ = false; });
    forEachDescendant<PhysicsBody>([](PhysicsBody& b) { b.setUp_ = false; });
    forEachDescendant<PhysicsJoint>([](PhysicsJoint& j) { j.setUp_ = false; });
}

// Called for a node that joins a world already built; before that, the set-up of the whole world
// will find the node anyway.
void PhysicsWorld::adopt(DisplayNode& node) {
    if (!isBuilt()) return;
    if (locked()) {
        runAfterStep(
            [this, &node] {
                // By the time the queue runs, the node may have been moved to another world or
                // taken off the stage, so both are checked again. The Owner covers the case where
                // it was destroyed.
                if (of(node) == this && node.onStage()) setUpSubtree(node, true, true);
            },
            Owner(node));
        return;
    }
    setUpSubtree(node, true, true);
}

// Sets up the nodes under root in three passes: bodies, joints, then rigs if asked for. Nodes
// whose nearest world is another one are skipped.
void PhysicsWorld::setUpSubtree(DisplayNode& root, bool includeRoot, bool rigs) {
    if (!isBuilt()) return;
    // The create() calls run overridable code that might drop the last reference to root while it
    // is being walked.
    auto keep = root.keepAlive();
    std::vector<std::weak_ptr<DisplayNode>> built;
    auto body = [&](PhysicsBody& b) {
        if (b.setUp_ || of(b) != this) return;
        // Set before create(), so that a nested set-up started from there does not build the same
        // body again.
        b.setUp_ = true;
        b.create();
        // Weak pointers, because the create() of a later node may destroy a body already on the
        // list.
        if (b.bodyNode() && !b.pendingOps_.empty()) built.push_back(b.weak_from_this());
    };
    auto joint = [&](PhysicsJoint& j) {
        if (j.setUp_ || of(j) != this) return;
        j.setUp_ = true;
        j.create();
    };
    auto rig = [&](WorldChild& r) {
        if (r.setUp_ || of(r) != this) return;
        r.setUp_ = true;
        r.create();
    };
    if (includeRoot)
        if (auto* b = dynamic_cast<PhysicsBody*>(&root)) body(*b);
    root.forEachDescendant<PhysicsBody>(body);
    // Values written before the build (density, impulses ...) once all fixtures exist.
    for (auto& w : built) {
        auto* b = dynamic_cast<PhysicsBody*>(w.lock().get());
        if (!b) continue;
        // The list is moved out first, so an operation that adds another does not change the
        // vector being walked. bodyNode() is asked again for each one because an operation may
        // release the body.
        auto ops = std::move(b->pendingOps_);
        b->pendingOps_.clear();
        for (auto& op : ops)
            if (PhysicsBody* h = b->bodyNode()) op(*h->body_);
    }
    if (includeRoot)
        if (auto* j = dynamic_cast<PhysicsJoint*>(&root)) joint(*j);
    root.forEachDescendant<PhysicsJoint>(joint);
    if (!rigs) return;
    if (includeRoot)
        if (auto* r = dynamic_cast<WorldChild*>(&root)) rig(*r);
    root.forEachDescendant<WorldChild>(rig);
}

// ---- frames -----------------------------------------------------------------------------------------

Matrix PhysicsWorld::nodeToWorld(const DisplayNode& node) const {
    // Each parent's matrix goes on the left, so the node's own transform applies first. This
    // world's matrix is left out: moving the world for the camera does not change physics
    // coordinates.
    Matrix m;
    for (const DisplayNode* n = &node; n && n != this; n = n->parent())
        m = n->localMatrix() * m;
    return m;
}

Matrix PhysicsWorld::parentToWorld(const DisplayNode& node) const {
    // A direct child's parent space is the world's pixel space, hence the identity.
    if (!node.parent() || node.parent() == this) return {};
    return nodeToWorld(*node.parent());
}

void PhysicsWorld::runAfterStep(std::function<void()> fn, Owner owner) {
    if (!fn) return;
    // Calls made while flushing are queued too, although the engine is free by then; running them
    // at once would put them ahead of entries already waiting.
    if (locked() || flushing_) {
        queue_.push_back({std::move(fn), std::move(owner)});
        return;
    }
    if (owner.alive()) fn();
}

void PhysicsWorld::advance() {
    // Guards against a nested call from a contact handler or an after-step function.
    if (!world_ || inStep_ || flushing_) return;
    // Queued functions and step handlers may release this world, and members are still used after
    // them.
    auto keep = keepAlive();
    updatePins();
    // A paused world skips only the engine step. Pins, display sync, the queue, the camera and the
    // step signal still run.
    if (!paused) {
        const double dt = timeStep;
        if (std::isfinite(dt) && dt > 0) {
            // Contact callbacks arrive during Step, and this flag is what sends their engine
            // changes to the queue.
            inStep_ = true;
            world_->Step(static_cast<float>(dt), velocityIterations, positionIterations);
            inStep_ = false;
        } else {
            Log::warnOnce("physics.dt", "physics: time step must be positive, step skipped");
        }
    }
    if (world_) syncDisplay();
    flush();
    // Checked again because the flush may have ended the engine.
    if (world_) updateCamera();
    step.emit();
}

// Runs entries in order until none are left, including those added by the entries themselves. A
// nested call returns at once and leaves its entries to the outer loop.
void PhysicsWorld::flush() {
    if (flushing_) return;
    flushing_ = true;
    while (!queue_.empty()) {
        // Taken out before it runs, since the function may push to the queue or clear it.
        Deferred d = std::move(queue_.front());
        queue_.pop_front();
        if (!d.owner.alive()) continue;
        // Holds the owner for the length of the call, so the function cannot destroy it halfway
        // through.
        auto keep = d.owner.keepAlive();
        // One failing entry is logged and the rest still run; otherwise flushing_ would stay set
        // and block every later advance().
        try {
            d.fn();
        } catch (const std::exception& e) {
            Log::warn(std::string("physics: after-step call failed: ") + e.what());
        }
    }
    flushing_ = false;
    // Carries out a destroy() asked for while locked, after the queued work has had its turn.
    if (endPending_) endEngine();
}

// Copies engine poses to the nodes in pixels. At scale 30 a body at (2, 1) m shows at (60, 30) px
// in world space; a nested node then needs this taken into its parent's frame.
void PhysicsWorld::syncDisplay() {
    // Siblings come in runs: keep the last parent's inverse frame.
    const DisplayNode* lastParent = nullptr;
    Matrix inv;
    double parentDeg = 0;
    auto frameOf = [&](const DisplayNode& n) {
        if (n.parent() == lastParent) return;
        lastParent = n.parent();
        const Matrix m = parentToWorld(n);
        inv = m.inverted();
        // A nested node's rotation is relative to its parent: a body at 90 degrees under a parent
        // turned by 30 gets 60.
        parentDeg = radToDeg(std::atan2(m.b, m.a));
    };
    bool moved = false;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        // Static and sleeping bodies keep the pose their nodes have, so writing it again would be
        // wasted work.
        if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        moved = true;
        auto* n = reinterpret_cast<PhysicsBody*>(b->GetUserData().pointer);
        // Null for a body whose node was released while the engine body still waits in the queue.
        if (!n) continue;
        const b2Vec2 p = b->GetPosition();
        Point px{p.x * scale, p.y * scale};
        double deg = radToDeg(b->GetAngle());
        if (n->parent() != this) {
            frameOf(*n);
            px = inv.apply(px);
            deg -= parentDeg;
        }
        n->setPosition(px.x, px.y);
        n->setRotation(deg);
    }
    // Anchors move only with a body that is awake: a world at rest has nothing more to sync.
    for (b2Joint* j = moved ? world_->GetJointList() : nullptr; j; j = j->GetNext()) {
        auto* n = reinterpret_cast<PhysicsJoint*>(j->GetUserData().pointer);
        // A pin's node drives the joint, so writing the anchor back would overwrite the position
        // it is meant to follow. The pointer drag's joint has no node at all.
        if (!n || j->GetType() == e_mouseJoint) continue;
        if (!j->GetBodyA()->IsAwake() && !j->GetBodyB()->IsAwake()) continue;
        const b2Vec2 a = j->GetAnchorA();
        Point px{a.x * scale, a.y * scale};
        if (n->parent() != this) {
            frameOf(*n);
            px = inv.apply(px);
        }
        n->setPosition(px.x, px.y);
    }
}

// The same conversion as in syncDisplay for a single body, whether or not it is awake, and without
// the cached parent frame.
void PhysicsWorld::syncNode(PhysicsBody& n, const b2Body& b) {
    const b2Vec2 p = b.GetPosition();
    Point px{p.x * scale, p.y * scale};
    double deg = radToDeg(b.GetAngle());
    if (n.parent() != this) {
        const Matrix m = parentToWorld(n);
        px = m.inverted().apply(px);
        deg -= radToDeg(std::atan2(m.b, m.a));
    }
    n.setPosition(px.x, px.y);
    n.setRotation(deg);
}

// Runs before the step so that the engine already pulls towards this frame's node positions.
void PhysicsWorld::updatePins() {
    for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_mouseJoint) continue;
        auto* n = reinterpret_cast<PhysicsJoint*>(j->GetUserData().pointer);
        if (!n) continue;
        const Vec2 t = toMetres(nodeToWorld(*n).apply({0, 0}));
        if (!t.isFinite()) continue;
        auto* mj = static_cast<b2MouseJoint*>(j);
        const b2Vec2 target = t.toB2();
        // Setting a target can wake the body, so an unmoved pin is left alone and its body may
        // fall asleep.
        if (target != mj->GetTarget()) mj->SetTarget(target);
    }
}

// ---- queries ----------------------------------------------------------------------------------------

PhysicsBody* PhysicsWorld::bodyOf(const b2Fixture* f) {
    return f ? reinterpret_cast<PhysicsBody*>(const_cast<b2Fixture*>(f)->GetBody()->GetUserData().pointer)
             : nullptr;
}

PhysicsBody* PhysicsWorld::ownerOf(const b2Fixture* f) {
    return f ? reinterpret_cast<PhysicsBody*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}

bool PhysicsWorld::testPoint(const b2Fixture* f, Vec2 p) {
    return f && p.isFinite() && f->TestPoint(p.toB2());
}

namespace {
// Stands between the engine and the caller's handler. An exception must not unwind through engine
// code, so a throw or a non-finite result counts as 1. Box2D reads the result as: 0 stops, -1
// ignores the fixture, and a fraction cuts the ray there, so returning the given fraction leads to
// the nearest hit.
struct RayRelay : b2RayCastCallback {
    const PhysicsWorld::RayCallback* cb;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        double r = 1;
        try {
            r = (*cb)(f, Vec2(point), Vec2(normal), fraction);
        } catch (const std::exception& e) {
            Log::warn(std::string("physics: ray cast handler failed: ") + e.what());
        }
        return std::isfinite(r) ? static_cast<float>(r) : 1.0f;
    }
};
} // namespace

void PhysicsWorld::rayCast(Vec2 p1, Vec2 p2, const RayCallback& cb) {
    if (!world_ || !cb) return;
    if (inStep_) {
        Log::warn("physics: ray cast inside the step refused");
        return;
    }
    // Box2D asserts that a ray has a length above zero.
    if (!p1.isFinite() || !p2.isFinite() || (p2 - p1).lengthSquared() <= 0) {
        Log::warn("physics: ray cast with a non-finite or zero-length segment skipped");
        return;
    }
    RayRelay relay;
    relay.cb = &cb;
    // A handler may cast another ray. Only the outermost cast unlocks and flushes, so changes stay
    // queued while any cast is still walking the fixtures.
    const bool outer = !inQuery_;
    inQuery_ = true;
    world_->RayCast(&relay, p1.toB2(), p2.toB2());
    if (outer) {
        inQuery_ = false;
        flush();
    }
}

// ---- engine bookkeeping -----------------------------------------------------------------------------

void PhysicsWorld::fixtureGoodbye(b2Fixture* f) {
    // A fixture can go with its body before its own queued removal runs. Taking it out of the set
    // turns that removal into a no-op, which matters because the pointer is dangling from then on.
    pendingFixtures_.erase(f);
    if (auto* o = ownerOf(f)) {
        std::erase(o->fixtures_, f);
        if (o->fixtures_.empty()) o->enclosing_ = nullptr;
        f->GetUserData().pointer = 0;
    }
}

void PhysicsWorld::jointGoodbye(b2Joint* j) {
    pendingJoints_.erase(j);
    // Destroying a body also destroys its joints, so a drag can end this way without endDrag().
    if (j == drag_) {
        drag_ = nullptr;
        dragBody_.reset();
    }
    if (auto* n = reinterpret_cast<PhysicsJoint*>(j->GetUserData().pointer)) {
        n->joint_ = nullptr;
        j->GetUserData().pointer = 0;
    }
}

void PhysicsWorld::destroyFixtureLater(b2Fixture* f) {
    if (!world_ || !f) return;
    // The link is cut at once, so a fixture that is still waiting for removal reports no owner in
    // callbacks and queries.
    f->GetUserData().pointer = 0;
    if (!locked()) {
        f->GetBody()->DestroyFixture(f);
        return;
    }
    pendingFixtures_.insert(f);
    queue_.push_back({[this, f] {
                          // The pointer is only compared with the set until the erase succeeds,
                          // which shows that the fixture still exists.
                          if (world_ && pendingFixtures_.erase(f)) f->GetBody()->DestroyFixture(f);
                      },
                      {}});
}

// Works as destroyFixtureLater does, with jointGoodbye clearing the entry if a body takes the
// joint with it first.
void PhysicsWorld::destroyJointLater(b2Joint* j) {
    if (!world_ || !j) return;
    j->GetUserData().pointer = 0;
    if (!locked()) {
        world_->DestroyJoint(j);
        return;
    }
    pendingJoints_.insert(j);
    queue_.push_back({[this, j] {
                          if (world_ && pendingJoints_.erase(j)) world_->DestroyJoint(j);
                      },
                      {}});
}

// ---- bodies ---------------------------------------------------------------------------------------

namespace {
// Only these two spellings of each name count; an absent value or other text gives a dynamic body.
b2BodyType bodyType(const std::optional<std::string>& t) {
    if (t == "static" || t == "Static") return b2_staticBody;
    if (t == "kinematic" || t == "Kinematic") return b2_kinematicBody;
    return b2_dynamicBody;
}
} // namespace

// Gives a node its engine body, or adds a kind's fixtures to the body it is drawn in. A node that
// already has either is left alone, which also makes a deferred repeat harmless.
void PhysicsWorld::buildBody(PhysicsBody& n) {
    if (!isBuilt() || n.body_ || n.enclosing_) return;
    if (locked()) {
        // Never inside the step: try again right after it.
        Log::warn("physics: build of " + n.name() + " asked for inside the step, deferred");
        runAfterStep([this, &n] { buildBody(n); }, Owner(n));
        return;
    }
    n.cacheSwitches();
    // Looks for the nearest ancestor body that is not itself a kind, so a kind within a kind joins
    // the outer body. The holder must be built first. A kind with no such ancestor falls through
    // and gets a body of its own.
    if (n.isKind()) {
        for (DisplayNode* p = n.parent(); p && p != this; p = p->parent()) {
            auto* holder = dynamic_cast<PhysicsBody*>(p);
            if (!holder || holder->isKind()) continue;
            if (!holder->body_) {
                Log::warn("physics: " + n.name() + " is drawn in a body that was not built");
                return;
            }
            n.world_ = this;
            n.enclosing_ = holder;
            addFixtures(n, *holder);
            return;
        }
    }
    const BodyProps props = n.props();
    const Matrix m = nodeToWorld(n);
    // The pose is the node's origin and rotation: (60, 90) px at scale 30 becomes (2, 3) m. A
    // Box2D body has no scale, so addFixtures works that into the shapes.
    const Vec2 pos = toMetres(m.apply({0, 0}));
    const double angle = std::atan2(m.b, m.a);
    if (!pos.isFinite() || !std::isfinite(angle)) {
        Log::warn("physics: " + n.name() + " has a non-finite pose, no body built");
        return;
    }
    b2BodyDef def;
    def.type = bodyType(props.type);
    def.position = pos.toB2();
    def.angle = static_cast<float>(angle);
    def.allowSleep = props.allowSleep.value_or(true);
    def.awake = props.awake.value_or(true);
    def.enabled = props.active.value_or(true);
    def.fixedRotation = props.fixedRotation.value_or(false);
    def.bullet = props.bullet.value_or(false);
    def.linearDamping = static_cast<float>(props.linearDamping.value_or(0));
    def.angularDamping = static_cast<float>(props.angularDamping.value_or(0));
    def.linearVelocity = n.initialVelocity_.toB2();
    def.angularVelocity = static_cast<float>(n.initialAngular_);
    // A raw pointer, so releaseBody or endEngine has to clear it before the node dies.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&n);
    n.body_ = world_->CreateBody(&def);
    n.world_ = this;
    addFixtures(n, n);
}

// Turns the owner's local shapes into fixtures on the holder's engine body. The two are the same
// node for a body, and differ for a kind.
void PhysicsWorld::addFixtures(PhysicsBody& owner, PhysicsBody& holder) {
    if (!holder.body_ || locked()) return;
    std::vector<PhysicsBody::LocalShape> shapes;
    owner.localShapes(shapes);
    if (shapes.empty()) return;
    // Owner's pixels to the holder's body frame (rotation and position taken out, scale kept). Taken
    // from the display in double precision, which the body was built from and is synced to.
    const Matrix hm = nodeToWorld(holder);
    const double th = std::atan2(hm.b, hm.a);
    // The holder's frame without its scale. Undoing it leaves only the scale: a shape 30 px wide
    // in a holder turned by 90 degrees and scaled by 2 comes out unturned and 60 px wide, which is
    // 2 m.
    const Matrix rigid{std::cos(th), std::sin(th), -std::sin(th), std::cos(th), hm.tx, hm.ty};
    const Matrix toBody = &owner == &holder ? rigid.inverted() * hm : rigid.inverted() * nodeToWorld(owner);

    const BodyProps p = owner.props();
    b2FixtureDef fd;
    fd.density = static_cast<float>(p.density.value_or(1));
    fd.friction = static_cast<float>(p.friction.value_or(0.2));
    fd.restitution = static_cast<float>(p.restitution.value_or(0));
    fd.isSensor = p.sensor.value_or(false);
    fd.filter.categoryBits = static_cast<uint16>(p.categoryBits.value_or(1));
    fd.filter.maskBits = static_cast<uint16>(p.maskBits.value_or(0xFFFF));
    fd.filter.groupIndex = static_cast<int16>(p.groupIndex.value_or(0));
    // The owner rather than the holder, so that a hit can be traced to the kind.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&owner);

    for (const auto& s : shapes) {
        if (s.circle) {
            const Point c = toBody.apply(s.centre);
            // A circle stays a circle under uneven scaling, with the area it should have: scales 2
            // and 0.5 leave the radius alone. With an even scale of 2, a 15 px radius becomes 30
            // px, or 1 m.
            const double r = s.radius * std::sqrt(std::abs(toBody.determinant())) / scale;
            if (!std::isfinite(r) || r < 0.005 || !std::isfinite(c.x) || !std::isfinite(c.y)) {
                Log::warn("physics: circle of " + owner.name() + " too small or not finite, skipped");
                continue;
            }
            b2CircleShape cs;
            cs.m_p = toMetres(c).toB2();
            cs.m_radius = static_cast<float>(r);
            fd.shape = &cs;
            // CreateFixture copies the shape, so the local one may go out of scope.
            owner.fixtures_.push_back(holder.body_->CreateFixture(&fd));
            continue;
        }
        std::vector<Vec2> v;
        v.reserve(s.polygon.size());
        for (const Point& q : s.polygon)
            v.push_back(toMetres(toBody.apply(q)));
        std::vector<b2PolygonShape> polys;
        if (!polygon::toShapes(v, polys)) {
            Log::warn("physics: polygon of " + owner.name() + " is degenerate, skipped");
            continue;
        }
        // One polygon may yield several engine shapes. Each becomes a fixture with the same
        // material, filter and owner.
        for (auto& ps : polys) {
            fd.shape = &ps;
            owner.fixtures_.push_back(holder.body_->CreateFixture(&fd));
        }
    }
}

// Detaches the node at once, even when the engine part has to wait, so the node may be destroyed
// right after this call.
void PhysicsWorld::releaseBody(PhysicsBody& n) {
    if (&n == draggedBody()) endDrag();
    if (!world_) {
        n.body_ = nullptr;
        n.enclosing_ = nullptr;
        n.fixtures_.clear();
        n.world_ = nullptr;
        return;
    }
    // No body of its own: only this node's fixtures leave the holder, which stays in the world.
    if (!n.body_) {
        for (b2Fixture* f : n.fixtures_)
            destroyFixtureLater(f);
        n.fixtures_.clear();
        n.enclosing_ = nullptr;
        n.world_ = nullptr;
        return;
    }
    b2Body* b = n.body_;
    n.body_ = nullptr;
    n.world_ = nullptr;
    n.fixtures_.clear();
    b->GetUserData().pointer = 0;
    // The kinds drawn in it lose their fixtures with it, whenever the engine body goes.
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        PhysicsBody* o = ownerOf(f);
        f->GetUserData().pointer = 0;
        // Fixtures already waiting for removal have no owner, and the node's own list was cleared
        // above.
        if (!o || o == &n) continue;
        std::erase(o->fixtures_, f);
        if (o->fixtures_.empty()) {
            o->enclosing_ = nullptr;
            o->world_ = nullptr;
        }
    }
    if (!locked()) {
        world_->DestroyBody(b);
        return;
    }
    // DestroyBody reports the fixtures and joints it takes along, and the goodbye methods then
    // drop them from the pending sets.
    queue_.push_back({[this, b] {
                          if (world_) world_->DestroyBody(b);
                      },
                      {}});
}

void PhysicsWorld::releaseJoint(PhysicsJoint& n) {
    b2Joint* j = n.joint_;
    n.joint_ = nullptr;
    n.world_ = nullptr;
    if (j && world_) destroyJointLater(j);
}

// ---- pointer drag -----------------------------------------------------------------------------------

PhysicsBody* PhysicsWorld::draggedBody() const {
    // The joint decides: while it exists this gives the held node, or null if that node is gone.
    return drag_ ? dynamic_cast<PhysicsBody*>(dragBody_.lock().get()) : nullptr;
}

void PhysicsWorld::pointerDown(PointerEvent& e) {
    if (!world_ || !allowDragging || drag_) return;
    PhysicsBody* hit = nullptr;
    // Climbs from the pressed node to the nearest one with a built body. bodyNode() is what gets
    // dragged, so pressing a kind moves the body that holds it.
    for (DisplayNode* n = e.target(); n && n != this; n = n->parent()) {
        auto* b = dynamic_cast<PhysicsBody*>(n);
        if (b && b->bodyNode()) {
            hit = b->bodyNode();
            break;
        }
    }
    if (!hit || !hit->b2body() || hit->b2body()->GetType() != b2_dynamicBody || !hit->draggable()) return;
    const Vec2 p = toMetres(globalToLocal(e.stagePoint()));
    if (!p.isFinite()) return;
    onDragStart(*hit, p);
}

void PhysicsWorld::onDragStart(PhysicsBody& body, Vec2 point) {
    b2Body* b = body.b2body();
    // Tested again here because an override or other code can call this without going through
    // pointerDown.
    if (!world_ || !b || locked() || drag_) return;
    b2MouseJointDef md;
    md.bodyA = ground_;
    md.bodyB = b;
    // The first target is also where the joint grips the body, so the body is held at the pressed
    // point and not by its centre.
    md.target = point.toB2();
    // Grows with mass so that heavy bodies can still be lifted: a mass of 2 allows a force of 500.
    md.maxForce = static_cast<float>(100 + 200 * b->GetMass());
    // Converts a 5 Hz spring with damping ratio 0.7 into the stiffness and damping for this body's
    // mass.
    b2LinearStiffness(md.stiffness, md.damping, 5.0f, 0.7f, ground_, b);
    drag_ = static_cast<b2MouseJoint*>(world_->CreateJoint(&md));
    dragBody_ = body.weak_from_this();
    // A sleeping body would not react to the new joint.
    b->SetAwake(true);
}

void PhysicsWorld::pointerMove(Point stagePoint) {
    if (!drag_ || !world_) return;
    const Vec2 p = toMetres(globalToLocal(stagePoint));
    if (p.isFinite()) drag_->SetTarget(p.toB2());
}

void PhysicsWorld::pointerUp() {
    endDrag();
}

void PhysicsWorld::endDrag() {
    if (!drag_) return;
    b2Joint* j = drag_;
    // Cleared before the joint is handed over, so a second call does nothing and a joint waiting
    // in the queue no longer counts as a drag.
    drag_ = nullptr;
    dragBody_.reset();
    if (world_) destroyJointLater(j);
}

// ---- camera -----------------------------------------------------------------------------------------

void PhysicsWorld::setFocus(PhysicsBody* body) {
    // Held weakly: the camera does not keep a body alive, and focus() turns null when it is gone.
    focus_ = body ? body->weak_from_this() : std::weak_ptr<DisplayNode>();
}

PhysicsBody* PhysicsWorld::focus() const {
    return dynamic_cast<PhysicsBody*>(focus_.lock().get());
}

void PhysicsWorld::blendToFocus(int frames) {
    blendLeft_ = std::max(0, frames);
}

void PhysicsWorld::updateCamera() {
    PhysicsBody* f = focus();
    // A blend runs even with scrolling off; the view then stays where the blend ended.
    if (!f || (!scrolling && blendLeft_ == 0)) return;
    // Where this node must stand so that the focus lands on the view centre.
    const Point inWorld = f->positionPx();
    const Matrix m = localMatrix();
    // Applies this node's scale and rotation but not its position, which is what is being worked
    // out. With the centre at (240, 160) and the focus at (300, 200), scale 1 gives a target of
    // (-60, -40) and scale 2 gives (-360, -240).
    const Point shown = m.applyVector(inWorld);
    const Point target{viewCentre.x - shown.x, viewCentre.y - shown.y};
    if (blendLeft_ > 0) {
        // Covers an equal share of what remains: 90 px over 3 frames goes 1/3 of 90, 1/2 of 60,
        // then all of 30, so 30 px each time. The last share is 1, so the blend lands on the
        // target even if the focus moved meanwhile.
        const double k = 1.0 / blendLeft_;
        setPosition(x() + (target.x - x()) * k, y() + (target.y - y()) * k);
        --blendLeft_;
    } else {
        setPosition(target.x, target.y);
    }
}

} // namespace rt
