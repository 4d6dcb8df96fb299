// Node properties, child lists, lookups and bounds.
#include "ArtFixture.h"

#include <cmath>
#include <limits>

using namespace rt;
using namespace rttest;

namespace {

// A given parent shares ownership, so callers may drop the returned pointer and the node lives on
// in the tree.
std::shared_ptr<DisplayNode> named(const std::string& n, DisplayNode* parent = nullptr) {
    auto d = std::make_shared<DisplayNode>();
    d->setName(n);
    if (parent) parent->addChild(d);
    return d;
}

std::string names(const DisplayNode& n) {
    std::string out;
    for (auto& c : n.children())
        out += c->name() + " ";
    return out;
}

using DisplayNodeTest = ArtFixture;

TEST_F(DisplayNodeTest, PropertiesNormaliseClampAndIgnoreNonFiniteValues) {
    auto n = named("n");
    struct Row {
        double in, rotation;
    };
    // Angles are brought into the range above -180 up to and including 180: 190 becomes 190 - 360
    // = -170, and -180 turns into 180.
    for (auto r : {Row{190, -170}, Row{-180, 180}, Row{540, 180}, Row{-90, -90}, Row{720.5, 0.5}}) {
        n->setRotation(r.in);
        EXPECT_DOUBLE_EQ(n->rotation(), r.rotation) << r.in;
    }
    n->setAlpha(1.5);
    EXPECT_EQ(n->alpha(), 1);
    n->setAlpha(-2);
    EXPECT_EQ(n->alpha(), 0);
    n->setX(5);
    // Values that are not finite are dropped with a log line and the old value stays: x keeps 5
    // and the scale its default of 1.
    n->setX(std::numeric_limits<double>::quiet_NaN());
    n->setScaleX(std::numeric_limits<double>::infinity());
    EXPECT_EQ(n->x(), 5);
    EXPECT_EQ(n->scaleX(), 1);
    EXPECT_TRUE(logged("non-finite x"));
}

TEST_F(DisplayNodeTest, WidthIsTheShownExtentAndSettingItStretchesTheUnrotatedShape) {
    auto rope = named("rope", stage.get());
    rope->graphics().beginFill(0);
    rope->graphics().drawRect(0, -2, 10, 4);
    rope->setRotation(90);
    // The box is 10 by 4, and a quarter turn swaps its shown sides.
    EXPECT_NEAR(rope->width(), 4, 1e-9);
    EXPECT_NEAR(rope->height(), 10, 1e-9);
    // The stretch idiom: rotation 0, width = distance, rotation = direction.
    rope->setRotation(0);
    // Width is set at rotation 0 so that it acts along the shape's own axis: 50 / 10 gives a scale
    // of 5, which the later turn leaves alone.
    rope->setWidth(50);
    rope->setRotation(30);
    EXPECT_DOUBLE_EQ(rope->scaleX(), 5);
    Point end = rope->localToGlobal({10, 0});
    EXPECT_NEAR(end.x, 50 * std::cos(degToRad(30)), 1e-9);
    EXPECT_NEAR(end.y, 50 * std::sin(degToRad(30)), 1e-9);
    rope->setScaleX(-5); // mirrored stays mirrored
    rope->setRotation(0);
    rope->setWidth(20);
    // The drawn width is 10, so the size of the scale is 20 / 10 = 2, and the sign is carried
    // over.
    EXPECT_DOUBLE_EQ(rope->scaleX(), -2);
    auto empty = named("empty");
    empty->setWidth(30);
    // Without drawn content there is no width to stretch, and the scale stays as it was.
    EXPECT_EQ(empty->scaleX(), 1);
}

TEST_F(DisplayNodeTest, BoundsInAnySpaceKeepHiddenNodesAndConvertPoints) {
    auto level = named("level", stage.get());
    level->setPosition(100, 50);
    auto area = named("area", level.get());
    area->graphics().beginFill(0);
    area->graphics().drawRect(0, 0, 20, 10);
    area->setPosition(10, 10);
    area->setScale(2);
    area->setVisible(false);
    // A null target means global space: x is 100 + 10, y is 50 + 10, and the scale of 2 doubles 20
    // by 10.
    EXPECT_EQ(area->getBounds(nullptr), (Rect{110, 60, 40, 20}));
    EXPECT_EQ(area->getBounds(level.get()), (Rect{10, 10, 40, 20}));
    // Going from the parent into the child's space undoes position and scale, which gives back the
    // rectangle as drawn.
    EXPECT_EQ(level->getBounds(area.get()), (Rect{0, 0, 20, 10}));
    EXPECT_EQ(area->localToGlobal({5, 5}), (Point{120, 70}));
    EXPECT_EQ(area->globalToLocal({120, 70}), (Point{5, 5}));
    auto other = named("other", stage.get());
    other->graphics().beginFill(0);
    other->graphics().drawRect(145, 75, 10, 10);
    // The area covers x 110 to 150 and y 60 to 80, so it overlaps the other box, which begins at
    // 145, 75. Moved by 20, that box begins at x 165, beyond the area.
    EXPECT_TRUE(area->hitTestObject(*other));
    other->setX(20);
    EXPECT_FALSE(area->hitTestObject(*other));

    // Fill bounds leave strokes out: what a box fixture is made from.
    auto body = named("body");
    body->graphics().lineStyle(4);
    body->graphics().beginFill(0);
    body->graphics().drawRect(0, 0, 10, 10);
    EXPECT_EQ(body->fillBounds(), (Rect{0, 0, 10, 10}));
    EXPECT_EQ(body->getBounds(body.get()), (Rect{-2, -2, 14, 14}));
}

TEST_F(DisplayNodeTest, ChildListOperations) {
    auto p = named("p");
    auto a = named("a", p.get()), b = named("b", p.get()), c = named("c", p.get());
    p->addChild(a); // re-adding moves to the top
    EXPECT_EQ(names(*p), "b c a ");
    p->addChildAt(a, 0);
    p->addChildAbove(c, *a);
    EXPECT_EQ(names(*p), "a c b ");
    p->addChildBelow(b, *a);
    EXPECT_EQ(names(*p), "b a c ");
    p->setChildIndex(b.get(), 99);
    // An index past the end is limited to the last place, here 2 of three children.
    EXPECT_EQ(p->getChildIndex(b.get()), 2);
    EXPECT_EQ(p->getChildAt(0), a.get());
    EXPECT_EQ(p->getChildAt(7), nullptr);

    auto q = named("q");
    q->addChild(c); // moves between parents
    EXPECT_EQ(c->parent(), q.get());
    EXPECT_EQ(names(*p), "a b ");
    EXPECT_EQ(p->removeChild(c.get()), nullptr); // not a child: harmless
    EXPECT_EQ(p->addChild(p), nullptr);          // itself
    // The chain is now p, a, q, c, so putting p under c would close a loop; the call is refused
    // and p stays without a parent.
    a->addChild(q);
    EXPECT_EQ(c->addChild(p), nullptr); // its own ancestor
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_TRUE(p->contains(c.get()));
    p->removeChildren();
    EXPECT_EQ(p->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(DisplayNodeTest, FindsByNameDottedPathOrAtAnyDepth) {
    auto screen = named("screen");
    auto anim = named("mFailedAnim", screen.get());
    auto buttons = named("buttons", anim.get());
    auto again = named("playAgainButton", buttons.get());
    auto deep = named("headArea", named("mainAnim", named("animMan", screen.get()).get()).get());
    auto shallow = named("headArea", screen.get());
    EXPECT_EQ(screen->find("mFailedAnim.buttons.playAgainButton"), again.get());
    EXPECT_EQ(screen->find("mFailedAnim.nothing.playAgainButton"), nullptr);
    // A bare name is searched at any depth, whereas each part of a dotted path has to match, as
    // the "nothing" case shows.
    EXPECT_EQ(screen->find("playAgainButton"), again.get());
    EXPECT_EQ(screen->find("headArea"), shallow.get()); // a direct child first
    EXPECT_EQ(screen->find("animMan.mainAnim.headArea"), deep.get());
    EXPECT_EQ(screen->find("missing"), nullptr);
    EXPECT_EQ(screen->find(""), nullptr);
    int count = 0;
    screen->forEachDescendant<DisplayNode>([&](DisplayNode&) { ++count; });
    // Both nodes named "headArea" count and the starting node does not: three below and including
    // "mFailedAnim", three in "animMan", and the shallow one.
    EXPECT_EQ(count, 7);
}

} // namespace
