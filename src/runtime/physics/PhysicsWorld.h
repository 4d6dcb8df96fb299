#pragma once
// A level's physics world, as a display container: 30 px per metre, y down, angles clockwise. When it
// is added to the stage its create() runs (a level writes its switches there and then calls the base,
// which builds bodies, fixtures and joints from the placed descendants); then each placed rig's
// create() runs. It steps once per frame in the stage's physics phase.
//
// No engine change ever runs inside b2World::Step or a ray cast: builds, removals and body changes
// asked for meanwhile are queued and run right after, in order.
#include "runtime/core/Signal.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/Vec2.h"

#include <deque>
#include <functional>
#include <memory>
#include <unordered_set>

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;
class b2MouseJoint;

namespace rt {

class PhysicsBody;
class PhysicsJoint;
class WorldChild;
class WorldListener;
class PointerEvent;

class PhysicsWorld : public Clip {
  public:
    explicit PhysicsWorld(const SymbolDef* symbol = nullptr);
    ~PhysicsWorld() override;

    // The nearest world at or above a node (null if none).
    static PhysicsWorld* of(const DisplayNode& node);
    // Makes sure the physics roles are in the class registry (they also register themselves).
    static void registerRoles();

    // Set-up and tear-down hooks. The base create() builds the world; the base destroy() ends it
    // after the current step.
    virtual void create();
    virtual void destroy();

    // ---- switches (set before the base set-up) ----------------------------------------------------
    double scale = 30;      // pixels per metre
    double timeStep = 0.05; // read at every step: a change takes effect from the next one
    int velocityIterations = 10;
    int positionIterations = 10;
    bool paused = false;
    bool allowDragging = true; // the pointer drag of dynamic bodies
    bool allowSleeping = true;
    void setGravity(Vec2 g);
    Vec2 gravity() const { return gravity_; }

    // After every step (and the after-step queue).
    Signal<> step;

    // Runs `fn` right after the current step (or ray cast), in the order queued; at once outside them.
    // It is dropped if `owner` is destroyed first.
    void runAfterStep(std::function<void()> fn, Owner owner = {});
    bool inStep() const { return inStep_; }
    // True inside a step or a query: engine changes must wait.
    bool locked() const { return inStep_ || inQuery_; }

    // One physics phase: pins follow their nodes, step, sync the display, run the after-step queue,
    // the camera, then the step signal. The stage calls it every frame while the world is shown.
    void advance();

    // ---- queries (outside the step) ---------------------------------------------------------------
    // Reports every fixture the segment crosses (entry point, normal, fraction, all in metres).
    // The callback's result goes to the engine: 1 continues without shortening the ray.
    using RayCallback =
        std::function<double(b2Fixture* fixture, const Vec2& point, const Vec2& normal, double fraction)>;
    void rayCast(Vec2 p1, Vec2 p2, const RayCallback& cb);
    // The body node that holds a fixture, and the fixture's owner (kind or body); null when gone.
    static PhysicsBody* bodyOf(const b2Fixture* f);
    static PhysicsBody* ownerOf(const b2Fixture* f);
    static bool testPoint(const b2Fixture* f, Vec2 worldPoint);

    // ---- pointer drag -----------------------------------------------------------------------------
    // Called on a press on a draggable dynamic body; the base starts the drag. A level that must not
    // let bodies be dragged overrides it with nothing.
    virtual void onDragStart(PhysicsBody& body, Vec2 point);
    bool isDragging() const { return drag_ != nullptr; }
    PhysicsBody* draggedBody() const;
    void endDrag();

    // ---- camera -----------------------------------------------------------------------------------
    // With scrolling on, the focus body is kept at the view centre by moving this node under its
    // parent. blendToFocus moves linearly from the current view to the focus over `frames` frames;
    // calling it again restarts the blend from wherever the view is.
    void setFocus(PhysicsBody* body);
    PhysicsBody* focus() const;
    bool scrolling = false;
    void blendToFocus(int frames);
    bool isBlending() const { return blendLeft_ > 0; }
    // The view centre in the parent's space (default: the centre of the design stage).
    Point viewCentre{240, 160};

    // ---- units and frames -------------------------------------------------------------------------
    Vec2 toMetres(Point px) const { return {px.x / scale, px.y / scale}; }
    Point toPixels(Vec2 m) const { return {m.x * scale, m.y * scale}; }
    // A node's space to this world's pixel space (nested clip transforms included).
    Matrix nodeToWorld(const DisplayNode& node) const;
    Matrix parentToWorld(const DisplayNode& node) const;

    b2World* b2world() const { return world_.get(); }
    b2Body* ground() const { return ground_; }
    bool isBuilt() const { return world_ != nullptr && built_; }

    // Builds a node added to a built world with its subtree (bodies, then joints, then rig set-ups):
    // during the add, or right after the current step.
    void adopt(DisplayNode& node);

  protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;

  private:
    friend class WorldListener;
    friend class PhysicsBody;
    friend class PhysicsJoint;
    void buildEngine();
    void endEngine();
    void setUpSubtree(DisplayNode& root, bool includeRoot, bool rigs);
    void buildBody(PhysicsBody& node);
    void addFixtures(PhysicsBody& owner, PhysicsBody& holder);
    void releaseBody(PhysicsBody& node);
    void releaseJoint(PhysicsJoint& node);
    void syncNode(PhysicsBody& node, const b2Body& body);
    void destroyFixtureLater(b2Fixture* f);
    void destroyJointLater(b2Joint* j);
    void flush();
    void syncDisplay();
    void updatePins();
    void updateCamera();
    void pointerDown(PointerEvent& e);
    void pointerMove(Point stagePoint);
    void pointerUp();
    void fixtureGoodbye(b2Fixture* f);
    void jointGoodbye(b2Joint* j);

    Vec2 gravity_{0, 10};
    std::unique_ptr<b2World> world_;
    std::unique_ptr<WorldListener> listener_;
    b2Body* ground_ = nullptr;
    bool built_ = false;
    bool inStep_ = false;
    bool inQuery_ = false;
    bool flushing_ = false;
    bool endPending_ = false;

    struct Deferred {
        std::function<void()> fn;
        Owner owner;
    };
    std::deque<Deferred> queue_;
    std::unordered_set<b2Fixture*> pendingFixtures_;
    std::unordered_set<b2Joint*> pendingJoints_;

    b2MouseJoint* drag_ = nullptr;
    std::weak_ptr<DisplayNode> dragBody_;
    Connection stageMove_, stageUp_, press_;

    std::weak_ptr<DisplayNode> focus_;
    int blendLeft_ = 0;
};

} // namespace rt
