/*
 * Drives a curtain of 10 by 10 points on a real stage, with queued pointer events and single
 * frames, and checks its cloth, mesh, pegs, tint and subscriptions. The fixture collects log lines
 * and counts the opened signal, so a test can tell one opening from several. The last test builds
 * a curtain without texture or stage.
 */
#include "engines/Kelvane/Curtains.h"
#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Phase = rt::PointerInput::Phase;

class CurtainsTest : public ::testing::Test {
  protected:
    // The curtain stands at (120, 20), so the tests add 120 to a curtain x and 20 to a curtain y
    // to get the stage position of a pointer.
    void SetUp() override {
        rt::Log::setSink([this](const std::string& l) { log.push_back(l); });
        stage = std::make_shared<rt::Stage>();
        texture = std::make_shared<rt::BitmapData>(286, 200, 0xFF646464);
        curtain = std::make_shared<Curtains>(texture, 286, 200, 10, 10, -150, 456);
        curtain->setPosition(120, 20);
        curtain->opened.connect(rt::Owner(*curtain), [this] { ++openings; });
        stage->addChild(curtain);
    }
    // The sink captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { rt::Log::setSink(nullptr); }
    void frame() { stage->runFrame(); }
    // Queuing alone delivers nothing; the frame that follows does. Each pointer step therefore
    // also advances the curtain by one frame.
    void pointer(Phase ph, double x, double y) {
        stage->queuePointer(ph, {x, y});
        frame();
    }
    // Drags a peg (given in the curtain's space) to a curtain x, then lets go.
    void dragPeg(double fromX, double toX, int frames = 3) {
        pointer(Phase::Down, 120 + fromX, 20);
        for (int i = 0; i < frames; ++i)
            pointer(Phase::Move, 120 + toX, 20);
        pointer(Phase::Up, 120 + toX, 20);
    }
    // Counts matching lines, not occurrences: a line that holds the text twice adds one.
    int count(const std::string& needle) const {
        int n = 0;
        for (auto& l : log)
            n += l.find(needle) != std::string::npos;
        return n;
    }

    std::vector<std::string> log;
    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<rt::BitmapData> texture;
    std::shared_ptr<Curtains> curtain;
    int openings = 0;
};

// Ten points a side leave 9 intervals: 90 links across, 90 down and two diagonals in each of the
// 81 cells, 342 in all. The spacing is 286/9 = 31.78 by 200/9 = 22.22, with a diagonal of 38.78.
// Each expected band runs from a third of the resting length to 1.3 times it, so across it is
// 10.59 to 41.31.
TEST_F(CurtainsTest, ClothConnectionsAndMeshOfThePhoneMissionsCurtain) {
    EXPECT_EQ(curtain->verlet().points().size(), 100u);
    EXPECT_EQ(curtain->verlet().connections().size(), 90u + 90u + 2 * 81u);
    auto& first = *curtain->verlet().connections()[0]; // (0, 0) to (1, 0)
    EXPECT_NEAR(first.minDistance(), 10.59, 0.01);
    EXPECT_NEAR(first.maxDistance(), 41.31, 0.01);
    auto& down = *curtain->verlet().connections()[1];
    EXPECT_NEAR(down.minDistance(), 7.41, 0.01);
    EXPECT_NEAR(down.maxDistance(), 28.89, 0.01);
    auto& diag = *curtain->verlet().connections()[2];
    EXPECT_NEAR(diag.minDistance(), 12.93, 0.01);
    EXPECT_NEAR(diag.maxDistance(), 50.41, 0.01);
    // Each cell is two triangles, hence six indices. The first cell has corners 0, 1, 10 and 11,
    // and its triangles share the edge from 1 to 10.
    EXPECT_EQ(curtain->vertexIndices().size(), 81u * 6);
    EXPECT_EQ(std::vector<int>(curtain->vertexIndices().begin(), curtain->vertexIndices().begin() + 6),
              (std::vector<int>{0, 10, 1, 1, 10, 11}));
    EXPECT_EQ(curtain->uvs()[curtain->indexOf(9, 9)], (rt::Point{1, 1}));
    EXPECT_NEAR(curtain->point(9, 0)->x(), 286, 1e-9);
    EXPECT_EQ(curtain->prishepka2MC()->x(), 286);
    EXPECT_FALSE(curtain->point(0, 0)->mobileY);
    EXPECT_TRUE(curtain->point(0, 1)->mobileY);
}

// The limit is inclusive: at 100 the curtain is still closed, at exactly 60 it opens. Dragging the
// peg back to 280 neither closes it nor sends the signal or the log line again.
TEST_F(CurtainsTest, DraggingTheRightPegPastSixtyOpensOnceAndTellsItsOwnerOnce) {
    pointer(Phase::Down, 120 + 286, 20);
    EXPECT_TRUE(curtain->BOOL_RIGHT);
    EXPECT_EQ(count("drag2"), 1);
    pointer(Phase::Move, 120 + 100, 20);
    EXPECT_FALSE(curtain->CURTAINS_OPEN);
    pointer(Phase::Move, 120 + 60, 20);
    EXPECT_TRUE(curtain->CURTAINS_OPEN);
    pointer(Phase::Up, 120 + 60, 20);
    EXPECT_FALSE(curtain->BOOL_RIGHT);
    EXPECT_EQ(curtain->dragTarget(), nullptr);
    dragPeg(60, 280);
    EXPECT_TRUE(curtain->CURTAINS_OPEN);
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(count("Curtains opens"), 1);
}

// Both drags aim beyond the range, so the pegs must end on its limits and not under the pointer.
TEST_F(CurtainsTest, TheLeftPegOpensNothingAndPegsStopAtZeroAndThreeHundredSix) {
    dragPeg(0, -200);
    EXPECT_EQ(curtain->prishepkaMC()->x(), 0);
    EXPECT_FALSE(curtain->CURTAINS_OPEN);
    EXPECT_EQ(count("drag1"), 1);
    dragPeg(286, 600);
    EXPECT_EQ(curtain->prishepka2MC()->x(), 306);
    EXPECT_EQ(openings, 0);
}

// Despite its name, isOpen() requests the opening; the flag still reads false until a frame has
// run.
TEST_F(CurtainsTest, IsOpenTakesEffectOnTheNextFrame) {
    curtain->isOpen();
    EXPECT_FALSE(curtain->CURTAINS_OPEN);
    frame();
    EXPECT_TRUE(curtain->CURTAINS_OPEN);
    // The corner is pinned to the peg before the cloth update, which then pulls at it.
    EXPECT_EQ(curtain->prishepka2MC()->x(), 60);
    EXPECT_GT(curtain->point(9, 0)->x(), 60);
}

// The pointer moves 6 left and 3 down per frame, so the drag has a vertical part that the top row
// must ignore. The 20 frames after the release let the cloth go on moving by itself.
TEST_F(CurtainsTest, TheTopRowNeverMovesVerticallyWhileTheClothSags) {
    pointer(Phase::Down, 120 + 286, 20);
    for (int i = 0; i < 40; ++i)
        pointer(Phase::Move, 120 + 286 - 6 * i, 20 + 3 * i);
    pointer(Phase::Up, 120 + 50, 140);
    for (int i = 0; i < 20; ++i)
        frame();
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(curtain->point(x, 0)->y(), 0) << x;
    // The bottom row started at y 200, so a larger value shows that the cloth has stretched
    // downwards.
    EXPECT_GT(curtain->point(5, 9)->y(), 200);
    for (auto& v : curtain->vertices())
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_EQ(curtain->vertices()[curtain->indexOf(5, 9)].y, curtain->point(5, 9)->y());
}

// Each changeColor takes 20 from every channel and stops at 0, so two calls turn (10, 50, 80) into
// (0, 10, 40). The reset gives (20, 30, 60), 20 more per channel, so red ends above its starting
// 10 because the clamped part was lost. The curtain writes into the shared bitmap, which is why
// the test can read the result from texture.
TEST_F(CurtainsTest, ChangeColorDarkensInPlaceAndResetDoesNotRestoreClampedChannels) {
    texture->setPixel32(3, 4, 0xFF0A3250); // red 10, green 50, blue 80
    curtain->changeColor();
    curtain->changeColor();
    EXPECT_EQ(texture->getPixel32(0, 0), 0xFF3C3C3Cu); // 100 - 40
    EXPECT_EQ(texture->getPixel32(3, 4), 0xFF000A28u);
    curtain->resetColor();
    EXPECT_EQ(texture->getPixel32(3, 4), 0xFF141E3Cu);
}

// The move to 20 would open a running curtain, as it is past 60. Here the press still picks the
// peg, but the mesh keeps its earlier vertices and the flag stays false.
TEST_F(CurtainsTest, StopUpdateFreezesTheClothButPressesStillChooseAPeg) {
    frame();
    auto before = curtain->vertices();
    curtain->stopUpdate();
    pointer(Phase::Down, 120 + 286, 20);
    EXPECT_TRUE(curtain->BOOL_RIGHT);
    pointer(Phase::Move, 120 + 20, 20);
    EXPECT_EQ(curtain->vertices(), before);
    EXPECT_FALSE(curtain->CURTAINS_OPEN);
}

// On the stage the resting cloth covers about x 120 to 406 and y 20 to 220. The second point lies
// 12 above that area and can be hit only through the peg; the third is left of the cloth and below
// it.
TEST_F(CurtainsTest, TheClothAndPegsAnswerHitTests) {
    frame();
    EXPECT_TRUE(curtain->hitTestPoint(120 + 143, 20 + 100));
    EXPECT_TRUE(curtain->hitTestPoint(120 + 286, 20 - 12)); // the right peg, above the cloth
    EXPECT_FALSE(curtain->hitTestPoint(10, 300));
}

// Adding the curtain to the stage again does not revive it: a press chooses no peg, and the frame
// that delivers it leaves the mesh unchanged.
TEST_F(CurtainsTest, LeavingTheStageEndsItsSubscriptionsForGood) {
    frame();
    curtain->removeFromParent();
    pointer(Phase::Down, 120 + 286, 20);
    EXPECT_FALSE(curtain->BOOL_RIGHT);
    stage->addChild(curtain);
    auto before = curtain->vertices();
    pointer(Phase::Down, 120 + 286, 20);
    EXPECT_FALSE(curtain->BOOL_RIGHT);
    EXPECT_EQ(curtain->vertices(), before);
}

// A grid asked for as 1 by 0 becomes 2 by 2, hence four points. The bounds are also given in
// reverse, 10 before -10, and one update must still yield finite vertices.
TEST(Curtains, WithoutTextureOrArtItStillDrawsAndADegenerateGridIsWidened) {
    Curtains c(nullptr, 100, 50, 1, 0, 10, -10);
    EXPECT_EQ(c.verlet().points().size(), 4u);
    c.update();
    for (auto& v : c.vertices())
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

} // namespace
