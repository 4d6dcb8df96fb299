#include "RenderFixture.h"

#include "runtime/display/BitmapData.h"
#include "runtime/display/TextLabel.h"
#include "runtime/render/PixmanCompositor.h"

#include <fstream>
#include <unistd.h>

using namespace rttest;

namespace {

// Red on the left half, blue on the right, so a mirror shows.
std::shared_ptr<rt::DisplayNode> twoTone() {
    auto n = std::make_shared<rt::DisplayNode>();
    auto& g = n->graphics();
    g.beginFill(0xFF0000);
    g.drawRect(0, 0, 20, 20);
    g.beginFill(0x0000FF);
    g.drawRect(20, 0, 20, 20);
    g.endFill();
    return n;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Compositors, BothCompositors,
                         ::testing::Values(Backend::Software, Backend::SdlRenderer), backendName);

TEST_P(BothCompositors, FilledRectLandsWhereItsTransformSays) {
    struct Case {
        const char* what;
        double x, y, rotation, sx, sy;
        rt::Point red, blue, outside;
    };
    const Case cases[] = {
        {"translation", 100, 50, 0, 1, 1, {105, 60}, {135, 60}, {95, 60}},
        {"rotation 90 (clockwise)", 200, 100, 90, 1, 1, {190, 105}, {190, 135}, {205, 110}},
        {"scale", 50, 200, 0, 2, 2, {60, 230}, {120, 230}, {135, 210}},
        {"mirrored", 300, 100, 0, -1, 1, {295, 110}, {265, 110}, {305, 110}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage->removeChildren();
        auto n = add(twoTone());
        n->setPosition(c.x, c.y);
        n->setRotation(c.rotation);
        n->setScaleX(c.sx);
        n->setScaleY(c.sy);
        draw();
        EXPECT_TRUE(near(at(int(c.red.x), int(c.red.y)), 0xFF0000));
        EXPECT_TRUE(near(at(int(c.blue.x), int(c.blue.y)), 0x0000FF));
        EXPECT_TRUE(near(at(int(c.outside.x), int(c.outside.y)), 0xFFFFFF));
    }
}

TEST_P(BothCompositors, AlphaAndColourTransformsModulate) {
    struct Case {
        const char* what;
        uint32_t fill;
        double fillAlpha, nodeAlpha;
        rt::ColorTransform ct;
        uint32_t want;
        double rotation = 0;
    };
    rt::ColorTransform redOnly;
    redOnly.gm = redOnly.bm = 0;
    rt::ColorTransform redOffset; // needs the texture rasterised with the transform
    redOffset.ro = 255;
    rt::ColorTransform halfAndOffset;
    halfAndOffset.am = 0.5;
    halfAndOffset.bo = 255;
    const Case cases[] = {
        {"50% node alpha over white", 0xFF0000, 1, 0.5, {}, 0xFF8080},
        {"50% fill alpha over white", 0xFF0000, 0.5, 1, {}, 0xFF8080},
        {"multipliers", 0xFFFFFF, 1, 1, redOnly, 0xFF0000},
        {"offsets", 0x000000, 1, 1, redOffset, 0xFF0000},
        {"offset with alpha", 0x000000, 1, 1, halfAndOffset, 0x8080FF},
        {"50% node alpha, turned", 0xFF0000, 1, 0.5, {}, 0xFF8080, 30},
        {"multipliers, turned", 0xFFFFFF, 1, 1, redOnly, 0xFF0000, -75},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage->removeChildren();
        auto n = add(rect(-25, -25, 50, 50, c.fill, c.fillAlpha));
        n->setPosition(35, 35);
        n->setRotation(c.rotation);
        n->setAlpha(c.nodeAlpha);
        n->setColorTransform(c.ct);
        draw();
        EXPECT_TRUE(near(at(35, 35), c.want));
    }
}

TEST_P(BothCompositors, ParentAlphaAndTintReachChildren) {
    auto parent = add(std::make_shared<rt::DisplayNode>());
    parent->addChild(rect(10, 10, 50, 50, 0xFFFFFF));
    rt::ColorTransform ct;
    ct.rm = 0;
    parent->setColorTransform(ct);
    parent->setAlpha(0.5);
    draw();
    EXPECT_TRUE(near(at(30, 30), 0x80FFFF)); // cyan at half over white
}

TEST_P(BothCompositors, GradientRunsBetweenItsEnds) {
    auto n = add(std::make_shared<rt::DisplayNode>());
    n->graphics().beginLinearGradient({{0, {0xFF0000, 1}}, {1, {0x0000FF, 1}}}, {0, 0}, {200, 0});
    n->graphics().drawRect(0, 0, 200, 40);
    draw();
    EXPECT_TRUE(near(at(1, 20), 0xFF0000, 6));
    EXPECT_TRUE(near(at(198, 20), 0x0000FF, 6));
    EXPECT_TRUE(near(at(100, 20), 0x800080, 8));
}

TEST_P(BothCompositors, StrokesHaveTheirWidthAndHairlinesStayOnePixel) {
    auto thick = add(std::make_shared<rt::DisplayNode>());
    thick->graphics().lineStyle(6, 0x00FF00);
    thick->graphics().moveTo(20, 100);
    thick->graphics().lineTo(200, 100);
    auto hair = add(std::make_shared<rt::DisplayNode>());
    hair->graphics().lineStyle(1, 0x00FF00, 1, true);
    hair->graphics().moveTo(0, 10);
    hair->graphics().lineTo(60, 10);
    hair->setScale(4); // 1 device pixel however far it is zoomed
    draw();
    EXPECT_TRUE(near(at(100, 100), 0x00FF00));
    EXPECT_GE(inked(100, 90, 101, 110), 5);
    EXPECT_LE(inked(100, 90, 101, 110), 8);
    EXPECT_TRUE(near(at(100, 120), 0xFFFFFF));
    EXPECT_GE(inked(100, 30, 101, 50), 1);
    EXPECT_LE(inked(100, 30, 101, 50), 2);
}

TEST_P(BothCompositors, CurvesAreFilled) {
    auto n = add(std::make_shared<rt::DisplayNode>());
    auto& g = n->graphics();
    g.beginFill(0x000000);
    g.moveTo(100, 200);
    g.curveTo(150, 100, 200, 200); // quadratic: peak at y 150
    g.cubicTo(200, 260, 100, 260, 100, 200);
    draw();
    EXPECT_TRUE(near(at(150, 160), 0x000000));
    EXPECT_TRUE(near(at(150, 140), 0xFFFFFF));
    EXPECT_TRUE(near(at(150, 240), 0x000000));
    EXPECT_TRUE(near(at(150, 252), 0xFFFFFF));
}

TEST_P(BothCompositors, TextInksInsideItsBoxOnly) {
    rt::TextStyle st;
    st.size = 20;
    st.color = 0x000000;
    auto label = std::make_shared<rt::TextLabel>(120, 30, st);
    label->setText("WWWWWWWWWWWWWWWWWWWWWW"); // far wider than the box
    label->setPosition(100, 100);
    add(label);
    draw();
    EXPECT_GT(inked(100, 100, 220, 130), 200);
    EXPECT_EQ(inked(0, 0, 480, 100), 0);
    EXPECT_EQ(inked(220, 100, 480, 140), 0);
    EXPECT_EQ(inked(0, 130, 480, 320), 0);
}

TEST_P(BothCompositors, TextAlignsInsideItsBox) {
    struct Case {
        rt::TextStyle::Align align;
        int x0, x1; // where the ink must be
    };
    for (auto c : {Case{rt::TextStyle::Align::Left, 100, 160}, Case{rt::TextStyle::Align::Center, 180, 220},
                   Case{rt::TextStyle::Align::Right, 240, 300}}) {
        stage->removeChildren();
        rt::TextStyle st;
        st.size = 16;
        st.align = c.align;
        auto label = std::make_shared<rt::TextLabel>(200, 30, st);
        label->setText("MMM");
        label->setPosition(100, 100);
        add(label);
        draw();
        int all = inked(100, 100, 300, 130);
        EXPECT_GT(all, 50);
        EXPECT_EQ(inked(c.x0, 100, c.x1, 130), all) << int(c.align);
    }
}

TEST_P(BothCompositors, ScrolledTextShowsItsEnd) {
    rt::TextStyle st;
    st.size = 20;
    auto label = std::make_shared<rt::TextLabel>(150, 30, st);
    label->setText("..............................WWW");
    label->setPosition(100, 100);
    add(label);
    draw();
    int before = inked(200, 100, 250, 130);
    label->scrollToEnd();
    ASSERT_GT(label->scrollH(), 0);
    draw();
    EXPECT_GT(inked(200, 100, 250, 130), 3 * before);
    EXPECT_EQ(inked(250, 100, 480, 130), 0);
}

TEST_P(BothCompositors, MultilineTextWrapsWithinItsBox) {
    rt::TextStyle st;
    st.size = 16;
    st.multiline = true;
    auto label = std::make_shared<rt::TextLabel>(120, 200, st);
    label->setText("one two three four five six seven eight");
    label->setPosition(100, 50);
    add(label);
    draw();
    EXPECT_GT(inked(100, 50, 220, 70), 20);
    EXPECT_GT(inked(100, 90, 220, 110), 20); // a later line
    EXPECT_EQ(inked(220, 50, 480, 250), 0);
    // Measured the way it is drawn: the ink ends within the last line of the measured height.
    int lowest = 50;
    for (int y = 50; y < 250; ++y)
        if (inked(100, y, 220, y + 1) > 0) lowest = y;
    EXPECT_GT(label->textHeight(), 2 * 16);
    EXPECT_LE(lowest - 50, label->textHeight());
    EXPECT_GE(lowest - 50, label->textHeight() - 16);
}

TEST_P(BothCompositors, HiddenNodesDrawNothing) {
    auto parent = add(std::make_shared<rt::DisplayNode>());
    parent->addChild(rect(10, 10, 50, 50, 0xFF0000));
    auto own = add(rect(100, 10, 50, 50, 0xFF0000));
    parent->setVisible(false);
    own->setVisible(false);
    draw();
    EXPECT_EQ(inked(0, 0, 480, 320), 0);
}

TEST_P(BothCompositors, RectangularMaskClips) {
    auto content = add(rect(0, 0, 200, 200, 0xFF0000));
    auto mask = add(rect(50, 50, 100, 100, 0x00FF00));
    content->setMask(mask);
    draw();
    EXPECT_TRUE(near(at(60, 60), 0xFF0000));
    EXPECT_TRUE(near(at(145, 145), 0xFF0000));
    EXPECT_TRUE(near(at(40, 60), 0xFFFFFF));
    EXPECT_TRUE(near(at(160, 60), 0xFFFFFF));
    // Moving the mask moves the window.
    mask->setX(100);
    draw();
    EXPECT_TRUE(near(at(60, 60), 0xFFFFFF));
    EXPECT_TRUE(near(at(190, 60), 0xFF0000));
}

TEST_P(BothCompositors, PolygonMaskClipsAndFollowsThePair) {
    auto piece = add(std::make_shared<rt::DisplayNode>());
    piece->addChild(rect(0, 0, 200, 200, 0xFF0000));
    auto mask = std::make_shared<rt::DisplayNode>();
    mask->graphics().beginFill(0x00FF00);
    mask->graphics().drawPolygon({{0, 0}, {200, 0}, {0, 200}});
    piece->addChild(mask);
    piece->setMask(mask);
    piece->setPosition(50, 50);
    draw();
    EXPECT_TRUE(near(at(70, 70), 0xFF0000));
    EXPECT_TRUE(near(at(200, 200), 0xFFFFFF)); // beyond the diagonal
    EXPECT_TRUE(near(at(40, 70), 0xFFFFFF));
    // A rigid move of the masked node and its mask keeps the texture.
    uint64_t before = renderer->rasterCount();
    piece->setPosition(60, 40);
    draw();
    EXPECT_EQ(renderer->rasterCount(), before);
    EXPECT_TRUE(near(at(80, 60), 0xFF0000));
    // Moving the mask alone changes what shows.
    mask->setX(100);
    draw();
    EXPECT_GT(renderer->rasterCount(), before);
    EXPECT_TRUE(near(at(80, 60), 0xFFFFFF));
    EXPECT_TRUE(near(at(180, 60), 0xFF0000));
}

TEST_P(BothCompositors, TexturedTrianglesMapTheBitmapAndFollowItsChanges) {
    // Four quadrants: red, green / blue, white.
    auto bmp = std::make_shared<rt::BitmapData>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            bmp->setPixel32(x, y,
                            y < 2 ? (x < 2 ? 0xFFFF0000 : 0xFF00FF00) : (x < 2 ? 0xFF0000FF : 0xFFFFFFFF));
    auto n = add(std::make_shared<rt::DisplayNode>());
    n->graphics().beginBitmapFill(bmp, {}, false, false);
    // The square 100..300 shows the bitmap mirrored left to right through its uvs.
    n->graphics().drawTriangles({{100, 100}, {300, 100}, {300, 300}, {100, 300}}, {0, 1, 2, 0, 2, 3},
                                {{1, 0}, {0, 0}, {0, 1}, {1, 1}});
    draw();
    EXPECT_TRUE(near(at(150, 150), 0x00FF00));
    EXPECT_TRUE(near(at(250, 150), 0xFF0000));
    EXPECT_TRUE(near(at(150, 250), 0xFFFFFF, 4));
    EXPECT_TRUE(near(at(250, 250), 0x0000FF));
    EXPECT_TRUE(near(at(90, 150), 0xFFFFFF));

    // Changed in place: the next frame shows it.
    rt::ColorTransform darker;
    darker.ro = darker.go = darker.bo = -100;
    bmp->colorTransform({0, 0, 4, 4}, darker);
    draw();
    EXPECT_TRUE(near(at(150, 250), 0x9B9B9B, 4));
    EXPECT_TRUE(near(at(150, 150), 0x009B00, 4));
}

TEST_P(BothCompositors, BitmapNodesShowTheirPixels) {
    auto bmp = std::make_shared<rt::BitmapData>(10, 10, 0xFF00FF00);
    auto b = std::make_shared<rt::Bitmap>(bmp);
    b->setPosition(30, 40);
    add(b);
    draw();
    EXPECT_TRUE(near(at(35, 45), 0x00FF00));
    EXPECT_TRUE(near(at(45, 45), 0xFFFFFF));
    bmp->setPixel32(5, 5, 0xFFFF0000);
    draw();
    EXPECT_TRUE(near(at(35, 45), 0xFF0000));
}

TEST_P(BothCompositors, CachedTexturesSurviveMovesAndTurnsButNotRedrawsOrZooms) {
    auto n = add(twoTone());
    draw();
    uint64_t first = renderer->rasterCount();
    EXPECT_EQ(first, 1u);
    n->setPosition(120, 80);
    n->setRotation(33);
    n->setAlpha(0.7);
    draw();
    n->setRotation(-120);
    draw();
    EXPECT_EQ(renderer->rasterCount(), first);
    n->setScale(1.05); // inside the same scale bucket
    draw();
    EXPECT_EQ(renderer->rasterCount(), first);
    n->setScale(3);
    draw();
    EXPECT_EQ(renderer->rasterCount(), first + 1);
    n->graphics().drawRect(0, 30, 5, 5);
    draw();
    EXPECT_GT(renderer->rasterCount(), first + 1) << "redrawn: rasterised again, in a band or two";
}

TEST_P(BothCompositors, UnusedTexturesAreFreed) {
    auto n = add(rect(0, 0, 40, 40, 0xFF0000));
    draw();
    EXPECT_EQ(renderer->cachedTextureCount(), 1u);
    stage->removeChild(n.get());
    n.reset();
    for (int i = 0; i < 5; ++i)
        draw();
    EXPECT_EQ(renderer->cachedTextureCount(), 0u);
}

TEST_P(BothCompositors, OffscreenNodesAreNotRasterised) {
    auto n = add(rect(0, 0, 40, 40, 0xFF0000));
    n->setX(2000);
    draw();
    EXPECT_EQ(renderer->rasterCount(), 0u);
    n->setX(10);
    draw();
    EXPECT_EQ(renderer->rasterCount(), 1u);
    EXPECT_TRUE(near(at(20, 20), 0xFF0000));
}

TEST_P(BothCompositors, WideOutputsShowExtraDesignWidthAtBothSides) {
    open(1136, 640);
    EXPECT_EQ(stage->visibleRect(), (rt::Rect{-44, 0, 568, 320}));
    add(rect(-44, 0, 10, 10, 0xFF0000));   // the far left of what shows
    add(rect(514, 310, 10, 10, 0x0000FF)); // the far right
    draw();
    EXPECT_TRUE(near(at(5, 5), 0xFF0000));
    EXPECT_TRUE(near(at(25, 5), 0xFFFFFF));
    EXPECT_TRUE(near(at(1130, 634), 0x0000FF));
}

TEST_P(BothCompositors, NarrowOutputsAreLetterboxed) {
    open(480, 400);
    EXPECT_EQ(stage->visibleRect(), (rt::Rect{0, 0, 480, 320}));
    add(rect(-100, -100, 700, 600, 0xFF0000)); // overflows the stage everywhere
    draw();
    EXPECT_TRUE(near(at(240, 20), 0x000000)); // bar
    EXPECT_TRUE(near(at(240, 45), 0xFF0000));
    EXPECT_TRUE(near(at(240, 385), 0x000000));
}

TEST_P(BothCompositors, TexturesOutOfViewAreFreedThoughTheirNodesStay) {
    // A strip of drawings over two and a half outputs, scrolled along: those that have left the view give
    // their textures back a short while later, while they stay in the tree.
    auto strip = add(std::make_shared<rt::DisplayNode>());
    for (int i = 0; i < 20; ++i)
        strip->addChild(rect(i * 60, 100, 50, 50, 0x102030u * uint32_t(i + 1)));
    draw();
    const size_t inView = renderer->cachedTextureCount();
    strip->setX(-720);
    for (int i = 0; i < 30; ++i)
        draw();
    EXPECT_LE(renderer->cachedTextureCount(), inView + 1);
    // What they are like is kept: a scene much larger than the output (the race's track) does not work out
    // the shape of every drawing out of view again each frame.
    const uint64_t shapes = renderer->shapeCount();
    for (int i = 0; i < 5; ++i)
        draw();
    EXPECT_EQ(renderer->shapeCount(), shapes);
    EXPECT_TRUE(near(at(30, 120), 0x102030u * 13));
    strip->setX(0); // back again: drawn as before
    draw();
    EXPECT_TRUE(near(at(20, 120), 0x102030u));
}

TEST_P(BothCompositors, BeyondTheBudgetWhatWasShownLongestAgoGoesFirstAndWhatShowsStays) {
    auto a = add(rect(20, 40, 100, 60, 0xC03020));
    auto b = add(rect(160, 40, 100, 60, 0x20A040));
    auto c = add(rect(300, 40, 100, 60, 0x3050D0));
    c->setX(-1000);
    draw();
    const size_t one = renderer->textureBytes() / 2;
    renderer->setCacheBudget(one * 5 / 2);
    a->setX(-1000); // out of view first
    draw();
    b->setX(-1000); // then this one, as another comes into view
    c->setX(0);
    draw();
    draw(); // three textures: one over the budget, though each left the view only a frame or two ago
    EXPECT_LE(renderer->textureBytes(), one * 5 / 2);
    EXPECT_EQ(renderer->cachedTextureCount(), 2u);
    const uint64_t rasters = renderer->rasterCount();
    b->setX(0);
    draw();
    EXPECT_EQ(renderer->rasterCount(), rasters) << "the one shown last kept its texels";
    EXPECT_TRUE(near(at(210, 70), 0x20A040));
    a->setX(0);
    draw();
    EXPECT_GT(renderer->rasterCount(), rasters) << "the one shown longest ago is drawn again";
    EXPECT_TRUE(near(at(70, 70), 0xC03020));
    // What shows stays, whatever the budget.
    renderer->setCacheBudget(one / 2);
    draw();
    draw();
    EXPECT_EQ(renderer->cachedTextureCount(), 3u);
    EXPECT_TRUE(near(at(70, 70), 0xC03020));
    EXPECT_TRUE(near(at(210, 70), 0x20A040));
    EXPECT_TRUE(near(at(350, 70), 0x3050D0));
}

TEST_P(BothCompositors, TexturesHiddenBehindOthersAreFreedAndComeBackWhenUncovered) {
    auto back = add(rect(100, 100, 200, 100, 0x30A060));
    draw();
    auto cover = add(rect(0, 0, 480, 320, 0x202040)); // an opaque screen over it, as an overlay is
    for (int i = 0; i < 6; ++i)
        draw();
    EXPECT_EQ(renderer->cachedTextureCount(), 1u) << "only the cover's";
    stage->removeChild(cover.get());
    draw();
    EXPECT_TRUE(near(at(200, 150), 0x30A060));
}

TEST(PixmanCompositor, TexelsHoldNoMemoryPastTheirLastPage) {
    // Textures of a few megabytes are mapped in huge pages where they fill them; the texels of one
    // a little over a huge page, all written, must not hold the rest of another huge page past their end.
    constexpr size_t kHuge = size_t(2) << 20;
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const auto resident = [page] {
        size_t total = 0, rss = 0;
        std::ifstream("/proc/self/statm") >> total >> rss;
        return rss * page;
    };
    for (const size_t bytes : {kHuge + 100 * 1024, 3 * kHuge + 4}) {
        SCOPED_TRACE(bytes);
        const size_t before = resident();
        rt::PixmanCompositor::Texels t = rt::PixmanCompositor::allocateTexels(bytes / 4);
        ASSERT_NE(t.get(), nullptr);
        std::fill_n(t.get(), bytes / 4, 0xFF204060u);
        EXPECT_LT(resident() - before, bytes + kHuge / 4);
        EXPECT_EQ(t.get()[bytes / 4 - 1], 0xFF204060u);
    }
}

TEST_P(BothCompositors, ASparseDrawingKeepsOnlyTheTexelsOfItsParts) {
    // A frame around the stage, as the border art is: on a wide output its two sides show, and only their
    // strips are kept, not a texture of the whole frame with its empty middle.
    open(1136, 640);
    auto border = std::make_shared<rt::DisplayNode>();
    auto& g = border->graphics();
    g.beginFill(0x202020);
    g.drawRect(-200, -100, 200, 520);
    g.drawRect(480, -100, 200, 520);
    g.drawRect(0, -100, 480, 100);
    g.drawRect(0, 320, 480, 100);
    g.endFill();
    add(border);
    draw();
    // (1136 - 960) / 2 = 88 pixels at each side: far less than one texture of the output's size, let alone
    // one of the frame's box around it.
    EXPECT_LT(renderer->textureBytes(), size_t(1136 * 640 * 4));
    EXPECT_TRUE(near(at(40, 300), 0x202020));
    EXPECT_TRUE(near(at(1100, 300), 0x202020));
    EXPECT_TRUE(near(at(500, 300), 0xFFFFFF));
}

TEST_F(RenderFixture, AMeshWhoseVerticesRestIsDrawnFromALayer) {
    auto bmp = std::make_shared<rt::BitmapData>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bmp->setPixel32(x, y, (x + y) % 2 ? 0xFFC02040 : 0xFF2040C0);
    auto cloth = add(std::make_shared<rt::DisplayNode>());
    std::vector<rt::Point> v, uv;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            v.push_back({100 + x * 60.0 + y * 7, 50 + y * 60.0 + x * 3});
            uv.push_back({x / 3.0, y / 3.0});
        }
    std::vector<int> idx;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const int i = y * 4 + x;
            idx.insert(idx.end(), {i, i + 1, i + 4, i + 4, i + 1, i + 5});
        }
    auto redraw = [&](double shift) {
        auto moved = v;
        for (auto& p : moved)
            p.x += shift;
        cloth->graphics().clear();
        cloth->graphics().beginBitmapFill(bmp, {}, false, true);
        cloth->graphics().drawTriangles(moved, idx, uv);
        cloth->graphics().endFill();
    };
    redraw(0);
    draw();
    const Rgb first = at(200, 120);
    for (int i = 0; i < 6; ++i) {
        redraw(0); // drawn again each frame at rest, as cloth is
        draw();
    }
    EXPECT_EQ(renderer->layerCount(), 1u);
    EXPECT_TRUE(
        near(at(200, 120), (uint32_t(first.r) << 16) | (uint32_t(first.g) << 8) | uint32_t(first.b), 0));
    redraw(30); // moving again: drawn as it is at once
    draw();
    EXPECT_TRUE(near(at(120, 80), 0xFFFFFF)) << "the cloth has moved off the left";
}

TEST_P(BothCompositors, ARectangleOfOneColourOverItsWholeTextureHoldsNoTexelsAndDrawsTheSamePixels) {
    // The same rectangle filled twice in one drawing is rasterised as any drawing is: the reference.
    struct Case {
        const char* name;
        double half; // the rectangle's half width; its half height is 0.75 of it
        double alpha, redMultiplier, rotation, scale;
        bool texelFree;
    };
    const Case cases[] = {
        {"backdrop", 400, 1, 1, 0, 1, true},       {"fading", 400, 0.4, 1, 0, 1, true},
        {"tinted", 400, 1, 0.5, 0, 1, true},       {"turned and scaled", 600, 0.7, 1, 12, 1.3, true},
        {"edges in view", 160, 1, 1, 0, 1, false}, // on whole pixels, so that two fills of it are one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shoot = [&](int fills, size_t& bytes) {
            open(480, 320);
            add(rect(30, 30, 60, 60, 0x20A040)); // beneath, where a faded one shows it through
            auto n = add(std::make_shared<rt::DisplayNode>());
            for (int i = 0; i < fills; ++i) {
                n->graphics().beginFill(0x3366CC);
                n->graphics().drawRect(-c.half, -0.75 * c.half, 2 * c.half, 1.5 * c.half);
            }
            n->graphics().endFill();
            n->setPosition(240, 160);
            n->setRotation(c.rotation);
            n->setScale(c.scale);
            n->setAlpha(c.alpha);
            n->setColorTransform({c.redMultiplier, 1, 1, 1});
            for (int i = 0; i < 4; ++i) // on to the frames drawn from a layer
                draw();
            bytes = renderer->textureBytes();
            EXPECT_FALSE(near(at(240, 160), 0xFFFFFF));
            std::vector<uint32_t> px;
            for (int y = 0; y < surface->h; ++y)
                for (int x = 0; x < surface->w; ++x)
                    px.push_back(pixel(x, y));
            return px;
        };
        size_t solidBytes = 0, referenceBytes = 0;
        const std::vector<uint32_t> solid = shoot(1, solidBytes);
        const std::vector<uint32_t> reference = shoot(2, referenceBytes);
        size_t differ = 0;
        for (size_t i = 0; i < solid.size(); ++i)
            differ += solid[i] != reference[i];
        EXPECT_EQ(differ, 0u);
        if (GetParam() != Backend::Software) continue;
        if (c.texelFree)
            EXPECT_LE(solidBytes + size_t(480 * 320 * 4), referenceBytes) << "its texels are not held";
        else
            EXPECT_EQ(solidBytes, referenceBytes);
    }
}

TEST_F(RenderFixture, AScreenJustClosedGivesItsTexturesAndLayersBackOnTheFrameTheNextShows) {
    // Beyond the budget, what the next screen is about to make counts, and a layer no longer drawn goes a
    // frame later: the closed screen's textures and layer do not stay beside the new one's for a few frames.
    struct Case {
        const char* name;
        int draws;     // one drawing, or several that become a layer
        double budget; // of what the closed screen held
    };
    for (const Case c : {Case{"a drawing", 1, 1.0}, Case{"a layer", 4, 0.5}}) {
        SCOPED_TRACE(c.name);
        open(480, 320);
        const auto screen = [&](uint32_t rgb) {
            auto s = add(std::make_shared<rt::DisplayNode>());
            for (int i = 0; i < c.draws; ++i)
                s->addChild(rect(20 + i * 110, 40, 100, 240, rgb + 0x101010u * uint32_t(i)));
            return s;
        };
        auto closing = screen(0x402010);
        for (int i = 0; i < 8; ++i)
            draw();
        ASSERT_EQ(renderer->layerCount(), c.draws > 1 ? 1u : 0u);
        renderer->setCacheBudget(size_t(double(renderer->textureBytes()) * c.budget));
        stage->removeChild(closing.get());
        screen(0x204080);
        draw();
        if (c.draws > 1) draw(); // the layer's second frame undrawn
        Output out = outputLike();
        rt::Renderer fresh(out.get());
        fresh.setOutputSize(surface->w, surface->h, *stage);
        fresh.render(*stage);
        EXPECT_EQ(renderer->textureBytes(), fresh.textureBytes()) << "only the new screen's textures";
        EXPECT_EQ(renderer->layerCount(), 0u);
        EXPECT_EQ(differsFromFresh(), 0u);
    }
}

TEST(TextureCache, TheEmptyTexelsOfADrawingHoldNoMemory) {
    // A drawing whose box is mostly empty (a path across the map): the pages of its empty texels go back
    // to the system once its texels have stayed as they are a few frames, and read as the zeros they are.
    rt::installTextMeasurer();
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> out(
        SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    auto stage = std::make_shared<rt::Stage>();
    rt::Renderer renderer(out.get());
    renderer.setOutputSize(1920, 1080, *stage);
    renderer.setClearColor(0xFFFFFF);
    // A strip along the top and a thin one down the right side: one box over the whole output.
    auto n = std::make_shared<rt::DisplayNode>();
    n->graphics().beginFill(0x205080);
    n->graphics().drawPolygon({{0, 0}, {480, 0}, {480, 320}, {478, 320}, {478, 12}, {0, 12}});
    n->graphics().endFill();
    auto other = std::make_shared<rt::DisplayNode>();
    other->graphics().beginFill(0x802050);
    other->graphics().drawCircle(100, 100, 30);
    other->graphics().endFill();
    stage->addChild(other);
    renderer.render(*stage); // the raster threads and Cairo set up
    stage->addChild(n);
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const auto resident = [page] {
        size_t total = 0, rss = 0;
        std::ifstream("/proc/self/statm") >> total >> rss;
        return rss * page;
    };
    // Measured from the frame that rasterised it, whose texels are all in memory, so that nothing else the
    // process gained meanwhile (a sanitizer's shadow of them) counts.
    renderer.render(*stage);
    const size_t rasterised = resident();
    for (int i = 0; i < 4; ++i)
        renderer.render(*stage);
    const size_t settled = resident();
    ASSERT_GT(renderer.textureBytes(), size_t(6) << 20); // one texture, the circle's a small one beside it
    // Each row of texels ends in ink, so about half its pages go.
    EXPECT_GT(rasterised, settled + renderer.textureBytes() / 4) << rasterised << " then " << settled;
    const auto* px = static_cast<const uint32_t*>(out->pixels);
    EXPECT_EQ(px[500 * 1920 + 900], 0xFFFFFFFFu);
    EXPECT_NE(px[10 * 1920 + 900], 0xFFFFFFFFu);
    EXPECT_NE(px[900 * 1920 + 1766], 0xFFFFFFFFu); // the stage is 1620 pixels wide, from x = 150
    n->setX(-32.0 / 9);                            // moved by 12 whole pixels: drawn from the same texels
    renderer.render(*stage);
    EXPECT_EQ(px[500 * 1920 + 900], 0xFFFFFFFFu);
    EXPECT_NE(px[900 * 1920 + 1754], 0xFFFFFFFFu);
    EXPECT_EQ(px[900 * 1920 + 1766], 0xFFFFFFFFu);
}
