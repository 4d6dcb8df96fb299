// Picking, mouse and touch events, drags and hit tests.
#include "ArtFixture.h"
#include "runtime/display/OnClick.h"

using namespace rt;
using namespace rttest;
using Phase = PointerInput::Phase;

namespace {

// The helpers only queue pointer input, so a test calls frames(1) to have it delivered before it
// compares trace with the events it expects.
class Input : public ArtFixture {
  protected:
    // Draws from the node's own origin and moves it with setPosition, so x and y count from the
    // parent, or from the stage when none is given. A node added later lies above an earlier one:
    // the order of calls in a test is its stacking order.
    std::shared_ptr<DisplayNode> rect(const std::string& n, double x, double y, double w, double h,
                                      DisplayNode* parent = nullptr) {
        auto d = std::make_shared<DisplayNode>();
        d->setName(n);
        d->graphics().beginFill(0x00FF00);
        d->graphics().drawRect(0, 0, w, h);
        d->setPosition(x, y);
        (parent ? parent : stage.get())->addChild(d);
        return d;
    }
    // Adds a line such as "mouseDown a #0" for each event, the number being the touch id. The
    // listener keeps a reference to n, so the node must outlive it, and it casts without a check,
    // so types may name pointer events only.
    void record(DisplayNode& n, std::initializer_list<const char*> types) {
        for (auto t : types)
            n.addEventListener(t, [this, &n](TreeEvent& e) {
                if (e.currentTarget() != e.target()) return; // only where it lands
                auto& p = static_cast<PointerEvent&>(e);
                trace.push_back(e.type() + " " + n.name() + " #" + std::to_string(p.touchPointID()));
            });
    }
    void press(double x, double y, int id = 0) { stage->queuePointer(Phase::Down, {x, y}, id); }
    void move(double x, double y, int id = 0) { stage->queuePointer(Phase::Move, {x, y}, id); }
    void release(double x, double y, int id = 0) { stage->queuePointer(Phase::Up, {x, y}, id); }
};

// The press at 10,10 passes through "hidden" to "under", the one at 70,10 lands on "clear", which
// spans x 60 to 100, and the one at 300,300 meets no drawing and goes to the stage itself.
TEST_F(Input, HiddenNodesTakeNoPressAlphaZeroNodesDoPressesFallThrough) {
    auto under = rect("under", 0, 0, 100, 100);
    auto hidden = rect("hidden", 0, 0, 50, 50);
    hidden->setVisible(false);
    auto clear = rect("clear", 60, 0, 40, 40);
    clear->setAlpha(0);
    record(*stage, {ev::MouseDown});
    for (auto n : {under, hidden, clear})
        record(*n, {ev::MouseDown});
    press(10, 10), release(10, 10);
    press(70, 10), release(70, 10);
    press(300, 300), release(300, 300);
    frames(1);
    EXPECT_EQ(trace, (Trace{"mouseDown under #0", "mouseDown clear #0", "mouseDown stage #0"}));
}

TEST_F(Input, ContainerFlagsDecideWhoTakesThePress) {
    auto under = rect("under", 0, 0, 200, 200);
    auto hud = rect("hud", 0, 0, 200, 100); // its own backdrop covers the top half
    hud->mouseEnabled = false;
    auto button = rect("button", 10, 10, 20, 20, hud.get());
    auto map = rect("map", 0, 120, 50, 50);
    map->mouseChildren = false;
    // Covers 5 to 15 inside map, so the press at 8,128, which is 8,8 in map, lies on region and is
    // still reported as map's.
    auto region = rect("region", 5, 5, 10, 10, map.get());
    for (auto n : {under, hud, button, map, region})
        record(*n, {ev::MouseDown});
    press(15, 15);  // a child of a container that takes nothing itself
    press(100, 50); // the container's own drawing: falls through
    press(8, 128);  // a child of a container that keeps presses to itself
    frames(1);
    EXPECT_EQ(trace, (Trace{"mouseDown button #0", "mouseDown under #0", "mouseDown map #0"}));
    // pickTarget answers at once, without a queued event or a frame, and must name the same node
    // as the delivered press.
    EXPECT_EQ(stage->pickTarget({8, 128}), map.get());
}

TEST_F(Input, ClickOnlyWhenPressAndReleaseHitTheSameNode) {
    auto a = rect("a", 0, 0, 50, 50);
    auto b = rect("b", 100, 0, 50, 50);
    for (auto n : {a, b})
        record(*n, {ev::MouseDown, ev::MouseUp, ev::Click});
    // The release goes to the node under the pointer, b, and neither node gets a click.
    press(10, 10), release(110, 10);
    // Straying over b between press and release does not spoil the click, as only the two end
    // points count.
    press(10, 10), move(110, 10), move(20, 20), release(20, 20);
    frames(1);
    EXPECT_EQ(trace,
              (Trace{"mouseDown a #0", "mouseUp b #0", "mouseDown a #0", "mouseUp a #0", "click a #0"}));
}

// The button draws nothing itself; its two parts do. The first press and release land on different
// parts, which gives no click between plain nodes, so the count of 2 shows that onClick makes the
// whole button one target.
TEST_F(Input, AClickHelperButtonIsOneTargetFromEdgeToEdge) {
    auto button = std::make_shared<DisplayNode>();
    stage->addChild(button);
    rect("face", 0, 0, 50, 50, button.get());
    auto label = rect("label", 50, 0, 50, 50, button.get());
    label->mouseEnabled = false; // a part that takes nothing itself still belongs to the button
    int clicks = 0;
    onClick(*button, Owner(*button), [&] { ++clicks; });
    press(10, 10), release(60, 10); // pressed on the face, let go on the label
    press(70, 10), release(70, 10);
    frames(1);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(button->buttonMode);
}

TEST_F(Input, MouseModeDeliversOnlyThePrimaryPoint) {
    auto a = rect("a", 0, 0, 50, 50);
    record(*a, {ev::MouseDown, ev::TouchBegin, ev::TouchTap});
    // Point 1 is not the primary: in mouse mode it yields neither touch nor mouse events, and
    // point 0 below yields mouse events alone.
    press(10, 10, 1), release(10, 10, 1);
    press(10, 10), release(10, 10);
    frames(1);
    EXPECT_EQ(trace, (Trace{"mouseDown a #0"}));
}

TEST_F(Input, TouchPointModeGivesEveryFingerTouchEventsAndThePrimaryAlsoMouseEvents) {
    stage->pointer().setMode(PointerInput::Mode::TouchPoint);
    auto fire = rect("fire", 0, 0, 50, 50);
    auto reload = rect("reload", 100, 0, 50, 50);
    for (auto n : {fire, reload})
        record(*n, {ev::TouchBegin, ev::TouchEnd, ev::TouchTap, ev::TouchOver, ev::TouchOut, ev::MouseDown,
                    ev::Click});
    press(10, 10, 0);
    press(110, 10, 1);
    release(110, 10, 1);
    move(120, 10, 0); // the primary slides onto the other button
    release(120, 10, 0);
    frames(1);
    // Point 1 begins and ends on "reload" and so taps, without mouse events. Point 0 ends on
    // another node than it began on, so it gets touchEnd there but no touchTap and no click. For
    // the primary point the touch event comes before its mouse event.
    EXPECT_EQ(trace,
              (Trace{"touchBegin fire #0", "mouseDown fire #0", "touchBegin reload #1", "touchEnd reload #1",
                     "touchTap reload #1", "touchOut fire #0", "touchOver reload #0", "touchEnd reload #0"}));
}

TEST_F(Input, TwoFingersDragTwoNodesWithinRectanglesKeepingTheirOffsets) {
    stage->pointer().setMode(PointerInput::Mode::TouchPoint);
    auto leftKnob = rect("leftKnob", 100, 100, 20, 20);
    auto rightKnob = rect("rightKnob", 300, 100, 20, 20);
    // Horizontal slider (zero height) and vertical slider (zero width).
    leftKnob->addEventListener(ev::TouchBegin, [&](TreeEvent& e) {
        // The touch id ties the drag to the finger that began it; otherwise two drags at once
        // could not follow separate points. The rectangle lets x run from 50 to 200 and holds y at
        // 100.
        leftKnob->startDrag(false, Rect{50, 100, 150, 0}, static_cast<PointerEvent&>(e).touchPointID());
    });
    rightKnob->addEventListener(ev::TouchBegin, [&](TreeEvent& e) {
        rightKnob->startDrag(false, Rect{300, 50, 0, 100}, static_cast<PointerEvent&>(e).touchPointID());
    });
    // Drags end from a stage-wide release listener, wherever the finger is lifted.
    stage->addEventListener(ev::TouchEnd, [&](TreeEvent& e) {
        int id = static_cast<PointerEvent&>(e).touchPointID();
        (id == 1 ? leftKnob : rightKnob)->stopDrag();
    });
    press(105, 110, 1); // grabbed 5 right of and 10 below the registration point
    press(310, 105, 2);
    frames(1);
    EXPECT_TRUE(leftKnob->isDragging() && rightKnob->isDragging());
    // The grab offset of 5,10 is taken off first: 135 - 5 gives x 130, while 400 - 10 is clamped
    // to y 100. The other knob keeps its offset of 10,5, so 125 - 5 gives y 120.
    move(135, 400, 1);
    move(390, 125, 2);
    frames(1);
    EXPECT_EQ(leftKnob->x(), 130);
    EXPECT_EQ(leftKnob->y(), 100);
    EXPECT_EQ(rightKnob->x(), 300);
    EXPECT_EQ(rightKnob->y(), 120);
    move(10, 0, 1); // clamped to the left end
    move(0, 0, 2);  // and to the top
    frames(1);
    EXPECT_EQ(leftKnob->x(), 50);
    EXPECT_EQ(rightKnob->y(), 50);
    release(450, 300, 1); // far away from the knob: still ends its drag
    // The left knob must stay at 50 although its point moves on, while the right one, still held,
    // follows to 70 - 5 = 65.
    move(400, 120, 1);
    move(300, 70, 2);
    frames(1);
    EXPECT_FALSE(leftKnob->isDragging());
    EXPECT_EQ(leftKnob->x(), 50);
    EXPECT_EQ(rightKnob->y(), 65);
}

TEST_F(Input, MouseDragWithoutCentringAndDragsOfNodesLeavingTheStage) {
    auto scope = rect("scope", 100, 100, 40, 40);
    scope->addEventListener(ev::MouseDown, [&](TreeEvent&) {
        scope->startDrag(false, Rect{0, 0, 480, 320});
    });
    // The press is 10,20 into the node, so the move puts it at 200,200; a centred drag would put
    // it elsewhere. Press and move share a frame, so the drag has to start before the move is
    // handled.
    press(110, 120), move(210, 220);
    frames(1);
    EXPECT_EQ(scope->x(), 200);
    EXPECT_EQ(scope->y(), 200);
    // Leaving the stage ends the drag by itself, without stopDrag, so the later move must not
    // shift the node.
    auto keep = stage->removeChild(scope.get());
    EXPECT_FALSE(scope->isDragging());
    move(10, 10);
    frames(1);
    EXPECT_EQ(scope->x(), 200);
}

TEST_F(Input, HitTestsAgainstTheShapeOnHiddenNodesAndNeverOnRemovedOnes) {
    auto ball = std::make_shared<DisplayNode>();
    ball->graphics().beginFill(0);
    ball->graphics().drawCircle(0, 0, 10);
    ball->setPosition(100, 100);
    stage->addChild(ball);
    struct Row {
        double x, y;
        bool shape, hit;
    };
    // The point 108,108 is about 11.3 from the centre: outside the circle of radius 10 but inside
    // its box, which spans 90 to 110. It is therefore a miss by shape and a hit by bounds.
    for (auto r : {Row{100, 100, true, true}, Row{108, 108, true, false}, Row{108, 108, false, true},
                   Row{120, 100, false, false}}) {
        EXPECT_EQ(ball->hitTestPoint(r.x, r.y, r.shape), r.hit) << r.x << "," << r.y << " shape " << r.shape;
    }
    // Hiding a node takes it out of picking but not out of hitTestPoint. With nothing else drawn
    // there, pickTarget returns null rather than the stage.
    ball->setVisible(false);
    EXPECT_TRUE(ball->hitTestPoint(100, 100));
    EXPECT_EQ(stage->pickTarget({100, 100}), nullptr);
    auto keep = stage->removeChild(ball.get());
    EXPECT_FALSE(ball->hitTestPoint(100, 100));
    EXPECT_FALSE(ball->hitTestPoint(100, 100, false));
}

// A stroke reaches half its width beyond its path, and a curve bulges toward its control point.
TEST_F(Input, StrokesAndCurvesAreHitWhereTheyAreDrawn) {
    auto line = std::make_shared<DisplayNode>();
    // Half of 10 is 5, so y 4 is on the line and y 6 is off it. The stroke also reaches past both
    // ends, which is why x -4 and 104 are hits.
    line->graphics().lineStyle(10);
    line->graphics().moveTo(0, 0);
    line->graphics().lineTo(100, 0);
    auto arch = std::make_shared<DisplayNode>();
    arch->graphics().beginFill(0);
    arch->graphics().moveTo(0, 0);
    // The curve peaks halfway to its control point, at y -50, so -45 is inside and -55 is outside.
    arch->graphics().curveTo(50, -100, 100, 0);
    arch->graphics().closePath();
    stage->addChild(line);
    stage->addChild(arch);
    struct Row {
        DisplayNode* node;
        double x, y;
        bool hit;
    };
    for (auto r : {Row{line.get(), 50, 4, true}, Row{line.get(), -4, 0, true}, Row{line.get(), 104, 0, true},
                   Row{line.get(), 50, 6, false}, Row{arch.get(), 50, -45, true}, Row{arch.get(), 50, -55, false},
                   Row{arch.get(), 50, 5, false}}) {
        EXPECT_EQ(r.node->hitTestPoint(r.x, r.y, true), r.hit) << r.x << "," << r.y;
    }
}

// The press at 50,50 is inside "piece" but beyond its 30 by 30 mask, so it falls through to
// "under". The press at 10,10 must have "piece" itself as its target and not the mask child, since
// record drops events that merely pass through.
TEST_F(Input, MasksClipHitsAndPresses) {
    auto under = rect("under", 0, 0, 200, 200);
    auto piece = rect("piece", 0, 0, 100, 100);
    auto outline = rect("outline", 0, 0, 30, 30, piece.get());
    piece->setMask(outline);
    record(*under, {ev::MouseDown});
    record(*piece, {ev::MouseDown});
    EXPECT_TRUE(piece->hitTestPoint(10, 10));
    EXPECT_FALSE(piece->hitTestPoint(50, 50)); // drawn, but outside its mask
    EXPECT_FALSE(outline->hitTestPoint(50, 50));
    press(10, 10);
    press(50, 50);
    frames(1);
    EXPECT_EQ(trace, (Trace{"mouseDown piece #0", "mouseDown under #0"}));
}

TEST_F(Input, PointerEventLocalIsInTheListenersSpace) {
    auto panel = rect("panel", 100, 50, 100, 100);
    panel->setScale(2);
    auto knob = rect("knob", 10, 10, 10, 10, panel.get());
    std::vector<Point> seen;
    for (auto n : {knob, panel})
        n->addEventListener(ev::MouseDown,
                            [&](TreeEvent& e) { seen.push_back(static_cast<PointerEvent&>(e).local()); });
    // One press reaches both listeners, the knob's first. In the panel it is (130 - 100) / 2 = 15
    // across and (80 - 50) / 2 = 15 down; the knob sits at 10,10 there, which leaves 5,5.
    press(130, 80);
    frames(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (Point{5, 5}));
    EXPECT_EQ(seen[1], (Point{15, 15}));
    EXPECT_EQ(stage->pointer().position(), (Point{130, 80}));
}

} // namespace
