/*
 * Drives the game frame by frame and routes input to the display tree. Pointer and key events wait
 * in one queue until runFrame, which delivers them, advances the clips and then emits the phase
 * signals. A pointer event first moves the node dragged by that touch, then goes to the topmost
 * node that accepts it, or to the stage itself. Presses and drags are kept per touch id and refer
 * to nodes weakly, so a listener may drop a node in the middle of either.
 */
#include "runtime/display/Stage.h"

#include "runtime/core/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Graphics.h"

#include <cmath>
#include <exception>

namespace rt {

namespace {
// Neither pointer owns its stage; the destructor clears whichever still refers to the stage being
// destroyed.
Stage* currentStage = nullptr;
Stage* frameSourceStage = nullptr;

// Keeps a handler that throws from ending the frame: the error is logged and the next phase goes
// on. Exceptions not derived from std::exception still pass through.
template <class F> void guarded(const char* phase, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::warn(std::string(phase) + " threw: " + e.what());
    }
}
} // namespace

Stage::Stage() {
    setName("stage");
    // The stage built last supplies the log's frame numbers. The callback captures this, so it
    // must be withdrawn before the stage is gone.
    frameSourceStage = this;
    Log::setFrameSource([this] { return frame_; });
}

Stage::~Stage() {
    // Children hear that they leave the stage while the stage is still whole.
    removeChildren();
    // If a newer stage has taken over the log, its callback has to stay.
    if (frameSourceStage == this) {
        Log::setFrameSource(nullptr);
        frameSourceStage = nullptr;
    }
    if (currentStage == this) currentStage = nullptr;
}

Stage* Stage::current() {
    return currentStage;
}
void Stage::setCurrent(Stage* s) {
    currentStage = s;
}

void Stage::setFrameRate(double fps) {
    // The clock step is 1 / fps_, so a zero or negative rate would break the virtual time; the
    // previous rate stays in force.
    if (std::isfinite(fps) && fps > 0)
        fps_ = fps;
    else
        Log::warn("Stage::setFrameRate: ignored " + std::to_string(fps));
}

void Stage::runFrame() {
    keys_.beginFrame();
    deliverInput();
    advanceClips();
    guarded("physics phase", [&] { physicsPhase.emit(); });
    guarded("frame handler", [&] { enterFrame.emit(); });
    // A fixed step whatever the real time taken: 1/24 s at 24 fps. It comes before the emit, so
    // clock listeners receive the new time.
    time_ += 1.0 / fps_;
    guarded("clock phase", [&] { clockPhase.emit(time_); });
    // Counted last, so messages logged during the very first frame carry frame number 0.
    ++frame_;
}

// ---- input --------------------------------------------------------------------------------------

void Stage::queuePointer(PointerInput::Phase phase, Point stagePoint, int touchId) {
    // Dropped here, before the position can reach the matrix maths of picking and dragging.
    if (!std::isfinite(stagePoint.x) || !std::isfinite(stagePoint.y)) {
        Log::warnOnce("Stage.pointer.nonfinite", "Stage: pointer event with a non-finite position dropped");
        return;
    }
    inputQueue_.push_back({false, {phase, stagePoint, touchId, touchId == 0}, {}});
}

void Stage::queueKey(bool down, int keyCode, const std::string& keyName) {
    // The host may give only a code or only a name; each is filled in from the other, the name
    // first because the code lookup uses it.
    std::string name = keyName.empty() ? KeyInput::nameOfCode(keyCode) : keyName;
    int code = keyCode != 0 ? keyCode : KeyInput::codeOfName(name);
    inputQueue_.push_back({true, {}, {down, code, name}});
}

void Stage::deliverInput() {
    // Only what was queued before this frame; anything queued while delivering waits.
    std::deque<Queued> now;
    now.swap(inputQueue_);
    for (auto& q : now) {
        // Guarded one by one, so an event whose listener throws does not cost the rest of the
        // queue.
        guarded("input", [&] {
            if (q.isKey)
                deliverKey(q.key);
            else
                deliverPointer(q.pointer);
        });
    }
}

void Stage::deliverKey(const KeyQueued& k) {
    // Key state changes before the event goes out, so a listener that consults keys() finds this
    // press or release already entered.
    if (k.down)
        keys_.press(k.name);
    else
        keys_.release(k.name);
    dispatchEvent(KeyEvent(k.down ? ev::KeyDown : ev::KeyUp, k.code, k.name));
}

void Stage::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    dispatchEvent(TreeEvent(active ? ev::Activate : ev::Deactivate, false));
}

void Stage::screenChanged() {
    dispatchEvent(TreeEvent(ev::Resize, false));
}

void Stage::deliverPointer(const PointerInput::Event& e) {
    // Recorded even for touches that are not dispatched below, since beginDrag reads positions by
    // touch id.
    pointer_.record(e);
    const int id = e.touchId;
    const bool primary = id == 0;
    const bool touchMode = pointer_.touchPointMode();
    if (!primary && !touchMode) return;

    // Drags move first, so the target is picked with the dragged node already in its new place.
    if (e.phase == PointerInput::Phase::Move) updateDrags(id, e.at);

    DisplayNode* picked = pickTarget(e.at);
    DisplayNode* targetNode = picked ? picked : this;
    // Held for the whole delivery: listeners may remove or drop the target.
    Ptr target = targetNode->weak_from_this().lock();
    auto send = [&](DisplayNode& on, const char* type) {
        on.dispatchEvent(PointerEvent(type, e.at, id, primary));
    };

    // Each case finishes with this entry before it sends anything, because listeners can run
    // arbitrary code.
    auto pressIt = presses_.find(id);
    switch (e.phase) {
    case PointerInput::Phase::Down:
        // Replaces any press with this id that never got its release.
        presses_[id] = {target, target, e.at};
        if (touchMode) send(*targetNode, ev::TouchBegin);
        if (primary) send(*targetNode, ev::MouseDown);
        break;
    case PointerInput::Phase::Move:
        // Without a press there are no touch move, over or out events; the primary pointer still
        // sends MouseMove.
        if (touchMode && pressIt != presses_.end()) {
            auto old = pressIt->second.over.lock();
            // If the former node has been destroyed, old is null: it gets no TouchOut, but the new
            // node still gets TouchOver.
            if (old.get() != targetNode) {
                pressIt->second.over = target;
                if (old) send(*old, ev::TouchOut);
                send(*targetNode, ev::TouchOver);
            }
            send(*targetNode, ev::TouchMove);
        }
        if (primary) send(*targetNode, ev::MouseMove);
        break;
    case PointerInput::Phase::Up: {
        std::shared_ptr<DisplayNode> pressed;
        bool wasPressed = pressIt != presses_.end();
        if (wasPressed) {
            pressed = pressIt->second.target.lock();
            presses_.erase(pressIt);
        }
        // A tap or click needs press and release on the same node. A release without a press, or
        // one whose pressed node has died, gives neither.
        bool same = wasPressed && pressed.get() == targetNode;
        if (touchMode) {
            send(*targetNode, ev::TouchEnd);
            if (same) send(*targetNode, ev::TouchTap);
        }
        if (primary) {
            send(*targetNode, ev::MouseUp);
            if (same) send(*targetNode, ev::Click);
        }
        break;
    }
    }
}

// Tells whether anything visible in this subtree is under the point, ignoring mouseEnabled and
// mouseChildren. pickIn uses it when a node answers for its children.
bool Stage::inputHit(const DisplayNode& n, Point local) {
    if (!n.visible_ || n.isMask()) return false;
    // The mask may sit elsewhere in the tree, so the point travels through global space into the
    // mask's own.
    if (n.mask_ && !n.mask_->hitLocal(n.mask_->globalToLocal(n.localToGlobal(local)), true)) return false;
    if ((n.graphics_ && n.graphics_->hitTest(local)) || n.contentHit(local)) return true;
    for (auto& c : n.children_)
        if (inputHit(*c, c->localMatrix().inverted().apply(local))) return true;
    return false;
}

DisplayNode* Stage::pickIn(const DisplayNode& n, Point local) {
    if (!n.visible_ || n.isMask()) return nullptr;
    if (n.mask_ && !n.mask_->hitLocal(n.mask_->globalToLocal(n.localToGlobal(local)), true)) return nullptr;
    auto self = const_cast<DisplayNode*>(&n);
    // Last child first, as later children lie on top, and all children before the node's own
    // graphics.
    for (auto it = n.children_.rbegin(); it != n.children_.rend(); ++it) {
        Point cl = (*it)->localMatrix().inverted().apply(local);
        // With mouseChildren off, a hit on a descendant yields this node: pressing a button's
        // label picks the button. If mouseEnabled is off too, the whole subtree lets the point
        // through.
        if (n.mouseChildren) {
            if (auto t = pickIn(**it, cl)) return t;
        } else if (n.mouseEnabled && inputHit(**it, cl)) {
            return self;
        }
    }
    if (n.mouseEnabled && ((n.graphics_ && n.graphics_->hitTest(local)) || n.contentHit(local))) return self;
    return nullptr;
}

DisplayNode* Stage::pickTarget(Point stagePoint) const {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if (auto t = pickIn(**it, (*it)->localMatrix().inverted().apply(stagePoint))) return t;
    return nullptr;
}

// ---- drags --------------------------------------------------------------------------------------

void Stage::beginDrag(DisplayNode& node, bool lockCenter, std::optional<Rect> bounds, int touchId) {
    int id = touchId < 0 ? 0 : touchId;
    if (bounds) {
        Rect& b = *bounds;
        if (!std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.width) ||
            !std::isfinite(b.height)) {
            Log::warn("startDrag: non-finite bounds ignored");
            bounds.reset();
        } else {
            // Turns a negative extent round: x 100 with width -40 becomes x 60 with width 40.
            if (b.width < 0) b.x += b.width, b.width = -b.width;
            if (b.height < 0) b.y += b.height, b.height = -b.height;
        }
    }
    endDrag(node); // one point drags a node
    Point grab = pointer_.position(id);
    if (node.parent()) grab = node.parent()->globalToLocal(grab);
    // Keeps the grip where the node was taken: node at x 50, pointer at 58 gives offset -8, so
    // moving the pointer to 70 puts the node at 62. With lockCenter the registration point jumps
    // to the pointer.
    Point offset = lockCenter ? Point{} : Point{node.x(), node.y()} - grab;
    drags_[id] = {node.weak_from_this(), offset, bounds};
    // Applied at once, so the jump and the bounds do not wait for the first move.
    updateDrags(id, pointer_.position(id));
}

void Stage::endDrag(const DisplayNode& node) {
    // Also sweeps out drags whose node no longer exists.
    std::erase_if(drags_, [&](const auto& d) {
        auto n = d.second.node.lock();
        return !n || n.get() == &node;
    });
}

bool Stage::isDragging(const DisplayNode& node) const {
    for (auto& [id, d] : drags_) {
        auto n = d.node.lock();
        // A node taken off the stage reads as not dragged, even while its entry waits for the next
        // move to be dropped.
        if (n.get() == &node && n->stage() == this) return true;
    }
    return false;
}

void Stage::updateDrags(int touchId, Point stagePoint) {
    auto it = drags_.find(touchId);
    if (it == drags_.end()) return;
    auto node = it->second.node.lock();
    if (!node || node->stage() != this) { // a node that left the stage is dropped
        drags_.erase(it);
        return;
    }
    // Converted anew on each move, so the node follows the pointer even if its parent has moved or
    // been scaled since.
    Point p = node->parent() ? node->parent()->globalToLocal(stagePoint) : stagePoint;
    Point to = p + it->second.offset;
    // The limits apply to the node's position in parent space, after the offset, not to the
    // pointer.
    if (it->second.bounds) to = it->second.bounds->clamp(to);
    node->setPosition(to.x, to.y);
}

// ---- clips --------------------------------------------------------------------------------------

void Stage::advanceClips() {
    // Fixed before any clip moves: clips made or added by frame scripts now wait for the next frame.
    std::vector<std::weak_ptr<Clip>> playing;
    forEachDescendant<Clip>([&](Clip& c) {
        if (c.isPlaying())
            if (auto p = std::dynamic_pointer_cast<Clip>(c.weak_from_this().lock())) playing.push_back(p);
    });
    for (auto& w : playing) {
        auto c = w.lock();
        // Checked again because a script run earlier in this loop may have destroyed, removed or
        // stopped this clip.
        if (!c || c->stage() != this || !c->isPlaying()) continue;
        guarded("frame script", [&] { c->advanceFrame(); });
    }
}

} // namespace rt
