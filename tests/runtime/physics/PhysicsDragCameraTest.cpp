/*
 * Presses, moves and releases a simulated pointer over a level of small boxes and checks which
 * body is picked up and how it follows; then checks how the level shifts itself to bring a focused
 * body to the centre of the view. Pointer input is queued on the stage and takes effect when a
 * frame runs, so frames are run between queuing an event and checking its result. Each test builds
 * its own scene, and the body pointers it holds belong to the level.
 */
#include "PhysicsScene.h"

#include "runtime/physics/PhysicsBody.h"

#include <box2d/box2d.h>

using namespace physics_test;

namespace {

struct NoDragLevel : rt::PhysicsWorld {
    using PhysicsWorld::PhysicsWorld;
    void onDragStart(rt::PhysicsBody&, rt::Vec2) override {}
};
RT_REGISTER_CLASS(NoDragLevel, "NoDragLevel");

// The boxes are 20 pixels wide and their centres at least 100 apart, so a press at one centre
// can't hit another box.
struct DragScene : Scene {
    explicit DragScene(const std::string& base = "PhysicsWorld") {
        rt::PlacementDef fixed = withBody(place("box20", "fixed", 100, 200), staticBody());
        rt::BodyProps locked;
        locked.draggable = false;
        rt::PlacementDef clear = place("box20", "clear", 300, 100);
        clear.alpha = 0;
        rt::PlacementDef hidden = place("box20", "hidden", 400, 100);
        hidden.visible = false;
        symbol("L", base,
               {place("box20", "box", 100, 100), fixed, withBody(place("box20", "locked", 200, 100), locked),
                clear, hidden});
    }
    // Leaves the button down: a caller that wants the drag to end must queue the Up itself. The
    // moves are evenly spaced, so 100 to 160 in 10 frames passes 106, 112 and so on, and the last
    // one lands on the target.
    void drag(rt::Point from, rt::Point to, int frames) {
        stage->queuePointer(rt::PointerInput::Phase::Down, from);
        this->frames(1);
        for (int i = 1; i <= frames; ++i) {
            stage->queuePointer(rt::PointerInput::Phase::Move, from + (to - from) * (double(i) / frames));
            this->frames(1);
        }
    }
};

} // namespace

TEST(PhysicsDrag, PressedDynamicBodiesFollowThePointerUntilRelease) {
    DragScene s;
    auto level = s.show("L");
    level->setGravity({0, 0});
    auto* box = level->child<rt::PhysicsBody>("box");
    s.drag({100, 100}, {160, 100}, 10);
    EXPECT_TRUE(level->isDragging());
    EXPECT_EQ(level->draggedBody(), box);
    auto* mj = static_cast<b2MouseJoint*>(box->joints().at(0).joint);
    // At density 1 a box of 20 pixels has a mass of (20/30)² = 0.444, which puts the limit at
    // about 188.9.
    EXPECT_FLOAT_EQ(mj->GetMaxForce(), static_cast<float>(100 + 200 * box->mass()));
    // The joint is soft and the box lags behind the pointer, so it gets ten more frames to catch
    // up.
    s.frames(10);
    EXPECT_NEAR(box->positionPx().x, 160, 3);
    s.stage->queuePointer(rt::PointerInput::Phase::Up, {160, 100});
    s.frames(1);
    EXPECT_FALSE(level->isDragging());
    EXPECT_TRUE(box->joints().empty());
}

TEST(PhysicsDrag, WhatCanAndCannotBeDragged) {
    struct Case {
        const char* body;
        rt::Point at;
        bool drags;
    };
    // A fully transparent body can still be picked up, whereas an invisible one can't.
    for (const Case& c : {Case{"fixed", {100, 200}, false}, Case{"locked", {200, 100}, false},
                          Case{"clear", {300, 100}, true}, Case{"hidden", {400, 100}, false}}) {
        DragScene s;
        auto level = s.show("L");
        level->setGravity({0, 0});
        s.drag(c.at, c.at + rt::Point{30, 0}, 3);
        EXPECT_EQ(level->isDragging(), c.drags) << c.body;
    }
}

TEST(PhysicsDrag, SwitchedOffByTheLevelOrByADragStartThatDoesNothing) {
    {
        DragScene s;
        auto level = s.show("L");
        level->allowDragging = false;
        s.drag({100, 100}, {160, 100}, 3);
        EXPECT_FALSE(level->isDragging());
    }
    {
        // allowDragging is left alone here: the empty onDragStart is enough to keep the drag from
        // beginning.
        DragScene s("NoDragLevel");
        auto level = s.show("L");
        ASSERT_TRUE(dynamic_cast<NoDragLevel*>(level.get()));
        s.drag({100, 100}, {160, 100}, 3);
        EXPECT_FALSE(level->isDragging());
    }
}

TEST(PhysicsDrag, RemovingTheDraggedBodyEndsTheDrag) {
    DragScene s;
    auto level = s.show("L");
    s.drag({100, 100}, {120, 100}, 2);
    ASSERT_TRUE(level->isDragging());
    level->child<rt::PhysicsBody>("box")->removeFromParent();
    // Checked before another frame runs: the removal itself has to end the drag.
    EXPECT_FALSE(level->isDragging());
    s.drag({110, 100}, {130, 100}, 2);
    s.stage->queuePointer(rt::PointerInput::Phase::Up, {130, 100});
    s.frames(2);
}

TEST(PhysicsCamera, ScrollingKeepsTheFocusAtTheViewCentre) {
    DragScene s;
    auto host = std::make_shared<rt::Clip>();
    s.stage->addChild(host);
    auto level = s.lib.createAs<rt::PhysicsWorld>("L");
    host->addChild(level);
    auto* box = level->child<rt::PhysicsBody>("box");
    level->setFocus(box);
    level->scrolling = true;
    s.frames(5);
    // Gravity is on, so the box has fallen meanwhile; the level has moved up by as much to hold it
    // at (240, 160).
    EXPECT_NEAR(box->localToGlobal({0, 0}).x, 240, 1e-3);
    EXPECT_NEAR(box->localToGlobal({0, 0}).y, 160, 1e-3);
    // The shift goes into the level's own position, not its parent's.
    EXPECT_DOUBLE_EQ(host->x(), 0);
}

TEST(PhysicsCamera, BlendMovesLinearlyOverNFramesAndRestarts) {
    DragScene s;
    auto level = s.show("L");
    level->setGravity({0, 0});
    auto* box = level->child<rt::PhysicsBody>("box"); // at (100, 100): the target is (140, 60)
    level->setFocus(box);
    level->blendToFocus(4);
    std::vector<double> xs;
    for (int i = 0; i < 4; ++i) {
        s.frames(1);
        xs.push_back(level->x());
    }
    // The way of 140 pixels is split into four equal parts of 35.
    EXPECT_NEAR(xs[0], 35, 1e-3);
    EXPECT_NEAR(xs[1], 70, 1e-3);
    EXPECT_NEAR(xs[2], 105, 1e-3);
    EXPECT_NEAR(xs[3], 140, 1e-3);
    EXPECT_FALSE(level->isBlending());
    // Without scrolling the view stays where the blend left it.
    level->setPosition(0, 0);
    s.frames(1);
    EXPECT_DOUBLE_EQ(level->x(), 0);
    // Restarted every frame, each frame moves a further 1/N of what is left.
    for (int i = 0; i < 3; ++i) {
        level->blendToFocus(2);
        s.frames(1);
    }
    // With N = 2 the level goes from 0 to 70, 105 and 122.5, halving what is left each time.
    EXPECT_NEAR(level->x(), 140 * (1 - 0.125), 1e-3);
}
