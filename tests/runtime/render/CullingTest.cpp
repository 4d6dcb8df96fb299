// Drawing only what shows: covered, transparent and off-screen parts are neither rasterised nor drawn,
// and the picture stays what the whole tree would give.
#include "RenderFixture.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/render/CoverageGrid.h"
#include "runtime/render/Culling.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/PixelOps.h"
#include "runtime/render/PixmanCompositor.h"
#include "runtime/render/RasterPool.h"
#include "runtime/render/TextureCache.h"

#include <pixman.h>

#include <array>
#include <atomic>
#include <random>

using namespace rttest;

TEST_P(BothCompositors, WhollyCoveredDrawingsAreNotRasterisedUntilTheyShow) {
    auto back = add(rect(100, 100, 80, 60, 0xFF0000));
    auto front = add(rect(80, 80, 200, 120, 0x0000FF));
    draw();
    EXPECT_EQ(renderer->rasterCount(), 1u) << "only the drawing in front";
    EXPECT_TRUE(near(at(120, 120), 0x0000FF));
    EXPECT_TRUE(near(at(40, 40), 0xFFFFFF)) << "what nothing covers is cleared";
    front->setAlpha(0.5); // no longer hides what lies behind it
    draw();
    EXPECT_EQ(renderer->rasterCount(), 2u);
    EXPECT_TRUE(near(at(120, 120), 0x7F007F, 3));
    front->setAlpha(1);
    front->setX(200); // moved aside: the back shows where it left
    draw();
    EXPECT_EQ(renderer->rasterCount(), 2u);
    EXPECT_TRUE(near(at(120, 120), 0xFF0000));
    EXPECT_TRUE(near(at(150, 150), 0xFF0000));
    EXPECT_TRUE(near(at(300, 150), 0x0000FF));
}

TEST_P(BothCompositors, EmptyPartsOfLargeDrawingsCostNothing) {
    // A frame around the stage, as the border art is, with one small mark inside: at 3:2 the frame lies
    // wholly outside the output, so only the mark's texels are ever rasterised.
    auto border = std::make_shared<rt::DisplayNode>();
    auto& g = border->graphics();
    g.beginFill(0x101010);
    g.drawRect(-200, -100, 200, 520);
    g.drawRect(480, -100, 200, 520);
    g.drawRect(0, -100, 480, 100);
    g.drawRect(0, 320, 480, 100);
    g.beginFill(0x00AA00);
    g.drawRect(200, 150, 10, 10);
    g.endFill();
    add(border);
    draw();
    EXPECT_LE(renderer->rasterTexels(), 2u * 64u * 64u) << "the tiles the mark lies in";
    EXPECT_TRUE(near(at(205, 155), 0x00AA00));
    EXPECT_TRUE(near(at(5, 5), 0xFFFFFF));
    EXPECT_TRUE(near(at(475, 315), 0xFFFFFF));
}

TEST_P(BothCompositors, ScaleStepsMeetTheOutputScale) {
    // At 2.5 output pixels a design pixel, a drawing at the stage's scale is copied texel for pixel:
    // its edges land on the output's pixels exactly, not a texel off as a stretched copy would.
    open(1200, 800);
    add(rect(10, 10, 10, 10, 0xFF0000));
    add(rect(100.4, 40, 8, 8, 0x0000FF));
    draw();
    EXPECT_TRUE(near(at(24, 30), 0xFFFFFF));
    EXPECT_TRUE(near(at(25, 30), 0xFF0000));
    EXPECT_TRUE(near(at(49, 30), 0xFF0000));
    EXPECT_TRUE(near(at(50, 30), 0xFFFFFF));
    EXPECT_TRUE(near(at(30, 49), 0xFF0000));
    EXPECT_TRUE(near(at(30, 50), 0xFFFFFF));
    // 100.4 x 2.5 = 251: the edge texel is antialiased at its own place, not smeared across two.
    EXPECT_TRUE(near(at(252, 110), 0x0000FF));
    EXPECT_TRUE(near(at(270, 110), 0x0000FF));
    EXPECT_TRUE(near(at(272, 110), 0xFFFFFF));
    EXPECT_EQ(renderer->rasterCount(), 2u);
}

TEST_P(BothCompositors, DrawingsFarLargerThanTheOutputKeepOnlyWhatShowsAndFollowTheirMoves) {
    // A panorama fifty screens wide, in stripes of four colours.
    auto strip = std::make_shared<rt::DisplayNode>();
    const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000};
    for (int i = 0; i < 200; ++i) {
        strip->graphics().beginFill(colours[i % 4]);
        strip->graphics().drawRect(i * 120, 0, 120, 320);
    }
    strip->graphics().endFill();
    add(strip);
    draw();
    EXPECT_LT(renderer->rasterTexels(), 3u * 480u * 320u);
    EXPECT_TRUE(near(at(60, 160), 0xFF0000));
    EXPECT_TRUE(near(at(180, 160), 0x00FF00));
    strip->setX(-120 * 101); // far along: stripe 101 at the left edge
    draw();
    EXPECT_TRUE(near(at(60, 160), 0x00FF00));
    EXPECT_TRUE(near(at(180, 160), 0x0000FF));
    EXPECT_LT(renderer->rasterTexels(), 6u * 480u * 320u);
}

TEST_P(BothCompositors, AWindowThatMovesKeepsWhatItHeldToTheTexel) {
    // A wide drawing of antialiased rings scrolled along by whole pixels: each window that moves takes over
    // what both windows hold, into new memory, so what showed before shows again shifted, to the byte.
    if (GetParam() != Backend::Software)
        GTEST_SKIP() << "SDL's textures are not read back: moved, they are rasterised again";
    auto rings = std::make_shared<rt::DisplayNode>();
    for (int i = 0; i < 40; ++i) {
        rings->graphics().beginFill(0x102030 * uint32_t(i % 7 + 1) & 0xFFFFFF, 0.8);
        rings->graphics().drawCircle(37.3 * i + 20, 90 + 60 * (i % 3), 31.7);
    }
    rings->graphics().endFill();
    add(rings);
    draw();
    constexpr int kStep = 230;
    for (int step = 1; step <= 4; ++step) {
        std::vector<uint32_t> before;
        for (int y = 0; y < surface->h; ++y)
            for (int x = kStep; x < surface->w; ++x)
                before.push_back(pixel(x, y));
        rings->setX(-double(kStep) * step);
        draw();
        size_t differ = 0, i = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w - kStep; ++x)
                differ += pixel(x, y) != before[i++];
        EXPECT_EQ(differ, 0u) << "step " << step;
    }
}

TEST_P(BothCompositors, BandsOfALargeRasterisationJoinWithoutSeams) {
    // Large enough to be shared out in bands; a gradient and a circle across the band edges must come
    // out as one live Cairo drawing would.
    open(960, 640);
    renderer->setClearColor(0x000000);
    auto n = std::make_shared<rt::DisplayNode>();
    n->graphics().beginLinearGradient({{0, rt::Color{0x203040, 1}}, {1, rt::Color{0xE0A010, 1}}}, {0, 0},
                                      {0, 320});
    n->graphics().drawRect(0, 0, 480, 320);
    n->graphics().beginFill(0xFFFFFF, 0.6);
    n->graphics().drawCircle(240, 160, 130);
    n->graphics().endFill();
    add(n);
    draw();
    SDL_Surface* live = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    rt::Renderer::renderLiveCairo(*stage, live, 2);
    int off = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 960; ++x) {
            const uint32_t want = static_cast<const uint32_t*>(live->pixels)[y * (live->pitch / 4) + x];
            if (!near(at(x, y), want & 0xFFFFFF, 3)) ++off;
        }
    SDL_FreeSurface(live);
    EXPECT_EQ(off, 0);
}

TEST(PixelOps, BlendingMatchesPixmanOver) {
    std::mt19937 rng(3);
    // Premultiplied pixels of every kind: clear, opaque, and in between, mixed within groups of four.
    auto pixel = [&] {
        const uint32_t a = std::array<uint32_t, 4>{0, 255, 128, uint32_t(rng() % 256)}[rng() % 4];
        auto c = [&] { return a ? uint32_t(rng() % (a + 1)) : 0u; };
        return (a << 24) | (c() << 16) | (c() << 8) | c();
    };
    for (int n : {1, 3, 4, 7, 64, 129}) {
        std::vector<uint32_t> src(static_cast<size_t>(n)), dst(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            src[size_t(i)] = pixel();
            dst[size_t(i)] = 0xFF000000u | (rng() & 0xFFFFFF);
        }
        std::vector<uint32_t> want = dst;
        pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, n, 1, src.data(), n * 4);
        pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, n, 1, want.data(), n * 4);
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, n, 1);
        pixman_image_unref(s);
        pixman_image_unref(d);
        rt::PixelOps::over(dst.data(), src.data(), n);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(dst[size_t(i)], want[size_t(i)]) << "pixel " << i << " of " << n;
    }
}

TEST(Culling, CopiedFilledAndSkippedRunsGiveThePixelsOfTheBlend) {
    // A texture of every kind of block: solid ones of two colours, one solid but for a texel, opaque ones
    // that vary, clear ones and partly covered ones; placed partly off the output. Drawn in runs (solid
    // ones filled, other opaque ones copied, clear ones skipped), it must give what blending it whole does.
    constexpr int W = 150, H = 90, OW = 200, OH = 120, X = 70, Y = -5;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> out(
        SDL_CreateRGBSurfaceWithFormat(0, OW, OH, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    ASSERT_NE(out, nullptr);
    std::mt19937 rng(5);
    auto* px = static_cast<uint32_t*>(out->pixels);
    for (int i = 0; i < OW * OH; ++i)
        px[i] = 0xFF000000u | (rng() & 0xFFFFFF);
    std::vector<uint32_t> want(px, px + OW * OH);

    rt::PixmanCompositor comp(out.get());
    rt::TextureCache cache(comp);
    rt::TextureEntry& e = cache.entry(1, 0);
    e.full = e.window = {0, 0, W, H};
    e.parts = {e.window};
    e.valid = true;
    e.tex = comp.makeTexture(W, H);
    ASSERT_NE(e.tex, nullptr);
    int stride = 0;
    uint32_t* tex = comp.lock(*e.tex, e.window, stride);
    ASSERT_NE(tex, nullptr);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int bx = x / rt::kBlock, by = y / rt::kBlock;
            uint32_t t = 0;
            if (by < 2)
                t = bx < 5 ? 0xFFC02040u : 0xFF2040C0u; // solid, of two colours
            else if (by == 2)
                t = 0xFF000000u | uint32_t(x * 1000 + y); // opaque, each texel its own
            else if (by == 3)
                t = bx % 2 ? 0 : 0x80402010u; // clear, and half covered
            else if (by == 4)
                t = (x + y) % 3 ? 0xFF30A050u : 0; // mixed within a block
            else
                t = 0xFF30A050u;
            tex[size_t(y) * size_t(stride) + size_t(x)] = t;
        }
    tex[size_t(5) * size_t(stride) + 3] = 0xFF30A051u; // the first block is solid but for one texel
    e.blockCols = (W + rt::kBlock - 1) / rt::kBlock;
    e.blocks.assign(size_t(e.blockCols) * size_t((H + rt::kBlock - 1) / rt::kBlock), rt::Block{});
    e.sortBlocks(tex, stride, e.window);
    comp.unlock(*e.tex, e.window);
    EXPECT_EQ(e.solidOf(0, 0), 0u);
    EXPECT_EQ(e.solidOf(1, 0), 0xFFC02040u);
    EXPECT_EQ(e.solidOf(6, 1), 0xFF2040C0u);
    EXPECT_EQ(e.solidOf(1, 2), 0u);

    rt::DrawItem it;
    it.entry = &e;
    it.toOutput = rt::Matrix{1, 0, 0, 1, double(X), double(Y)};
    it.clip = {0, 0, OW, OH};
    it.place();
    rt::DrawList list;
    rt::Culling culling(cache);
    culling.reset(OW, OH, 1);
    comp.begin(0, std::nullopt, false);
    culling.decide(it, list);
    ASSERT_TRUE(it.shown);
    int solidRuns = 0, copiedRuns = 0, blendedRuns = 0;
    for (const rt::DrawRun& r : list.runs)
        ++(r.solid ? solidRuns : r.opaque ? copiedRuns : blendedRuns);
    EXPECT_GT(solidRuns, 0);
    EXPECT_GT(copiedRuns, 0);
    EXPECT_GT(blendedRuns, 0);
    list.composite(it, comp);

    for (int y = 0; y < OH; ++y)
        for (int x = 0; x < OW; ++x) {
            const int tx = x - X, ty = y - Y;
            if (tx >= 0 && tx < W && ty >= 0 && ty < H)
                rt::PixelOps::over(&want[size_t(y) * OW + size_t(x)],
                                   &tex[size_t(ty) * size_t(stride) + size_t(tx)], 1);
        }
    int off = 0;
    for (int i = 0; i < OW * OH; ++i)
        off += px[i] != want[size_t(i)] ? 1 : 0;
    EXPECT_EQ(off, 0);
}

TEST(Culling, PlainDrawsCompositedInBandsAcrossThreadsGiveThePixelsOfOneDrawAfterAnother) {
    // Overlapping textures of solid, opaque, clear and translucent blocks at offsets and clips that cut
    // through bands, one partly off the output: composited band by band on the pool's threads, each pixel
    // must come out as compositing the draws one after another gives it.
    constexpr int OW = 230, OH = 170, kBand = 24;
    using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    auto surface = [] {
        return Surface(SDL_CreateRGBSurfaceWithFormat(0, OW, OH, 32, SDL_PIXELFORMAT_ARGB8888),
                       SDL_FreeSurface);
    };
    Surface serial = surface(), banded = surface();
    ASSERT_NE(serial, nullptr);
    ASSERT_NE(banded, nullptr);
    std::mt19937 rng(11);
    for (int i = 0; i < OW * OH; ++i)
        static_cast<uint32_t*>(serial->pixels)[i] = static_cast<uint32_t*>(banded->pixels)[i] =
            0xFF000000u | (rng() & 0xFFFFFF);

    rt::PixmanCompositor comp(serial.get()), other(banded.get());
    ASSERT_TRUE(other.blitsApart());
    rt::TextureCache cache(comp);
    struct Placed {
        int x, y, w, h;
        rt::PixelRect clip;
    };
    const Placed placed[] = {{-7, 5, 150, 120, {0, 0, OW, OH}},
                             {40, 17, 170, 100, {10, 9, 200, 150}},
                             {90, 61, 160, 130, {0, 30, OW, 101}}};
    rt::DrawList list;
    for (size_t n = 0; n < std::size(placed); ++n) {
        const Placed& p = placed[n];
        rt::TextureEntry& e = cache.entry(n + 1, 0);
        e.full = e.window = {0, 0, p.w, p.h};
        e.parts = {e.window};
        e.valid = true;
        e.tex = comp.makeTexture(p.w, p.h);
        ASSERT_NE(e.tex, nullptr);
        int stride = 0;
        uint32_t* tex = comp.lock(*e.tex, e.window, stride);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const int kind = (x / rt::kBlock + y / rt::kBlock + int(n)) % 4;
                const uint32_t a = 0x40u + 0x30u * n;
                tex[size_t(y) * size_t(stride) + size_t(x)] =
                    kind == 0   ? 0xFF2050A0u + uint32_t(n) * 0x102010u
                    : kind == 1 ? 0xFF000000u | (rng() & 0xFFFFFF)
                    : kind == 2 ? 0u
                                : (a << 24) | (a / 2 << 16) | (a / 4);
            }
        e.blockCols = (p.w + rt::kBlock - 1) / rt::kBlock;
        e.blocks.assign(size_t(e.blockCols) * size_t((p.h + rt::kBlock - 1) / rt::kBlock), rt::Block{});
        e.sortBlocks(tex, stride, e.window);
        comp.unlock(*e.tex, e.window);
        rt::DrawItem it;
        it.entry = &e;
        it.toOutput = rt::Matrix{1, 0, 0, 1, double(p.x), double(p.y)};
        it.clip = p.clip;
        it.place();
        list.items.push_back(it);
    }
    rt::Culling culling(cache);
    culling.reset(OW, OH, 1);
    for (size_t i = list.items.size(); i-- > 0;)
        culling.decide(list.items[i], list);
    comp.begin(0, std::nullopt, false);
    other.begin(0, std::nullopt, false);
    for (const rt::DrawItem& it : list.items) {
        ASSERT_TRUE(it.shown);
        ASSERT_TRUE(rt::DrawList::plain(it));
        list.composite(it, comp);
    }
    rt::RasterPool pool(3);
    pool.run((OH + kBand - 1) / kBand, [&](size_t b) {
        for (const rt::DrawItem& it : list.items)
            list.composite(it, other, {0, int(b) * kBand, OW, kBand});
    });
    int off = 0;
    for (int i = 0; i < OW * OH; ++i)
        off += static_cast<uint32_t*>(serial->pixels)[i] != static_cast<uint32_t*>(banded->pixels)[i] ? 1 : 0;
    EXPECT_EQ(off, 0);
}

TEST(CoverageGrid, CoversWholeCellsOnlyAndReportsWhatIsLeft) {
    rt::CoverageGrid grid;
    grid.reset(100, 50); // cells of 8: the last column and row end at the edge
    grid.cover({4, 0, 40, 50});
    EXPECT_TRUE(grid.covered({8, 0, 32, 50}));
    EXPECT_FALSE(grid.covered({4, 0, 8, 8})) << "a cell half covered is not";
    EXPECT_FALSE(grid.covered({40, 0, 4, 8}));
    grid.cover({90, 0, 10, 50}); // reaches the right edge: the short last column counts
    EXPECT_TRUE(grid.covered({96, 10, 4, 4}));
    EXPECT_TRUE(grid.covered({-20, -20, 10, 10})) << "off the output there is nothing to draw";

    std::vector<rt::PixelRect> spans;
    grid.uncovered({0, 0, 100, 50}, spans);
    // Columns 0..8 and 40..96 are left, every row alike: two rectangles the full height.
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0], (rt::PixelRect{0, 0, 8, 50}));
    EXPECT_EQ(spans[1], (rt::PixelRect{40, 0, 56, 50}));
}

TEST(RasterPool, EveryJobRunsOnceWhateverTheHelpers) {
    for (int helpers : {0, 1, 3}) {
        rt::RasterPool pool(helpers);
        for (size_t count : {size_t(1), size_t(5), size_t(200)}) {
            // A batch behind and one waited for beside it: every job of both runs once.
            std::vector<std::atomic<int>> behind(count), now(count);
            pool.start(count, [&](size_t i) { behind[i]++; });
            pool.run(count, [&](size_t i) { now[i]++; });
            for (size_t i = 0; i < count; ++i)
                EXPECT_EQ(now[i].load(), 1) << helpers << " helpers, job " << i << " of " << count;
            pool.wait();
            for (size_t i = 0; i < count; ++i)
                EXPECT_EQ(behind[i].load(), 1) << helpers << " helpers, job behind " << i << " of " << count;
        }
    }
}

TEST_P(BothCompositors, AScreenRasterisedAtOnceLooksAsOneShownDrawByDraw) {
    // A screen of overlapping drawings, labels, a turned drawing, a masked subtree and an opaque panel
    // hiding some of them:
    // shown at once, its first frame rasterises it in one wave across the pool, hidden parts included;
    // shown a drawing a frame, each frame rasterises a little. The pictures must be the same to the bit.
    auto build = [&] {
        std::vector<std::shared_ptr<rt::DisplayNode>> nodes;
        auto sky = std::make_shared<rt::DisplayNode>();
        sky->graphics().beginLinearGradient({{0, rt::Color{0x203050, 1}}, {1, rt::Color{0xC0A080, 1}}},
                                            {0, 0}, {0, 320});
        sky->graphics().drawRect(0, 0, 480, 320);
        sky->graphics().endFill();
        nodes.push_back(sky);
        for (int i = 0; i < 8; ++i) {
            auto blob = std::make_shared<rt::DisplayNode>();
            blob->graphics().beginFill(0x102030u * uint32_t(i + 1), 0.6);
            blob->graphics().drawCircle(40 + i * 55, 100 + (i % 3) * 60, 70);
            blob->graphics().endFill();
            nodes.push_back(blob);
        }
        auto turned = rect(-60, -20, 120, 40, 0x30C060, 0.8);
        turned->setPosition(330, 200);
        turned->setRotation(25);
        nodes.push_back(turned);
        auto piece = std::make_shared<rt::DisplayNode>(); // a masked subtree: a circle cut to a triangle
        auto disc = std::make_shared<rt::DisplayNode>();
        disc->graphics().beginFill(0xE0C040);
        disc->graphics().drawCircle(60, 60, 60);
        disc->graphics().endFill();
        piece->addChild(disc);
        auto cut = std::make_shared<rt::DisplayNode>();
        cut->graphics().beginFill(0x00FF00);
        cut->graphics().drawPolygon({{0, 0}, {120, 0}, {0, 120}});
        piece->addChild(cut);
        piece->setMask(cut);
        piece->setPosition(300, 30);
        nodes.push_back(piece);
        nodes.push_back(rect(20, 180, 200, 120, 0x404040)); // opaque, over blobs already drawn
        for (int i = 0; i < 3; ++i) {
            rt::TextStyle st;
            st.size = 18;
            st.color = 0xF0F0F0;
            auto label = std::make_shared<rt::TextLabel>(180, 26, st);
            label->setText("Label " + std::to_string(i));
            label->setPosition(30, 190 + i * 32);
            nodes.push_back(label);
        }
        return nodes;
    };
    auto picture = [&] {
        renderer->invalidate(); // composited whole from the textures
        draw();
        std::vector<uint32_t> px(size_t(surface->w) * size_t(surface->h));
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                px[size_t(y) * size_t(surface->w) + size_t(x)] = pixel(x, y);
        return px;
    };
    for (auto& n : build())
        add(n);
    draw();
    const std::vector<uint32_t> whole = picture();

    open(480, 320);
    const auto nodes = build();
    for (auto& n : nodes) {
        n->setVisible(false);
        add(n);
    }
    for (auto& n : nodes) {
        n->setVisible(true);
        draw();
    }
    const std::vector<uint32_t> byDraw = picture();
    size_t differ = 0;
    for (size_t i = 0; i < whole.size(); ++i)
        differ += whole[i] != byDraw[i];
    EXPECT_EQ(differ, 0u);
}

TEST_P(BothCompositors, DrawsThatStayTheSameComeOutAlikeFromALayerAndChangesShowAtOnce) {
    // Overlapping translucent drawings under one parent: once they have stayed the same a few frames the
    // software compositor draws them from one layer; the picture must not change by it, and a change to
    // any of them must show in the very next frame.
    auto group = add(std::make_shared<rt::DisplayNode>());
    std::vector<std::shared_ptr<rt::DisplayNode>> parts;
    for (int i = 0; i < 5; ++i) {
        auto r = rect(40.0 + 30 * i, 60, 120, 100, 0x2040F0u + uint32_t(i) * 0x301000u, 0.6);
        group->addChild(r);
        parts.push_back(r);
    }
    auto snapshot = [&] {
        std::vector<uint32_t> px;
        for (int y = 0; y < 320; y += 3)
            for (int x = 0; x < 480; x += 3)
                px.push_back(pixel(x, y) & 0xFFFFFF);
        return px;
    };
    draw();
    const auto first = snapshot();
    for (int i = 0; i < 6; ++i)
        draw();
    const auto later = snapshot();
    int off = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        const Rgb a = rgbOf(first[i]);
        if (!near(a, later[i], 2)) ++off;
    }
    EXPECT_EQ(off, 0);
    rt::ColorTransform dark;
    dark.rm = dark.gm = dark.bm = 0;
    const Rgb before = at(200, 100);
    parts[4]->setColorTransform(dark); // the top one: over every other where they overlap
    draw();
    EXPECT_TRUE(near(at(270, 100), 0x666666, 3)) << "the change shows at once: 60% black over white";
    EXPECT_FALSE(
        near(at(200, 100), (uint32_t(before.r) << 16) | (uint32_t(before.g) << 8) | uint32_t(before.b), 8));
    parts[2]->setVisible(false);
    group->setX(7); // the whole group moved by whole pixels
    draw();
    draw();
    draw();
    EXPECT_TRUE(near(at(42, 100), 0xFFFFFF)) << "nothing left where the group was";
    EXPECT_FALSE(near(at(50, 100), 0xFFFFFF));
}

TEST_F(RenderFixture, DrawsWhoseInkReachesPastTheOutputStillBecomeOneLayer) {
    // Three siblings that stay the same; one drawing has a part just beyond the right edge, so a block at
    // the edge of what shows is reached by ink that never shows. The layer must form all the same.
    auto edge = std::make_shared<rt::DisplayNode>();
    edge->graphics().beginFill(0x20A040);
    edge->graphics().drawRect(10, 200, 10, 10);
    edge->graphics().drawRect(480, 200, 10, 10);
    edge->graphics().endFill();
    add(rect(0, 0, 480, 320, 0xF0F0F0));
    add(rect(40, 40, 100, 60, 0xC03020));
    add(edge);
    add(rect(200, 100, 80, 80, 0x3050D0, 0.7));
    for (int i = 0; i < 8; ++i)
        draw();
    EXPECT_EQ(renderer->layerCount(), 1u);
    EXPECT_TRUE(near(at(15, 205), 0x20A040));
    EXPECT_TRUE(near(at(90, 70), 0xC03020));
}

TEST_F(RenderFixture, DrawsThatLeaveMostOfTheirBoxEmptyFormNoLayer) {
    // Strips along the edges, as around the stage: a layer would hold the whole output for them. Once
    // something fills the box between them, they join a layer after all.
    for (auto [x, y, w, h] :
         {std::array<double, 4>{0, 0, 480, 30}, {0, 290, 480, 30}, {0, 30, 30, 260}, {450, 30, 30, 260}})
        add(rect(x, y, w, h, 0x203040));
    for (int i = 0; i < 8; ++i)
        draw();
    EXPECT_EQ(renderer->layerCount(), 0u);
    EXPECT_TRUE(near(at(240, 10), 0x203040));
    EXPECT_EQ(differsFromFresh(), 0u);
    add(rect(30, 30, 420, 260, 0x80A060));
    for (int i = 0; i < 8; ++i)
        draw();
    EXPECT_EQ(renderer->layerCount(), 1u);
    EXPECT_TRUE(near(at(240, 160), 0x80A060));
}

TEST_F(RenderFixture, AScreenWhosePartsAreLayersBecomesOneAndLooksTheSame) {
    // Three groups that each become a layer of the whole output: the screen must still become one layer
    // over them, with the pixels live Cairo draws, also once something under it changes.
    std::shared_ptr<rt::DisplayNode> wall;
    for (uint32_t i = 0; i < 3; ++i) {
        auto g = add(std::make_shared<rt::DisplayNode>());
        auto back = rect(0, 0, 480, 320, 0xC03020 + 0x203040 * i, i == 0 ? 1 : 0.4);
        g->addChild(back);
        if (i == 1) wall = back;
        g->addChild(rect(20 + 100 * i, 40, 120, 100, 0xF0F0F0, 0.5));
        g->addChild(rect(60, 150 + 40 * i, 300, 60, 0x102010 * (i + 1), 0.7));
    }
    SDL_Surface* live = SDL_CreateRGBSurfaceWithFormat(0, 480, 320, 32, SDL_PIXELFORMAT_ARGB8888);
    auto offFromLive = [&] {
        rt::Renderer::renderLiveCairo(*stage, live, 1);
        int off = 0;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 480; ++x)
                if (!near(at(x, y), static_cast<const uint32_t*>(live->pixels)[y * (live->pitch / 4) + x], 2))
                    ++off;
        return off;
    };
    for (int i = 0; i < 40; ++i)
        draw();
    EXPECT_EQ(renderer->drawCount(), 1u) << "the screen drawn from one layer over the groups'";
    renderer->invalidate();
    draw();
    EXPECT_EQ(offFromLive(), 0);
    wall->setAlpha(0.8);
    draw();
    EXPECT_EQ(offFromLive(), 0);
    SDL_FreeSurface(live);
}

TEST_F(RenderFixture, DrawingsHiddenBehindOthersAreRasterisedAheadAndTheLayerForms) {
    // A layer is composed only once its draws lack nothing; what lies under an opaque drawing in front
    // was never rasterised, so it is made ahead a little each frame. That must end also where a texture's
    // last row of tiles is shorter than a tile: all of it, or what is left after a frame's allowance.
    const struct { double w, h; } cases[] = {{200, 40}, {200, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.h);
        open(480, 320);
        add(rect(0, 0, 480, 320, 0xF0F0F0));
        add(rect(40, 40, c.w, c.h, 0x20A040));
        auto front = add(rect(0, 0, 480, c.h + 80, 0xC03020));
        add(rect(20, 250, 40, 40, 0x3050D0, 0.7));
        for (int i = 0; i < 12; ++i)
            draw();
        EXPECT_EQ(renderer->layerCount(), 1u);
        EXPECT_TRUE(near(at(50, 50), 0xC03020));
        front->setVisible(false);
        draw();
        EXPECT_TRUE(near(at(50, 50), 0x20A040)) << "what was made ahead holds the drawing";
        EXPECT_TRUE(near(at(c.w + 35, c.h + 35), 0x20A040));
    }
}

TEST(PixmanCompositor, MeshesInOnePassMatchPixmanTriangleByTriangle) {
    // Random cloth-like meshes (folded, partly off the clip, textures with clear and translucent texels)
    // drawn in one pass must give exactly what pixman's masked compositing of each triangle gives.
    std::mt19937 rng(11);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    constexpr int kW = 160, kH = 120, kTw = 37, kTh = 23;
    for (int round = 0; round < 12; ++round) {
        const double jit = round % 3 == 0 ? 0 : 15; // a regular grid too: scaled, unturned triangles
        SCOPED_TRACE(round);
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
            SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
        auto* px = static_cast<uint32_t*>(surface->pixels);
        for (int i = 0; i < kW * kH; ++i)
            px[i] = 0xFF000000u | (rng() & 0xFFFFFF);
        std::vector<uint32_t> want(px, px + kW * kH);
        rt::PixmanCompositor comp(surface.get());
        auto tex = comp.makeTexture(kTw, kTh);
        int stride = 0;
        uint32_t* texels = comp.lock(*tex, {0, 0, kTw, kTh}, stride);
        for (int y = 0; y < kTh; ++y)
            for (int x = 0; x < kTw; ++x) {
                const uint32_t a = std::array<uint32_t, 3>{0, 255, uint32_t(rng() % 256)}[rng() % 3];
                auto c = [&] { return a ? uint32_t(rng() % (a + 1)) : 0u; };
                texels[y * stride + x] = (a << 24) | (c() << 16) | (c() << 8) | c();
            }
        comp.unlock(*tex, {0, 0, kTw, kTh});
        // A grid of points shaken about, so that triangles overlap and some turn over.
        constexpr int kGrid = 6;
        std::vector<rt::MeshVertex> v;
        for (int gy = 0; gy < kGrid; ++gy)
            for (int gx = 0; gx < kGrid; ++gx)
                v.push_back({{-20 + gx * 36 + (jit ? uni(-jit, jit) : 0.0),
                              -10 + gy * 26 + (jit ? uni(-jit, jit) : 0.0)},
                             {gx / double(kGrid - 1), gy / double(kGrid - 1)}});
        std::vector<int> idx;
        for (int gy = 0; gy + 1 < kGrid; ++gy)
            for (int gx = 0; gx + 1 < kGrid; ++gx) {
                const int i = gy * kGrid + gx;
                idx.insert(idx.end(), {i, i + 1, i + kGrid, i + kGrid, i + 1, i + kGrid + 1});
            }
        const rt::PixelRect clip{7, 5, kW - 20, kH - 9};
        comp.setClip(clip);
        comp.triangles(tex.get(), v, idx, rt::Tint{});

        // Pixman, a triangle at a time, over the same texels.
        pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, kTw, kTh, texels, stride * 4);
        pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, want.data(), kW * 4);
        pixman_region32_t region;
        pixman_region32_init_rect(&region, clip.x, clip.y, unsigned(clip.w), unsigned(clip.h));
        pixman_image_set_clip_region32(dst, &region);
        pixman_region32_fini(&region);
        pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
        auto fx = [](double d) { return pixman_double_to_fixed(d); };
        for (size_t i = 0; i < idx.size(); i += 3) {
            const auto &a = v[size_t(idx[i])], &b = v[size_t(idx[i + 1])], &c = v[size_t(idx[i + 2])];
            const rt::Matrix uv{(b.uv.x - a.uv.x) * kTw,
                                (b.uv.y - a.uv.y) * kTh,
                                (c.uv.x - a.uv.x) * kTw,
                                (c.uv.y - a.uv.y) * kTh,
                                a.uv.x * kTw,
                                a.uv.y * kTh};
            const rt::Matrix pos{b.position.x - a.position.x,
                                 b.position.y - a.position.y,
                                 c.position.x - a.position.x,
                                 c.position.y - a.position.y,
                                 a.position.x,
                                 a.position.y};
            if (std::fabs(uv.determinant()) < 1e-12 || std::fabs(pos.determinant()) < 1e-12) continue;
            const rt::Matrix m = uv * pos.inverted();
            pixman_f_transform_t f;
            pixman_f_transform_init_identity(&f);
            f.m[0][0] = m.a, f.m[0][1] = m.c, f.m[0][2] = m.tx, f.m[1][0] = m.b, f.m[1][1] = m.d,
            f.m[1][2] = m.ty;
            pixman_transform_t t;
            if (!pixman_transform_from_pixman_f_transform(&t, &f)) continue; // too thin: skipped by both
            pixman_image_set_transform(src, &t);
            const pixman_triangle_t one{{fx(a.position.x), fx(a.position.y)},
                                        {fx(b.position.x), fx(b.position.y)},
                                        {fx(c.position.x), fx(c.position.y)}};
            pixman_composite_triangles(PIXMAN_OP_OVER, src, dst, PIXMAN_a1, 0, 0, 0, 0, 1, &one);
        }
        pixman_image_unref(src);
        pixman_image_unref(dst);
        int off = 0;
        for (int i = 0; i < kW * kH; ++i)
            off += px[i] != want[size_t(i)];
        EXPECT_EQ(off, 0);
    }
}

TEST_P(BothCompositors, TurnedDrawingsRasteriseOnlyWhatShows) {
    // A drawing far larger than the output, turned a little: only the texels under the output are made.
    auto big = add(rect(-1000, -1000, 2000, 2000, 0x3060A0));
    big->setPosition(240, 160);
    big->setRotation(2);
    draw();
    EXPECT_LT(renderer->rasterTexels(), 2u * 480u * 320u);
    EXPECT_TRUE(near(at(10, 10), 0x3060A0));
    EXPECT_TRUE(near(at(470, 310), 0x3060A0));
}

TEST_P(BothCompositors, TurnedDrawingsShowNothingWhereTheirTextureWasNeverWritten) {
    // Texture memory is reused: an opaque drawing's texels stay in it after its node is gone. A drawing
    // with its top right corner cut away, first drawn upright (the corner's tiles are not rasterised, as
    // nothing reaches them), then turned, reads its texture all across: the corner must stay clear, not
    // show what the memory held.
    auto red = add(rect(0, 0, 320, 320, 0xE02020));
    red->setPosition(80, 0);
    draw();
    stage->removeChild(red.get());
    red.reset();
    for (int i = 0; i < 5; ++i)
        draw();
    auto notched = std::make_shared<rt::DisplayNode>();
    auto& g = notched->graphics();
    g.beginFill(0x203080);
    g.drawRect(0, 0, 250, 320);
    g.drawRect(260, 70, 60, 250);
    g.endFill();
    notched->setPosition(80, 0);
    add(notched);
    draw();
    EXPECT_TRUE(near(at(370, 30), 0xFFFFFF)) << "the corner, upright";
    notched->setRotation(1);
    draw();
    EXPECT_TRUE(near(at(370, 30), 0xFFFFFF)) << "the corner, turned";
    EXPECT_EQ(inked(340, 10, 400, 40), 0);
}

TEST_P(BothCompositors, AFrameIsDrawnOnlyWhereItChangesAndComesOutAsAWholeOne) {
    // Translucent, turned and opaque draws; then one small one moves. Only its old and new places are
    // drawn again, and the picture is the one a frame drawn whole gives.
    add(rect(0, 0, 480, 320, 0xE0E0D0));
    add(rect(40, 40, 200, 120, 0x3050C0, 0.6));
    auto turned = add(rect(-30, -20, 60, 40, 0xC04030));
    turned->setPosition(300, 200);
    turned->setRotation(25);
    auto small = add(rect(100, 220, 20, 20, 0x208040));
    draw();
    ASSERT_EQ(renderer->changedRects().size(), 1u);
    EXPECT_EQ(renderer->changedRects()[0], (rt::PixelRect{0, 0, 480, 320}));
    draw();
    EXPECT_TRUE(renderer->changedRects().empty()) << "nothing changed";
    small->setX(30);
    draw();
    long area = 0;
    for (const rt::PixelRect& r : renderer->changedRects())
        area += long(r.w) * r.h;
    EXPECT_LE(area, 2L * 40 * 40) << "its old and new places, in whole cells";
    auto picture = [&] {
        std::vector<uint32_t> px;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 480; ++x)
                px.push_back(pixel(x, y) & 0xFFFFFF);
        return px;
    };
    const auto partial = picture();
    EXPECT_TRUE(near(at(105, 225), 0xE0E0D0)) << "where it was";
    EXPECT_TRUE(near(at(135, 225), 0x208040));
    renderer->invalidate();
    draw();
    EXPECT_EQ(picture(), partial);
    // Something else drew over the output: a frame drawn whole puts it right.
    SDL_FillRect(surface, nullptr, 0xFF000000u);
    renderer->invalidate();
    draw();
    EXPECT_EQ(picture(), partial);
}

TEST_F(RenderFixture, WhatAClipIsAboutToPlaceIsRasterisedBeforeItShows) {
    // A cutscene placing a scene that fills the output at frame 20: it is ready when it comes, so that
    // frame rasterises next to nothing.
    rt::ArtLibrary lib;
    rt::ArtLibrary::setCurrent(&lib);
    auto scene = std::make_unique<rt::SymbolDef>();
    scene->name = "scene";
    rt::PlacementDef sky;
    sky.kind = rt::PlacementDef::Kind::Shape;
    auto g = std::make_shared<rt::Graphics>();
    g->beginLinearGradient({{0, rt::Color{0x203050, 1}}, {1, rt::Color{0x80A0C0, 1}}}, {0, 0}, {0, 320});
    g->drawRect(0, 0, 480, 320);
    g->drawCircle(300, 100, 40);
    g->endFill();
    sky.shape = g;
    scene->layers.push_back({"l", {{1, 1, false, "", {sky}}}});
    lib.addSymbol(std::move(scene));
    auto cut = std::make_unique<rt::SymbolDef>();
    cut->name = "cut";
    cut->frames = 40;
    rt::PlacementDef next;
    next.symbol = "scene";
    next.identity = 1;
    cut->layers.push_back({"scene", {{20, 21, false, "", {next}}}});
    lib.addSymbol(std::move(cut));
    auto clip = lib.createAs<rt::Clip>("cut");
    add(clip);
    for (int f = 1; f < 19; ++f) {
        stage->runFrame();
        draw();
    }
    EXPECT_EQ(clip->currentFrame(), 19);
    const uint64_t before = renderer->rasterTexels();
    EXPECT_GT(before, 480u * 320u / 2) << "rasterised ahead";
    stage->runFrame();
    draw();
    EXPECT_EQ(clip->currentFrame(), 20);
    EXPECT_LT(renderer->rasterTexels() - before, 480u * 320u / 8) << "the frame it shows";
    EXPECT_FALSE(near(at(240, 300), 0xFFFFFF));
    // What was rasterised behind the frames before is what rasterising it now gives.
    EXPECT_EQ(differsFromFresh(), 0u);
    clip.reset();
    stage.reset();
    rt::ArtLibrary::setCurrent(nullptr);
}

TEST_F(RenderFixture, WhatWasMadeAheadGivesItsTexelsBackOnceNoLongerWalked) {
    const auto view = [&](uint32_t rgb) {
        auto n = std::make_shared<rt::DisplayNode>();
        n->graphics().beginLinearGradient({{0, rt::Color{rgb, 1}}, {1, rt::Color{0x80A0C0, 1}}}, {0, 0},
                                          {300, 200});
        n->graphics().drawRect(20, 20, 300, 200);
        n->graphics().endFill();
        n->setVisible(false);
        n->setComing(true);
        return add(n);
    };
    const auto ahead = [&] {
        for (int f = 0; f < 4; ++f)
            draw();
    };
    // Placed to fade in from nothing, which the walk passes over for a frame: kept meanwhile.
    auto shown = view(0x203050);
    ahead();
    shown->setComing(false);
    shown->setVisible(true);
    shown->setAlpha(0);
    draw();
    shown->setAlpha(1);
    uint64_t rasters = renderer->rasterCount();
    draw();
    EXPECT_EQ(renderer->rasterCount(), rasters) << "shown from what was made ahead";
    // Given up while hidden: its texels go two frames on, though its entry stays a while longer.
    const size_t before = renderer->textureBytes();
    auto dropped = view(0x502030);
    ahead();
    EXPECT_GT(renderer->textureBytes(), before);
    dropped->setComing(false);
    draw();
    EXPECT_GT(renderer->textureBytes(), before) << "a frame unwalked";
    draw();
    EXPECT_EQ(renderer->textureBytes(), before);
    // Shown after all: rasterised again, as a fresh renderer draws it.
    dropped->setVisible(true);
    rasters = renderer->rasterCount();
    draw();
    EXPECT_GT(renderer->rasterCount(), rasters);
    EXPECT_FALSE(near(at(40, 40), 0xFFFFFF));
    EXPECT_EQ(differsFromFresh(), 0u);
}

TEST_F(RenderFixture, HiddenArtMarkedAsComingIsRasterisedBeforeItShows) {
    // A view a tap brings in, hidden until then, with a panel that fades in from nothing; and hidden art
    // nobody marked, which stays unmade.
    auto view = std::make_shared<rt::DisplayNode>();
    auto& g = view->graphics();
    g.beginLinearGradient({{0, rt::Color{0x203050, 1}}, {1, rt::Color{0x80A0C0, 1}}}, {0, 0}, {0, 320});
    g.drawRect(0, 0, 480, 320);
    g.endFill();
    auto panel = rect(100, 60, 200, 80, 0xC08020);
    panel->setAlpha(0);
    view->addChild(panel);
    view->setVisible(false);
    view->setComing(true);
    add(view);
    auto unmarked = add(rect(300, 200, 100, 100, 0x00FF00));
    unmarked->setVisible(false);
    for (int f = 0; f < 6; ++f)
        draw();
    const uint64_t before = renderer->rasterTexels();
    EXPECT_GE(before, 480u * 320u + 200u * 80u) << "the view and its panel, made ahead";
    view->setComing(false);
    view->setVisible(true);
    panel->setAlpha(1);
    draw();
    EXPECT_EQ(renderer->rasterTexels(), before) << "the frame it shows";
    EXPECT_TRUE(near(at(200, 100), 0xC08020));
    EXPECT_EQ(differsFromFresh(), 0u) << "what was made ahead is what making it now gives";
    unmarked->setVisible(true);
    draw();
    EXPECT_GT(renderer->rasterTexels(), before) << "hidden art nobody marked is made when it shows";
}

TEST_F(RenderFixture, TexturesALayerShowsAreGivenUpBeyondTheBudgetAndComeBackAsTheyWere) {
    // Four large drawings slide in from the right, so their textures are rasterised a few tiles at a time,
    // then rest and become a layer. Beyond the budget, on the frame a screen is shown over them, the layer
    // stands in for them and their texels go; when one of them moves again, the others are drawn from texels
    // painted again in the same rectangles, to the pixels of a renderer that kept them (Cairo's gradients and
    // edges depend on the rectangle).
    Output keptOut = outputLike();
    rt::Renderer kept(keptOut.get());
    kept.setOutputSize(surface->w, surface->h, *stage);
    kept.setClearColor(0xFFFFFF);
    auto scene = add(std::make_shared<rt::DisplayNode>());
    std::vector<std::shared_ptr<rt::DisplayNode>> balls;
    for (uint32_t i = 0; i < 4; ++i) {
        auto n = std::make_shared<rt::DisplayNode>();
        n->graphics().lineStyle(3, 0x101820);
        n->graphics().beginRadialGradient(
            {{0, rt::Color{0xF0E0A0, 1}}, {1, rt::Color{0x2040A0 + 0x200000 * i, 1}}}, {30, 20}, 130);
        n->graphics().drawCircle(0, 0, 130);
        n->graphics().endFill();
        n->setPosition(70 + 110 * i, 160);
        n->setScale(1.1); // a scale step of its own, where Cairo places the gradient by the rectangle painted
        balls.push_back(n);
        scene->addChild(n);
    }
    const auto both = [&] {
        draw();
        kept.render(*stage);
        return differsFrom(*keptOut);
    };
    for (int x = 420; x >= 0; x -= 60) {
        scene->setX(x);
        ASSERT_EQ(both(), 0u) << x;
    }
    renderer->setCacheBudget(1);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(both(), 0u);
    ASSERT_EQ(renderer->layerCount(), 1u);
    const size_t resting = renderer->textureBytes();
    add(rect(40, 40, 400, 240, 0x000000, 0.5)); // a screen shown over the resting scene
    ASSERT_EQ(both(), 0u);
    EXPECT_LT(renderer->textureBytes() * 2, resting) << "the layer's drawings hold no texels";
    const uint64_t rasters = renderer->rasterCount();
    balls[3]->setY(180);
    EXPECT_EQ(both(), 0u) << "drawn from texels painted again";
    EXPECT_GT(renderer->rasterCount(), rasters);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(both(), 0u);
}

TEST_F(RenderFixture, LabelsFadingInTogetherRasteriseInOneWave) {
    // Labels close above one another, first shown in one frame: at full alpha the one in front could cover
    // what lies behind it once rasterised, so the frame waits for them in turn; fading in, they cover
    // nothing and are rasterised at once. Either way the picture is what a fresh renderer draws.
    for (double alpha : {1.0, 0.1}) {
        SCOPED_TRACE(alpha);
        open(960, 640);
        auto popup = std::make_shared<rt::DisplayNode>();
        for (int i = 0; i < 3; ++i) {
            rt::TextStyle st;
            st.size = 9 + 3 * i;
            auto label = std::make_shared<rt::TextLabel>(300, 16, st);
            label->setText("Line " + std::to_string(i) + " of the pop-up");
            label->setPosition(20, 10 + 14 * i);
            popup->addChild(label);
        }
        popup->setAlpha(alpha);
        add(popup);
        const uint64_t before = renderer->rasterWaves();
        draw();
        const uint64_t waves = renderer->rasterWaves() - before;
        if (alpha < 1)
            EXPECT_EQ(waves, 1u);
        else
            EXPECT_GT(waves, 1u);
        EXPECT_EQ(differsFromFresh(), 0u);
        EXPECT_GT(inked(20, 10, 320, 60), 0);
    }
}
