// A rope stated as rows: the world they make, the children they name, and a frame of it.
#include "engines/Strova/RopeRig.h"
#include "engines/Strova/Constraint.h"
#include "engines/Strova/Particle.h"
#include "engines/Strova/StrovaWorld.h"
#include "runtime/display/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using RP = RopeParticle;

// Two ropes from an anchor on a moving post: one to a free end, one to a point held where it was made.
constexpr RopeParticle kParticles[] = {RP::pinned("post"), RP::loose(10, 40), RP::placed("stake", 4),
                                       RP::held(60, 0)};
// The numbers are rows of kParticles. A name is the child worn as the link's skin; nullptr leaves
// the link bare.
constexpr RopeLink kLinks[] = {{0, 1, "ropeA"}, {0, 2, nullptr}, {2, 3, "ropeB"}};
// The field for constraint passes is left out on purpose of the first test below, which expects
// the world to keep its own default of 2.
const RopeDef kDef{.clipBounds = rt::Rect{-100, -100, 400, 300},
                   .grav = {0, 0.5},
                   .iterations = 1,
                   .particles = kParticles,
                   .links = kLinks};

struct RopeScene : ::testing::Test {
    std::shared_ptr<rt::DisplayNode> level = std::make_shared<rt::DisplayNode>();
    // The rope gets the set it belongs to and adds its child names there when constructed, so bind
    // can find them. Construct, then bind, then build is the order to keep.
    struct Children : rt::ChildSet {
        explicit Children(const RopeDef& d) : rope(this, d) {}
        RopeRig rope;
    } c{kDef};
    std::shared_ptr<StrovaWorld> w;

    rt::DisplayNode& add(const char* name, double x, double y) {
        auto n = std::make_shared<rt::DisplayNode>();
        n->setName(name);
        n->setPosition(x, y);
        // The bar starts at the node's own origin and is 10 px long, so laid on a link its
        // horizontal scale is link length / 10.
        n->graphics().drawRect(0, -1, 10, 2);
        level->addChild(n);
        return *n;
    }
    void SetUp() override {
        // The order of names is the stacking order that the index checks rely on: stake lies
        // directly below front.
        for (const char* name : {"ropeA", "ropeB", "back", "post", "stake", "front"})
            add(name, 0, 0);
        // Positions are set before build, which copies them into the particles that name a child.
        level->find("post")->setPosition(20, 10);
        level->find("stake")->setPosition(50, 10);
        c.bind(*level, "Scene");
    }
};

} // namespace

TEST_F(RopeScene, RowsMakeTheWorldInTheirOrderUnderTheChildNamed) {
    c.rope.build(w, *level, level->find("front"));
    EXPECT_EQ(level->getChildIndex(w.get()) + 1, level->getChildIndex(level->find("stake")))
        << "one below the child named: under what lay right below it";
    EXPECT_EQ(level->getChildIndex(level->find("stake")) + 1, level->getChildIndex(level->find("front")));
    EXPECT_EQ(w->clipBounds, kDef.clipBounds);
    EXPECT_EQ(w->grav.y, 0.5);
    EXPECT_EQ(w->consIterations, 2u) << "the world's default";
    EXPECT_EQ(w->iterations, 1u);
    ASSERT_EQ(w->parts.size(), 4u);
    struct Made {
        double x, y;
        bool fixed;
        // Rows 0 and 2 take their place from post and stake. Radii not stated in a row come out as
        // 5 for pinned and held particles and 3 for loose ones.
        double rad;
    } made[] = {{20, 10, true, 5}, {10, 40, false, 3}, {50, 10, true, 4}, {60, 0, true, 5}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(w->parts[i]->X, made[i].x) << i;
        EXPECT_EQ(w->parts[i]->Y, made[i].y) << i;
        EXPECT_EQ(w->parts[i]->fixed, made[i].fixed) << i;
        EXPECT_EQ(w->parts[i]->rad, made[i].rad) << i;
    }
    ASSERT_EQ(w->cons.size(), 3u);
    EXPECT_EQ(w->cons[1]->p1, w->parts[0]);
    EXPECT_EQ(w->cons[1]->p2, w->parts[2]);
    EXPECT_DOUBLE_EQ(w->cons[1]->dis, 30) << "as long as the particles lay apart";
    // Skins are numbered by link row, not by how many links have one, so the second skin is number
    // 2.
    EXPECT_EQ(w->cons[0]->sprite.get(), &c.rope.skin(0));
    EXPECT_FALSE(w->cons[1]->sprite);
    EXPECT_EQ(c.rope.skin(2).parent(), w->cons[2].get()) << "the skin moves into its link";

    // Named the first child, or none of them: the world goes in at the bottom.
    const auto first = w;
    // Building into the same pointer replaces the world; the copy in first keeps the old one alive
    // so that its emptying can be seen.
    c.rope.build(w, *level, level->getChildAt(0));
    EXPECT_EQ(level->getChildIndex(w.get()), 0);
    EXPECT_TRUE(first->parts.empty() && first->cons.empty()) << "the earlier world is emptied";
    c.rope.build(w, *level, nullptr);
    EXPECT_EQ(level->getChildIndex(w.get()), 0);
    EXPECT_EQ(w->cons.size(), 3u);
    EXPECT_FALSE(w->cons[0]->sprite) << "clearing dropped the skins; a rope made again wears none";
}

TEST_F(RopeScene, AFrameDrawsTheRopeThenMovesTheFollowersToTheirChildren) {
    c.rope.build(w, *level, level->find("front"));
    level->find("post")->setPosition(25, 12);
    level->find("stake")->setPosition(90, 90);
    w->parts[3]->X = 70; // a held end is the level's to move
    // One frame steps, draws and only then reads the children's places. A follower is therefore
    // shown where it stood before, and its new place appears a frame later.
    c.rope.frame(*w);
    EXPECT_EQ(w->parts[0]->x(), 20) << "drawn where the step left it";
    EXPECT_EQ(w->parts[0]->X, 25) << "then moved to its child";
    EXPECT_EQ(w->parts[0]->Y, 12);
    EXPECT_EQ(w->parts[2]->X, 50) << "a placed particle stays";
    EXPECT_EQ(w->parts[3]->X, 70);
    EXPECT_GT(w->parts[1]->Y, 40) << "the free end falls";
    EXPECT_DOUBLE_EQ(c.rope.skin(2).x(), 50) << "the skin at its link's first particle";
    // Link 2 runs from (50, 10) to the end moved to (70, 0), about 22.4 px, so the 10 px bar is
    // scaled by about 2.24.
    EXPECT_NEAR(c.rope.skin(2).scaleX() * 10, std::hypot(70 - 50, 0 - 10), 1e-9) << "stretched to the link";
}

TEST(RopeRig, TheRowsDeclareTheirChildrenAndAWrongRowStopsTheBuild) {
    struct Children : rt::ChildSet {
        Children() : rope(this, kDef) {}
        RopeRig rope;
    } c;
    std::vector<std::string> paths;
    // Particle names come before link names, and a question mark would betray an optional child;
    // all four are required.
    for (const rt::ChildDecl& d : c.decls())
        paths.push_back(d.path + (d.required ? "" : "?"));
    EXPECT_EQ(paths, (std::vector<std::string>{"post", "stake", "ropeA", "ropeB"}));
    auto level = std::make_shared<rt::DisplayNode>();
    try {
        c.bind(*level, "LevelN");
        ADD_FAILURE() << "bound without its anchors";
    } catch (const rt::ChildError& e) {
        // post is missing as well and is declared earlier, so finding stake shows that the message
        // goes past the first missing child.
        EXPECT_NE(std::string(e.what()).find("LevelN: needs child \"stake\""), std::string::npos) << e.what();
    }

    // Two rows that cannot work: a link to particle 1 where only particle 0 exists, and a follower
    // that names no child.
    const RopeParticle one[] = {RP::loose(0, 0)}, followsNothing[] = {{.follows = true}};
    const RopeLink pastTheEnd[] = {{0, 1}};
    // The constructor itself throws, before there is any world. The extra parentheses keep the
    // commas inside the braces from splitting the macro's arguments.
    EXPECT_THROW((RopeRig{nullptr, {.particles = one, .links = pastTheEnd}}), std::invalid_argument);
    EXPECT_THROW((RopeRig{nullptr, {.particles = followsNothing}}), std::invalid_argument);
}

TEST(RopeRig, UnstretchedSkinsKeepTheirLength) {
    auto level = std::make_shared<rt::DisplayNode>();
    auto skin = std::make_shared<rt::DisplayNode>();
    skin->setName("chain");
    skin->graphics().drawRect(0, -1, 10, 2);
    level->addChild(skin);
    // Held ends stay put during the frame, so the link keeps its 3-4-5 slope and its length of 50.
    const RopeParticle ends[] = {RP::held(0, 0), RP::held(30, 40)};
    const RopeLink chain[] = {{0, 1, "chain"}};
    const RopeDef def{.stretchSkins = false, .particles = ends, .links = chain};
    struct Children : rt::ChildSet {
        explicit Children(const RopeDef& d) : rope(this, d) {}
        RopeRig rope;
    } c{def};
    c.bind(*level, "LevelN");
    std::shared_ptr<StrovaWorld> w;
    c.rope.build(w, *level, nullptr);
    c.rope.frame(*w);
    // Stretching would have given 50 / 10 = 5; here the skin only turns, to about 53.13 degrees.
    EXPECT_EQ(skin->scaleX(), 1);
    EXPECT_NEAR(skin->rotation(), std::atan2(40, 30) * 180 / M_PI, 1e-9);
}
