/*
 * Keeps a tree of drawable nodes: links, transforms that both code and the timeline write,
 * listeners, bounds and hit tests. A change of parent edits the links first and then calls
 * notifyStage, which compares the new connection with stageNotified_ and fires hooks and events
 * only when it differs. Being on the stage is found by walking up parent_ to the top node. Bounds
 * and hit tests recurse down the children, while stageMatrix composes upwards. Owning links are
 * shared pointers and the back pointers parent_ and maskOf_ are raw, so code that drops an owning
 * link must clear the matching back pointer.
 */
#include "runtime/display/DisplayNode.h"

#include "runtime/art/ArtTypes.h"
#include "runtime/core/Log.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>

namespace rt {

namespace {
// Shared by all nodes and counting up from 1, so a cache keyed by id does not take a new node for
// a dead one that had the same address.
std::atomic<uint64_t> nextNodeId{1};

// Setters return on false before they touch the value or the override bit, so a rejected NaN
// leaves the old value and leaves the timeline in charge of that property.
bool finite(const char* what, double v) {
    if (std::isfinite(v)) return true;
    Log::warnOnce(std::string("DisplayNode.nonfinite.") + what,
                  std::string("DisplayNode: non-finite ") + what + " ignored");
    return false;
}

// An empty Rect at the origin stands for "nothing drawn" (see Rect::united).
bool isNone(const Rect& r) {
    // All four fields must be zero: a horizontal line at the origin with width 10 and height 0
    // still counts as drawn, and so does an empty rectangle at x 5.
    return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0;
}
} // namespace

DisplayNode::DisplayNode() : id_(nextNodeId++) {}

// Children and the mask may outlive this node through other shared pointers, so their raw back
// pointers are cleared. The whileShown_ callbacks capture this and must not fire afterwards. No
// stage event is sent from here.
DisplayNode::~DisplayNode() {
    for (auto& c : children_)
        c->parent_ = nullptr;
    if (mask_) mask_->maskOf_ = nullptr;
    for (auto& c : whileShown_)
        c.disconnect();
}

const std::string& DisplayNode::symbolName() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return symbol_ ? symbol_->name : none;
}

// ---- transform ----------------------------------------------------------------------------------

void DisplayNode::setX(double v) {
    if (!finite("x", v)) return;
    x_ = v;
    overrides_ |= OvX;
}

void DisplayNode::setY(double v) {
    if (!finite("y", v)) return;
    y_ = v;
    overrides_ |= OvY;
}

void DisplayNode::setRotation(double degrees) {
    if (!finite("rotation", degrees)) return;
    rotation_ = normalizeDegrees(degrees);
    overrides_ |= OvRot;
}

void DisplayNode::setScaleX(double v) {
    if (!finite("scaleX", v)) return;
    scaleX_ = v;
    overrides_ |= OvSX;
}

void DisplayNode::setScaleY(double v) {
    if (!finite("scaleY", v)) return;
    scaleY_ = v;
    overrides_ |= OvSY;
}

void DisplayNode::setAlpha(double v) {
    if (!finite("alpha", v)) return;
    alpha_ = std::clamp(v, 0.0, 1.0);
    overrides_ |= OvAlpha;
}

void DisplayNode::setVisible(bool v) {
    visible_ = v;
    overrides_ |= OvVis;
}

void DisplayNode::setColorTransform(const ColorTransform& ct) {
    color_ = ct;
    overrides_ |= OvColor;
}

// Measured through the local matrix, so rotation and scale count: a box 100 by 20 turned by 90
// degrees has width 20.
double DisplayNode::width() const {
    return boundsIn(localMatrix(), false).width;
}
double DisplayNode::height() const {
    return boundsIn(localMatrix(), false).height;
}

// Measures with the identity matrix, so the present scale and rotation play no part, and keeps a
// mirrored node mirrored: local width 50, scaleX -1 and w 100 give scaleX -2. With no local width
// there is nothing to divide by and the call changes nothing. Going through setScaleX also takes
// the scale from the timeline.
void DisplayNode::setWidth(double w) {
    if (!finite("width", w)) return;
    double local = boundsIn(Matrix{}, false).width;
    if (local <= 0) return;
    setScaleX((scaleX_ < 0 ? -1 : 1) * w / local);
}

void DisplayNode::setHeight(double h) {
    if (!finite("height", h)) return;
    double local = boundsIn(Matrix{}, false).height;
    if (local <= 0) return;
    setScaleY((scaleY_ < 0 ? -1 : 1) * h / local);
}

Matrix DisplayNode::localMatrix() const {
    return Matrix::fromTransform(x_, y_, rotation_, scaleX_, scaleY_);
}

Matrix DisplayNode::stageMatrix() const {
    // The root's own transform is the space everything is measured in, so it is left out.
    Matrix m;
    // Each parent's matrix goes on the left, so a point passes through the innermost transform
    // first. A node at x 10 in a parent at x 100 directly under the root has its origin at 110.
    for (const DisplayNode* n = this; n->parent_; n = n->parent_)
        m = n->localMatrix() * m;
    return m;
}

// Each property is judged by its own bit: after setX(50), a timeline position of (10, 20) gives
// (50, 20). Non-finite timeline values are skipped without a log entry and the last value stays.
void DisplayNode::timelineTransform(const Transform2D& t, double alpha, bool visible,
                                    const ColorTransform& ct) {
    if (!(overrides_ & OvX) && std::isfinite(t.x)) x_ = t.x;
    if (!(overrides_ & OvY) && std::isfinite(t.y)) y_ = t.y;
    if (!(overrides_ & OvRot) && std::isfinite(t.rotation)) rotation_ = normalizeDegrees(t.rotation);
    if (!(overrides_ & OvSX) && std::isfinite(t.scaleX)) scaleX_ = t.scaleX;
    if (!(overrides_ & OvSY) && std::isfinite(t.scaleY)) scaleY_ = t.scaleY;
    if (!(overrides_ & OvAlpha) && std::isfinite(alpha)) alpha_ = std::clamp(alpha, 0.0, 1.0);
    if (!(overrides_ & OvVis)) visible_ = visible;
    if (!(overrides_ & OvColor)) color_ = ct;
}

// ---- children -----------------------------------------------------------------------------------

DisplayNode* DisplayNode::addChild(const Ptr& child) {
    return addChildAt(child, numChildren());
}

DisplayNode* DisplayNode::addChildAt(const Ptr& child, int index) {
    if (!child) {
        Log::warn("DisplayNode::addChild: null child");
        return nullptr;
    }
    // A cycle would leave the tree without a top node, and the walks up parent_ in stage(), root()
    // and contains() would not end.
    if (child.get() == this || child->contains(this)) {
        Log::warn("DisplayNode::addChild: '" + child->name() +
                  "' cannot be added to itself or its descendant '" + name() + "'");
        return nullptr;
    }
    Ptr keep = child; // `child` may refer to the old parent's slot
    if (DisplayNode* old = keep->parent_) {
        auto& v = old->children_;
        v.erase(std::find(v.begin(), v.end(), keep));
        keep->parent_ = nullptr;
    }
    // Clamped after the removal because the count may have dropped by one: re-adding the first of
    // three children passes index 3, which becomes 2, the new end.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
    keep->parent_ = this;
    // Only a change of connection to the stage is notified: moving within the stage is not.
    keep->notifyStage(keep->onStage());
    return keep.get();
}

void DisplayNode::addChildBelow(const Ptr& child, const DisplayNode& sibling) {
    if (sibling.parent_ != this) {
        addChild(child);
        return;
    }
    // Taken out first so that the sibling's index is read from the shortened list. With A, B, C,
    // placing A below C finds C at 1 and gives B, A, C; an index of 2 read beforehand would put A
    // above C. As stageNotified_ is untouched, a move within the stage stays silent.
    if (child && child->parent_ == this) removeChildQuietly(child.get());
    addChildAt(child, getChildIndex(&sibling));
}

void DisplayNode::addChildAbove(const Ptr& child, const DisplayNode& sibling) {
    if (sibling.parent_ != this) {
        addChild(child);
        return;
    }
    if (child && child->parent_ == this) removeChildQuietly(child.get());
    addChildAt(child, getChildIndex(&sibling) + 1);
}

void DisplayNode::removeChildQuietly(DisplayNode* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const Ptr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    (*it)->parent_ = nullptr;
    children_.erase(it);
}

DisplayNode::Ptr DisplayNode::removeChild(DisplayNode* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const Ptr& c) { return c.get() == child; });
    if (!child || it == children_.end()) return nullptr;
    // Holds the child through the erase and its listeners. Since parent_ is cleared before the
    // notification, those listeners already see the child off the stage.
    Ptr p = *it;
    children_.erase(it);
    p->parent_ = nullptr;
    p->notifyStage(false);
    return p;
}

DisplayNode::Ptr DisplayNode::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    return removeChild(children_[index].get());
}

void DisplayNode::removeChildren() {
    // The last child is looked up afresh on each turn because removal runs listeners, which may
    // change the list.
    while (!children_.empty())
        removeChild(children_.back().get());
}

void DisplayNode::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

int DisplayNode::getChildIndex(const DisplayNode* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

// The index is the position in the list after the child has been taken out: with A, B, C, moving A
// to 1 gives B, A, C. The parent stays the same, so nothing is notified.
void DisplayNode::setChildIndex(DisplayNode* child, int index) {
    int cur = getChildIndex(child);
    if (cur < 0) return;
    Ptr keep = children_[cur];
    children_.erase(children_.begin() + cur);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
}

DisplayNode* DisplayNode::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index].get();
}

bool DisplayNode::contains(const DisplayNode* node) const {
    for (; node; node = node->parent_)
        if (node == this) return true;
    return false;
}

// With duplicate names the lowest child in display order wins.
DisplayNode* DisplayNode::getChildByName(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

DisplayNode* DisplayNode::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path.find('.') != std::string_view::npos) {
        // In a dotted path each part, the first included, must name a direct child of the node
        // reached so far; there is no deep search. A missing part makes n null, which ends the
        // loop and is returned.
        const DisplayNode* n = this;
        while (n) {
            auto dot = path.find('.');
            auto part = path.substr(0, dot);
            n = n->getChildByName(part);
            if (dot == std::string_view::npos) break;
            path.remove_prefix(dot + 1);
        }
        return const_cast<DisplayNode*>(n);
    }
    if (auto c = getChildByName(path)) return c;
    // Breadth first, so the shallowest match wins over a deeper one of the same name.
    std::deque<const DisplayNode*> queue{this};
    while (!queue.empty()) {
        auto n = queue.front();
        queue.pop_front();
        for (auto& c : n->children_) {
            if (c->name_ == path) return c.get();
            queue.push_back(c.get());
        }
    }
    return nullptr;
}

// ---- stage --------------------------------------------------------------------------------------

DisplayNode* DisplayNode::root() {
    DisplayNode* n = this;
    while (n->parent_)
        n = n->parent_;
    return n;
}

Stage* DisplayNode::stage() const {
    const DisplayNode* n = this;
    while (n->parent_)
        n = n->parent_;
    return dynamic_cast<Stage*>(const_cast<DisplayNode*>(n));
}

void DisplayNode::attach(DisplayNode* parent) {
    parent_ = parent;
}

void DisplayNode::notifyStage(bool added) {
    // Moving a node between two parents on the stage arrives here as true against true and ends,
    // without visiting its children.
    if (added == stageNotified_) return;
    // A listener may drop the last outside reference, and members are still used after the events.
    auto keep = weak_from_this().lock();
    // Set before the handlers run, so a nested call with the same state returns at once.
    stageNotified_ = added;
    if (added) {
        onAddedToStage();
        dispatchEvent(TreeEvent(ev::AddedToStage, false));
    } else {
        dispatchEvent(TreeEvent(ev::RemovedFromStage, false));
        onRemovedFromStage();
        for (auto& c : whileShown_)
            c.disconnect();
        whileShown_.clear();
    }
    // A listener may have moved the tree meanwhile: each child follows its own connection.
    for (auto& c : std::vector<Ptr>(children_))
        if (c->parent_ == this) c->notifyStage(c->onStage());
}

// ---- events -------------------------------------------------------------------------------------

Connection DisplayNode::addEventListener(const std::string& type, Listener fn, Owner owner, int priority) {
    if (owner.isGlobal()) owner = Owner(*this);
    auto slot = std::make_shared<Slot>(Slot{type, std::move(fn), std::move(owner), priority, listenerOrder_++,
                                            std::make_shared<bool>(true)});
    // Higher priority runs first and equal priorities run in order of registration: priorities 0,
    // 5, 0 run as second, first, third.
    auto at = std::upper_bound(listeners_.begin(), listeners_.end(), slot, [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority > b->priority : a->order < b->order;
    });
    listeners_.insert(at, slot);
    return Connection(slot->live);
}

void DisplayNode::removeEventListeners(const std::string& type) {
    // A dispatch under way holds its own copies of the slots and checks this flag before each
    // call, so erasing alone would not stop them.
    for (auto& s : listeners_)
        if (s->type == type) *s->live = false;
    std::erase_if(listeners_, [&](const auto& s) { return s->type == type; });
}

bool DisplayNode::hasEventListener(const std::string& type) const {
    // Slots whose connection or owner has ended can stay in the list until a later dispatch sweeps
    // them, so they are tested here too.
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const auto& s) { return s->type == type && *s->live && s->owner.alive(); });
}

void DisplayNode::dispatchEvent(TreeEvent& e) {
    // The path is fixed now and holds every node on it, so listeners may reparent or drop them freely.
    struct Hop {
        // Empty for a node that no shared pointer owns, which is why the raw pointer is stored
        // beside it.
        Ptr keep;
        DisplayNode* node;
    };
    std::vector<Hop> path;
    for (DisplayNode* n = this; n; n = e.bubbles() ? n->parent_ : nullptr)
        path.push_back({n->weak_from_this().lock(), n});
    e.target_ = this;
    e.stopped_ = false;
    for (auto& hop : path) {
        e.currentTarget_ = hop.node;
        hop.node->runListeners(e);
        // Checked between nodes, so the remaining listeners on the current node still run after a
        // stop.
        if (e.stopped_) break;
    }
    e.currentTarget_ = nullptr;
}

void DisplayNode::runListeners(TreeEvent& e) {
    // A copy, since listeners may add or remove others. One added during the run first hears the
    // next dispatch.
    std::vector<std::shared_ptr<Slot>> run;
    for (auto& s : listeners_)
        if (s->type == e.type()) run.push_back(s);
    bool dead = false;
    for (auto& s : run) {
        // Tested just before the call because an earlier listener may have disconnected this one
        // or ended its owner.
        if (!*s->live || !s->owner.alive()) {
            dead = true;
            continue;
        }
        auto keep = s->owner.keepAlive();
        try {
            s->fn(e);
        } catch (const std::exception& ex) {
            Log::warn("listener for '" + e.type() + "' threw: " + ex.what());
        }
    }
    if (dead) std::erase_if(listeners_, [](const auto& s) { return !*s->live || !s->owner.alive(); });
}

// ---- geometry -----------------------------------------------------------------------------------

Rect DisplayNode::boundsIn(const Matrix& toSpace, bool fillsOnly) const {
    Rect r;
    if (graphics_) {
        Rect g = fillsOnly ? graphics_->fillBounds() : graphics_->bounds();
        // Emptiness is tested before transforming: an empty rectangle moved to (500, 500) would no
        // longer look empty and would stretch the union to that point.
        if (!isNone(g)) r = r.united(toSpace.transformRect(g));
    }
    if (!fillsOnly) {
        Rect c = contentBounds();
        if (!isNone(c)) r = r.united(toSpace.transformRect(c));
    }
    for (auto& c : children_) {
        // Each drawn piece is mapped straight into the target space, so a rotated child is not
        // boxed once per level, which would inflate the result.
        Rect cb = c->boundsIn(toSpace * c->localMatrix(), fillsOnly);
        if (!isNone(cb)) r = r.united(cb);
    }
    return r;
}

Rect DisplayNode::getBounds(const DisplayNode* space) const {
    if (space == this) return boundsIn(Matrix{}, false);
    Matrix toSpace = stageMatrix();
    // Up to the stage, then down into the other space: with this node at x 30 and the space at x
    // 10, both under the root, this origin lands at 20.
    if (space) toSpace = space->stageMatrix().inverted() * toSpace;
    return boundsIn(toSpace, false);
}

Rect DisplayNode::fillBounds() const {
    return boundsIn(Matrix{}, true);
}

Point DisplayNode::localToGlobal(Point p) const {
    return stageMatrix().apply(p);
}
Point DisplayNode::globalToLocal(Point p) const {
    return stageMatrix().inverted().apply(p);
}

bool DisplayNode::hitLocal(Point local, bool shape) const {
    if (!shape) return boundsIn(Matrix{}, false).contains(local);
    // The mask may sit anywhere in the tree, so the point travels through stage space to reach it.
    // A miss there rules out this node's own drawing and its children alike.
    if (mask_ && !mask_->hitLocal(mask_->globalToLocal(localToGlobal(local)), true)) return false;
    if (graphics_ && graphics_->hitTest(local)) return true;
    if (contentHit(local)) return true;
    for (auto& c : children_) {
        if (c->isMask()) continue; // a mask clips, it is not part of the drawn area
        if (c->hitLocal(c->localMatrix().inverted().apply(local), true)) return true;
    }
    return false;
}

bool DisplayNode::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (!onStage() || !std::isfinite(stageX) || !std::isfinite(stageY)) return false;
    // Uses the box aligned to the stage axes, which for a rotated node is larger than its box in
    // local space.
    if (!shapeFlag) return getBounds(nullptr).contains({stageX, stageY});
    return hitLocal(globalToLocal({stageX, stageY}), true);
}

bool DisplayNode::hitTestObject(const DisplayNode& other) const {
    const DisplayNode* ra = this;
    while (ra->parent_)
        ra = ra->parent_;
    const DisplayNode* rb = &other;
    while (rb->parent_)
        rb = rb->parent_;
    // Nodes under different roots share no space to compare in. Two nodes in the same detached
    // tree can still hit.
    if (ra != rb) return false;
    Rect a = getBounds(nullptr), b = other.getBounds(nullptr);
    if (isNone(a) || isNone(b)) return false;
    return a.intersects(b);
}

// ---- drawing and input --------------------------------------------------------------------------

Graphics& DisplayNode::graphics() {
    if (!graphics_) graphics_ = std::make_unique<Graphics>();
    return *graphics_;
}

void DisplayNode::setMask(Ptr mask) {
    // With an ancestor as mask, hitLocal would descend from the mask to this node and ask the mask
    // again without end.
    if (mask && (mask.get() == this || mask->contains(this))) {
        Log::warn("DisplayNode::setMask: a node cannot be masked by itself or an ancestor");
        return;
    }
    if (mask_) mask_->maskOf_ = nullptr;
    mask_ = std::move(mask);
    if (mask_) {
        // A mask serves one node at a time, so its former user loses it. Our mask_ already holds a
        // reference, which keeps the mask alive through the reset.
        if (mask_->maskOf_ && mask_->maskOf_ != this) mask_->maskOf_->mask_.reset();
        mask_->maskOf_ = this;
    }
}

void DisplayNode::startDrag(bool lockCenter, std::optional<Rect> bounds, int touchId) {
    if (auto s = stage()) s->beginDrag(*this, lockCenter, bounds, touchId);
}

void DisplayNode::stopDrag() {
    if (auto s = stage())
        s->endDrag(*this);
    else if (auto s = Stage::current())
        s->endDrag(*this);
}

bool DisplayNode::isDragging() const {
    auto s = stage();
    return s && s->isDragging(*this);
}

} // namespace rt
