#pragma once
// Pointer input mode and the per-frame pointer state. The mouse is touch point 0, the primary point.
// In mouse mode only the primary point is delivered, as mouse events; in touch-point mode every finger
// also gets touch events (begin, move, end, tap, over, out) and the primary point still gets mouse events.
#include "runtime/geom/Geom.h"

#include <map>

namespace rt {

class PointerInput {
public:
    enum class Mode { Mouse, TouchPoint };
    enum class Phase { Down, Move, Up };
    struct Event {
        Phase phase;
        Point at; // design-stage coordinates
        int touchId;
        bool primary;
    };

    Mode mode() const { return mode_; }
    void setMode(Mode m) { mode_ = m; }
    bool touchPointMode() const { return mode_ == Mode::TouchPoint; }

    // Last known position of a point (the mouse by default) in stage coordinates.
    Point position(int touchId = 0) const;
    bool isDown(int touchId = 0) const;
    // Set by the stage as events are delivered.
    void record(const Event& e);

private:
    Mode mode_ = Mode::Mouse;
    std::map<int, Point> pos_;
    std::map<int, bool> down_;
};

} // namespace rt
