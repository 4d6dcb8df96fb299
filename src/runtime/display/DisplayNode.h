#pragma once
// The display list: a tree of reference-counted nodes. A parent owns its children; a child knows its
// parent without owning it. Nodes must be created with std::make_shared (or through the art library).
#include "runtime/core/Lifetime.h"
#include "runtime/core/Signal.h"
#include "runtime/display/TreeEvent.h"
#include "runtime/geom/Geom.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rt {

class Graphics;
class Stage;
struct SymbolDef;
struct PlacementDef;

class DisplayNode : public Lifetime, public std::enable_shared_from_this<DisplayNode> {
public:
    using Ptr = std::shared_ptr<DisplayNode>;
    using Listener = std::function<void(TreeEvent&)>;

    DisplayNode();
    ~DisplayNode() override;
    DisplayNode(const DisplayNode&) = delete;
    DisplayNode& operator=(const DisplayNode&) = delete;

    DisplayNode* asDisplayNode() override { return this; }
    std::shared_ptr<void> keepAlive() override { return weak_from_this().lock(); }
    Ptr self() { return shared_from_this(); }

    // ---- identity -------------------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // The export name of the art symbol this node was built from ("" for nodes made in code).
    const std::string& symbolName() const;
    const SymbolDef* symbol() const { return symbol_; }
    // The placement in a parent symbol that created this node (null for nodes made in code).
    const PlacementDef* placement() const { return placement_; }

    // ---- transform (x, y in the parent's space; rotation in degrees, clockwise) ----------------
    // Setting a property from code takes it away from the timeline for as long as the node lives.
    double x() const { return x_; }
    double y() const { return y_; }
    double rotation() const { return rotation_; } // always in (-180, 180]
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y) { setX(x), setY(y); }
    void setRotation(double degrees);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double s) { setScaleX(s), setScaleY(s); }
    void setAlpha(double v); // clamped to [0, 1]
    void setVisible(bool v);
    // Hidden art about to show (the view a tap turns to): the renderer rasterises it ahead a little a
    // frame while it is hidden, as it does what a playing clip is about to place.
    bool coming() const { return coming_; }
    void setComing(bool v) { coming_ = v; }
    // Extent of the bounds in the parent's space. Setting it rescales so that the unrotated local
    // bounds take that extent (set rotation 0, set width, set rotation again to stretch along a line).
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);
    Matrix localMatrix() const;
    Matrix stageMatrix() const; // local to stage (to the root if not on stage)
    const ColorTransform& colorTransform() const { return color_; }
    void setColorTransform(const ColorTransform& ct);

    // ---- children ---------------------------------------------------------------------------------
    DisplayNode* parent() const { return parent_; }
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<Ptr>& children() const { return children_; }
    // Adds on top; a child that already has a parent is moved (re-adding moves it to the top).
    DisplayNode* addChild(const Ptr& child);
    DisplayNode* addChildAt(const Ptr& child, int index); // index clamped to [0, numChildren]
    void addChildBelow(const Ptr& child, const DisplayNode& sibling);
    void addChildAbove(const Ptr& child, const DisplayNode& sibling);
    // Removing a node that is not a child is harmless. Returns the removed child (or null).
    Ptr removeChild(DisplayNode* child);
    Ptr removeChildAt(int index);
    void removeChildren();
    void removeFromParent();
    int getChildIndex(const DisplayNode* child) const; // -1 if not a child
    void setChildIndex(DisplayNode* child, int index);
    DisplayNode* getChildAt(int index) const;
    bool contains(const DisplayNode* node) const; // this node or any descendant
    DisplayNode* getChildByName(std::string_view name) const;
    // A dotted path of instance names ("mFailedAnim.buttons.playAgainButton"); a single name is also
    // searched at any depth (breadth first). Null when nothing matches.
    DisplayNode* find(std::string_view path) const;
    template <class T>
    T* child(std::string_view path) const {
        return dynamic_cast<T*>(find(path));
    }
    // Every descendant in display order (depth first, bottom to top), with a type test.
    template <class T, class F>
    void forEachDescendant(F&& f) {
        for (auto& c : std::vector<Ptr>(children_)) {
            if (auto t = dynamic_cast<T*>(c.get())) f(*t);
            c->template forEachDescendant<T>(f);
        }
    }

    // ---- stage ------------------------------------------------------------------------------------
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    DisplayNode* root();

    // ---- events ----------------------------------------------------------------------------------
    // Listeners run while `owner` lives; the default owner is this node.
    Connection addEventListener(const std::string& type, Listener fn, Owner owner = {}, int priority = 0);
    void removeEventListeners(const std::string& type);
    bool hasEventListener(const std::string& type) const;
    // Synchronous. The path (target, then each ancestor) is taken when the dispatch starts, and every
    // node on it stays alive until the dispatch returns, even if a listener removes it.
    void dispatchEvent(TreeEvent& e);
    void dispatchEvent(TreeEvent&& e) { dispatchEvent(e); }
    // Frame, contact and step subscriptions that hear nothing while this node is off the stage and end
    // for good when it leaves the stage.
    template <class... A>
    Connection listenWhileShown(Signal<A...>& signal, std::type_identity_t<std::function<void(A...)>> fn,
                                int priority = 0) {
        // Made before the node is shown, it waits silently until the node reaches the stage.
        auto c = signal.connect(
            Owner(*this),
            [this, fn = std::move(fn)](A... a) {
                if (onStage()) fn(a...);
            },
            priority);
        std::erase_if(whileShown_, [](const Connection& k) { return !k.connected(); });
        whileShown_.push_back(c);
        return c;
    }

    // ---- geometry and hit tests ------------------------------------------------------------------
    // Bounds of the drawn content in `space` (null = stage). Hidden nodes keep their bounds.
    Rect getBounds(const DisplayNode* space) const;
    // Bounds of fills only (no strokes), in this node's own space: what a box fixture is made from.
    Rect fillBounds() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Stage point against the drawn outline (shapeFlag) or the bounds; ignores visibility. A node that
    // is not on the stage never hits.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = true) const;
    // Axis-aligned stage bounds overlap.
    bool hitTestObject(const DisplayNode& other) const;

    // ---- drawing -----------------------------------------------------------------------------------
    Graphics& graphics(); // created on first use
    const Graphics* graphicsIfAny() const { return graphics_.get(); }
    // A node whose drawn area masks this node (the mask itself is not drawn).
    void setMask(Ptr mask);
    DisplayNode* mask() const { return mask_.get(); }
    bool isMask() const { return maskOf_ != nullptr; }
    // A rendering hint only.
    bool cacheAsBitmap = false;
    bool cacheAsBitmapFixedMatrix = false;

    // ---- input ---------------------------------------------------------------------------------------
    bool mouseEnabled = true;  // false: this node takes no pointer input itself
    bool mouseChildren = true; // false: children do not take input; presses on them target this node
    bool buttonMode = false;   // hand cursor
    // Drags this node with a pointer (touchId -1: the mouse / primary point), keeping the grab offset
    // unless lockCenter; the registration point is clamped to `bounds` (parent space) when given.
    void startDrag(bool lockCenter = false, std::optional<Rect> bounds = {}, int touchId = -1);
    void stopDrag();
    bool isDragging() const;

    // Unique id for caches keyed by node.
    uint64_t id() const { return id_; }

    // Set by the art library when it builds a node from a symbol.
    void bindArt(const SymbolDef* symbol, const PlacementDef* placement) {
        symbol_ = symbol;
        placement_ = placement;
    }

protected:
    // Called once each time the node becomes part of the stage tree (parent before children) and when it
    // leaves it. Subclasses must call the base.
    virtual void onAddedToStage() {}
    virtual void onRemovedFromStage() {}
    // Own drawn content besides the graphics (text labels, bitmaps): local bounds and shape test.
    virtual Rect contentBounds() const { return {}; }
    virtual bool contentHit(Point /*local*/) const { return false; }

    // Timeline writes that respect code overrides (see Clip).
    friend class Clip;
    void timelineTransform(const Transform2D& t, double alpha, bool visible, const ColorTransform& ct);
    bool timelineHeld_ = false;

private:
    friend class Stage;
    void attach(DisplayNode* parent);
    void notifyStage(bool added);
    bool hitLocal(Point local, bool shape) const;
    void removeChildQuietly(DisplayNode* child); // no stage notification: the caller re-adds it at once
    void runListeners(TreeEvent& e);
    Rect boundsIn(const Matrix& toSpace, bool fillsOnly) const;

    struct Slot {
        std::string type;
        Listener fn;
        Owner owner;
        int priority;
        unsigned long order;
        std::shared_ptr<bool> live;
    };

    std::string name_;
    const SymbolDef* symbol_ = nullptr;
    const PlacementDef* placement_ = nullptr;
    uint64_t id_;
    double x_ = 0, y_ = 0, rotation_ = 0, scaleX_ = 1, scaleY_ = 1, alpha_ = 1;
    bool visible_ = true;
    bool coming_ = false;
    ColorTransform color_;
    enum Override : unsigned { OvX = 1, OvY = 2, OvRot = 4, OvSX = 8, OvSY = 16, OvAlpha = 32, OvVis = 64,
                               OvColor = 128 };
    unsigned overrides_ = 0;

    DisplayNode* parent_ = nullptr;
    std::vector<Ptr> children_;
    bool stageNotified_ = false;

    std::vector<std::shared_ptr<Slot>> listeners_;
    unsigned long listenerOrder_ = 0;
    std::vector<Connection> whileShown_;

    std::unique_ptr<Graphics> graphics_;
    Ptr mask_;
    DisplayNode* maskOf_ = nullptr;
};

} // namespace rt
