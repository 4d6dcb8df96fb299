// Cutting a body along a shot line: pieces, welds and the cases that leave the body whole.
#include "support/GameWorld.h"

#include <gtest/gtest.h>

#include "kit/sliced/BodySlicer.h"
#include "kit/sliced/TreeSlicedBodyShape.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/physics/PhysicsWorld.h"

#include <numbers>

namespace {
constexpr double kDown = std::numbers::pi / 2;

struct Scene {
    std::shared_ptr<rt::PhysicsWorld> world = std::make_shared<rt::PhysicsWorld>();
    std::shared_ptr<rt::PhysicsBody> plank = std::make_shared<rt::PhysicsBody>();
    std::shared_ptr<rt::DisplayNode> stone;

    // A plank 2 m by 0.4 m centred on (200, 100), optionally welded to the ground at one point.
    Scene(rt::DisplayNode& root, double halfWidth = 30, std::optional<rt::Point> weldAt = {}) {
        root.addChild(world);
        plank->setOutline({{{-halfWidth, -6}, {halfWidth, -6}, {halfWidth, 6}, {-halfWidth, 6}}});
        plank->setPosition(200, 100);
        world->addChild(plank);
        // A body the line crosses that is not to be cut.
        auto s = std::make_shared<rt::PhysicsBody>();
        s->setOutline({{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}});
        s->setPosition(200, 130);
        world->addChild(s);
        stone = s;
        if (weldAt) world->addChild(rt::PhysicsJoint::makeWeld(plank.get(), nullptr, *weldAt));
    }
    int welds() const {
        int n = 0;
        for (auto& c : world->children())
            if (auto* j = dynamic_cast<rt::PhysicsJoint*>(c.get()); j && j->hasJoint()) ++n;
        return n;
    }
};

double pieceArea(rt::PhysicsBody* b) {
    auto v = b->polygonWorld(0);
    return BodySlicer::getArea(v, v.size());
}
struct BodySlicerTest : ::testing::Test {
    GameWorld world;
    rt::DisplayNode* root = &world.root();
};

} // namespace

TEST_F(BodySlicerTest, CutMakesTwoPiecesThatKeepTheAreaAndTheWeld) {
    Scene sc(*root, 30, rt::Point{175, 100});
    ASSERT_TRUE(sc.plank->hasBody());
    BodySlicer slicer(*sc.world);
    auto r = slicer.sliceAt(*sc.plank, {200, 100}, kDown, BodySlicer::kind<TreeSlicedBodyShape>());
    ASSERT_TRUE(r.cut);
    ASSERT_EQ(r.pieces.size(), 2u);
    EXPECT_EQ(sc.plank->parent(), nullptr);
    EXPECT_NEAR(pieceArea(r.pieces[0]) + pieceArea(r.pieces[1]), 2.0 * 0.4, 1e-3);
    EXPECT_TRUE(sc.stone->parent()) << "other bodies on the line are left alone";
    ASSERT_EQ(sc.welds(), 1);
    // The weld holds the piece that lies over its point: the left one.
    rt::PhysicsBody* left = r.pieces[0]->positionPx().x < 200 ? r.pieces[0] : r.pieces[1];
    bool onLeft = false;
    for (const auto& link : left->joints())
        onLeft = onLeft || (link.node && link.other == nullptr);
    EXPECT_TRUE(onLeft);
}

TEST_F(BodySlicerTest, TinySideMakesNoPieceAndItsJointsGoToTheOther) {
    for (double weldX : {175.0, 229.5}) {
        Scene sc(*root, 30, rt::Point{weldX, 100});
        BodySlicer slicer(*sc.world);
        // 1 px from the tip: the small side is 12 px², far below 0.05 m².
        auto r = slicer.sliceAt(*sc.plank, {229, 100}, kDown, BodySlicer::kind<TreeSlicedBodyShape>());
        ASSERT_TRUE(r.cut);
        ASSERT_EQ(r.pieces.size(), 1u);
        EXPECT_EQ(sc.welds(), 1) << "weld at " << weldX;
        EXPECT_FALSE(r.pieces[0]->joints().empty());
        root->removeChildren();
    }
}

TEST_F(BodySlicerTest, LineThatDoesNotCrossTheWholeBodyLeavesItWhole) {
    Scene sc(*root, 230); // longer than the 400 px line
    BodySlicer slicer(*sc.world);
    auto r = slicer.sliceAt(*sc.plank, {200, 100}, 0, BodySlicer::kind<TreeSlicedBodyShape>());
    EXPECT_FALSE(r.cut);
    EXPECT_TRUE(sc.plank->parent());
    EXPECT_TRUE(sc.plank->hasBody());
}

TEST_F(BodySlicerTest, SplitSidesOfAFourSidedBody) {
    const std::vector<rt::Vec2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    struct Case {
        rt::Vec2 e, x;
        size_t n1, n2;
    };
    // Through two edges; through two opposite corners, which each side also takes as its cut points.
    for (const Case c : {Case{{1, 0}, {1, 2}, 4, 4}, Case{{0, 0}, {2, 2}, 4, 4}}) {
        std::vector<rt::Vec2> p1, p2;
        BodySlicer::splitPolygon(square, c.e, c.x, p1, p2);
        EXPECT_EQ(p1.size(), c.n1);
        EXPECT_EQ(p2.size(), c.n2);
        EXPECT_NEAR(std::abs(BodySlicer::getArea(p1, p1.size())) +
                        std::abs(BodySlicer::getArea(p2, p2.size())),
                    4, 1e-9);
    }
    EXPECT_DOUBLE_EQ(BodySlicer::getArea(square, 4), 4);
    const rt::Vec2 c = BodySlicer::findCentroid(square, 4);
    EXPECT_DOUBLE_EQ(c.x, 1);
    EXPECT_DOUBLE_EQ(c.y, 1);
}
