#pragma once
// Driving a stage from a test the way a player would: whole frames, seconds of play, taps on nodes.
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

namespace testutil {

inline void runFrames(rt::Stage& stage, int n) {
    for (int i = 0; i < n; ++i)
        stage.runFrame();
}

// Seconds of play at the stage's frame rate, plus one frame for the clock to pass the mark.
inline void runSeconds(rt::Stage& stage, double s) {
    runFrames(stage, static_cast<int>(s * stage.frameRate() + 0.5) + 1);
}

// A press and a release at a stage point, delivered in one frame.
inline void tapAt(rt::Stage& stage, rt::Point p) {
    stage.queuePointer(rt::PointerInput::Phase::Down, p);
    stage.queuePointer(rt::PointerInput::Phase::Up, p);
    stage.runFrame();
}

// A tap as a finger gives it, on the centre of the node's stage bounds.
inline void tapNode(rt::Stage& stage, const rt::DisplayNode* node) {
    ASSERT_TRUE(node);
    const rt::Rect b = node->getBounds(nullptr);
    tapAt(stage, {b.x + b.width / 2, b.y + b.height / 2});
}

} // namespace testutil
