// Where new pieces of a scene go, and the pictures that follow physics.
#include "kit/rigs/SceneOrder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
std::shared_ptr<rt::DisplayNode> named(const char* n) {
    auto node = std::make_shared<rt::DisplayNode>();
    node->setName(n);
    return node;
}
} // namespace

// The new child goes in at the reference's index less `places`, never under 0: 2 - 1 puts it at 1,
// while 1 - 5 is held at 0. With 0 places it takes the reference's own index and pushes that up by
// one. A reference that is not a child sends it to the bottom.
TEST(SceneOrder, InsertsBelowItsReferenceWithinTheChildRange) {
    struct Case {
        const char* what;
        int refAt; // -1: not a child
        int places;
        int expected;
    } cases[] = {{"one below the child under it", 2, 1, 1},
                 {"directly below", 2, 0, 2},
                 {"reference at the bottom", 0, 1, 0},
                 {"far below the bottom", 1, 5, 0},
                 {"no such child", -1, 1, 0}};
    for (const auto& c : cases) {
        rt::DisplayNode parent;
        std::vector<std::shared_ptr<rt::DisplayNode>> kids = {named("a"), named("b"), named("c")};
        for (auto& k : kids)
            parent.addChild(k);
        auto stranger = named("x");
        const rt::DisplayNode* ref = c.refAt < 0 ? stranger.get() : kids[c.refAt].get();
        auto added = named("new");
        SceneOrder::insertBelow(parent, added, ref, c.places);
        EXPECT_EQ(parent.getChildIndex(added.get()), c.expected) << c.what;
        EXPECT_EQ(parent.numChildren(), 4) << c.what;
    }
}

// With y running down, a line straight down reads as 90 degrees and one up and to the left as
// -135. Scaling a zero width to a length would divide by zero, hence the finite check.
TEST(SceneOrder, PicturesPointAndStretchAlongALine) {
    rt::DisplayNode picture;
    picture.graphics(); // an empty picture: its width cannot be stretched, its turn still is
    SceneOrder::pointAt(picture, {10, 20}, {10, 40});
    EXPECT_DOUBLE_EQ(picture.x(), 10);
    EXPECT_DOUBLE_EQ(picture.rotation(), 90);
    SceneOrder::stretch(picture, {0, 0}, {-3, -3});
    EXPECT_DOUBLE_EQ(picture.rotation(), -135);
    EXPECT_TRUE(std::isfinite(picture.scaleX()));
}
