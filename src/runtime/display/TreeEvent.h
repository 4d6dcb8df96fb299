#pragma once
// Events that travel the display tree: a string type, a target, and the node currently hearing it.
#include "runtime/geom/Geom.h"

#include <string>

namespace rt {

class DisplayNode;

// Event type names the runtime itself dispatches.
namespace ev {
inline constexpr const char* AddedToStage = "addedToStage";         // to each node, parent first; no bubbling
inline constexpr const char* RemovedFromStage = "removedFromStage"; // to each node, parent first; no bubbling
inline constexpr const char* MouseDown = "mouseDown";
inline constexpr const char* MouseUp = "mouseUp";
inline constexpr const char* MouseMove = "mouseMove";
inline constexpr const char* Click = "click";
inline constexpr const char* TouchBegin = "touchBegin";
inline constexpr const char* TouchMove = "touchMove";
inline constexpr const char* TouchEnd = "touchEnd";
inline constexpr const char* TouchTap = "touchTap";
inline constexpr const char* TouchOver = "touchOver";
inline constexpr const char* TouchOut = "touchOut";
inline constexpr const char* KeyDown = "keyDown";
inline constexpr const char* KeyUp = "keyUp";
inline constexpr const char* Activate = "activate";
inline constexpr const char* Deactivate = "deactivate";
inline constexpr const char* Resize = "resize"; // the stage's: the screen the game sees changed size
} // namespace ev

class TreeEvent {
public:
    explicit TreeEvent(std::string type, bool bubbles = true) : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~TreeEvent() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    // The node the event was dispatched on; valid for the whole dispatch.
    DisplayNode* target() const { return target_; }
    // The node whose listeners are running now.
    DisplayNode* currentTarget() const { return currentTarget_; }
    // Stops the climb after the current node's listeners.
    void stopPropagation() { stopped_ = true; }
    bool propagationStopped() const { return stopped_; }

private:
    friend class DisplayNode;
    std::string type_;
    bool bubbles_;
    bool stopped_ = false;
    DisplayNode* target_ = nullptr;
    DisplayNode* currentTarget_ = nullptr;
};

// Mouse and touch events. stageX/stageY are in design-stage pixels.
class PointerEvent : public TreeEvent {
public:
    PointerEvent(std::string type, Point stage, int touchId, bool primary)
        : TreeEvent(std::move(type), true), stage_(stage), touchId_(touchId), primary_(primary) {}
    double stageX() const { return stage_.x; }
    double stageY() const { return stage_.y; }
    Point stagePoint() const { return stage_; }
    // The point in the current target's own coordinates.
    Point local() const;
    int touchPointID() const { return touchId_; }
    bool isPrimaryTouchPoint() const { return primary_; }

private:
    Point stage_;
    int touchId_;
    bool primary_;
};

class KeyEvent : public TreeEvent {
public:
    KeyEvent(std::string type, int keyCode, std::string keyName)
        : TreeEvent(std::move(type), true), keyCode_(keyCode), keyName_(std::move(keyName)) {}
    // Key codes as the game knows them: 13 Enter, 16 Shift, 17 Ctrl, 32 space, 37-40 arrows, 65-90 letters.
    int keyCode() const { return keyCode_; }
    const std::string& keyName() const { return keyName_; }

private:
    int keyCode_;
    std::string keyName_;
};

} // namespace rt
