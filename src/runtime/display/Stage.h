#pragma once
// The root of the display tree and the frame loop. One frame, in order:
//   1. queued input is delivered (pointer, touch, keys), each event dispatched to its end;
//   2. every playing clip on the stage advances one frame and runs its frame script;
//   3. physicsPhase: each physics world steps once and runs its after-step queue;
//   4. enterFrame: frame handlers, by priority (higher first);
//   5. the virtual clock advances by 1/frameRate and clockPhase runs (tweens, delayed calls, timers);
// then the host draws.
#include "runtime/core/Signal.h"
#include "runtime/display/DisplayNode.h"
#include "runtime/input/KeyInput.h"
#include "runtime/input/PointerInput.h"

#include <deque>
#include <map>
#include <optional>

namespace rt {

class Stage : public DisplayNode {
public:
    static constexpr double kDesignWidth = 480;
    static constexpr double kDesignHeight = 320;

    Stage();
    ~Stage() override;

    // Runs one frame (steps 1 to 5 above).
    void runFrame();
    uint64_t frameCount() const { return frame_; } // frames run so far
    double time() const { return time_; }          // virtual seconds
    double frameRate() const { return fps_; }
    void setFrameRate(double fps); // 12, 24, 48 ...; ignored unless positive and finite

    // The part of the design coordinates the screen shows: wider than 480 on wide screens, centred.
    Rect visibleRect() const { return visible_; }
    void setVisibleRect(Rect r) { visible_ = r; }

    Signal<> physicsPhase;
    Signal<> enterFrame;
    Signal<double> clockPhase; // the new virtual time
    // Rendering quality as the game asks for it ("low", "medium", "high", "best").
    std::string quality = "high";

    PointerInput& pointer() { return pointer_; }
    KeyInput& keys() { return keys_; }

    // Input from the host, in design-stage coordinates; delivered at the start of the next frame.
    void queuePointer(PointerInput::Phase phase, Point stagePoint, int touchId = 0);
    void queueKey(bool down, int keyCode, const std::string& keyName);
    // Application focus; dispatched as "activate"/"deactivate" to the stage at once.
    void setActive(bool active);
    // The screen the game sees changed size (the window was resized; AppHost's metrics say to what):
    // "resize" is dispatched to the stage at once, to its listeners in the order they were added.
    void screenChanged();
    bool active() const { return active_; }

    // Topmost node under a stage point that takes pointer input (hidden nodes take none, alpha-0 ones
    // do; mouseEnabled/mouseChildren are honoured). Null: the stage itself.
    DisplayNode* pickTarget(Point stagePoint) const;

    // Drag bookkeeping for DisplayNode::startDrag.
    void beginDrag(DisplayNode& node, bool lockCenter, std::optional<Rect> bounds, int touchId);
    void endDrag(const DisplayNode& node);
    bool isDragging(const DisplayNode& node) const;

    // Whichever stage the running game uses (the host sets it).
    static Stage* current();
    static void setCurrent(Stage* s);

private:
    void deliverInput();
    void deliverPointer(const PointerInput::Event& e);
    void advanceClips();
    void updateDrags(int touchId, Point stagePoint);

    uint64_t frame_ = 0;
    double time_ = 0;
    double fps_ = 24;
    Rect visible_{0, 0, kDesignWidth, kDesignHeight};
    bool active_ = true;
    PointerInput pointer_;
    KeyInput keys_;
    struct KeyQueued {
        bool down;
        int code;
        std::string name;
    };
    // Pointer and key input in one queue, so they are delivered in the order they came.
    struct Queued {
        bool isKey;
        PointerInput::Event pointer;
        KeyQueued key;
    };
    std::deque<Queued> inputQueue_;
    void deliverKey(const KeyQueued& k);
    static DisplayNode* pickIn(const DisplayNode& n, Point local);
    static bool inputHit(const DisplayNode& n, Point local);

    struct Press {
        std::weak_ptr<DisplayNode> target; // pressed node, for click / tap
        std::weak_ptr<DisplayNode> over;   // node under the point now, for over / out
        Point at;
    };
    std::map<int, Press> presses_;
    struct Drag {
        std::weak_ptr<DisplayNode> node;
        Point offset; // registration point minus grab point, in parent space
        std::optional<Rect> bounds;
    };
    std::map<int, Drag> drags_;
};

} // namespace rt
