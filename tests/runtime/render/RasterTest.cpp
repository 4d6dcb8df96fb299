/*
 * Checks what the renderer produces off screen by reading pixels or sizes back: a node subtree, a
 * saved frame, Cairo drawing beside the compositor, measured text, and bitmaps and sheets of a
 * library symbol. Tests on both compositors take their surface, stage and renderer from the shared
 * fixture and run once per backend. PNG checks write a temporary file, load it through Cairo and
 * then delete it.
 */
#include "RenderFixture.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextLabel.h"
#include "runtime/render/ArtSheet.h"

#include <cairo.h>

#include <filesystem>
#include <stdexcept>

using namespace rttest;

namespace {

// The process id keeps test processes that run at the same time from overwriting each other's
// files.
std::filesystem::path tempPng(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("marksman_render_" + std::to_string(::getpid()) + "_" + name);
}

std::shared_ptr<rt::DisplayNode> square(uint32_t rgb) {
    auto n = std::make_shared<rt::DisplayNode>();
    n->graphics().beginFill(rgb);
    n->graphics().drawRect(0, 0, 10, 10);
    return n;
}

// Works for 32-bit surfaces only: the pitch is in bytes, so pitch / 4 is the row step in pixels,
// which may exceed the width.
uint32_t surfacePixel(SDL_Surface* s, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

} // namespace

// The matrix doubles everything, so the red square covers x 0 to 20 and the child 20 to 40.
// Straight alpha leaves the half-transparent child at full blue with alpha near 128;
// premultiplied, its blue would drop to about 128 too. A zero width yields no surface.
TEST(Rasterize, NodeSubtreeThroughAMatrixIntoStraightAlpha) {
    auto n = square(0xFF0000);
    n->setPosition(300, 300); // the node's own transform is not applied
    auto child = square(0x0000FF);
    child->setX(10);
    child->setAlpha(0.5);
    n->addChild(child);
    auto s = rt::Renderer::rasterizeNode(*n, 40, 20, rt::Matrix{2, 0, 0, 2, 0, 0});
    ASSERT_TRUE(s);
    EXPECT_EQ(surfacePixel(s.get(), 5, 5), 0xFFFF0000u);
    uint32_t half = surfacePixel(s.get(), 30, 5);
    EXPECT_NEAR(double(half >> 24), 128, 2);
    EXPECT_TRUE(near(rgbOf(half), 0x0000FF));
    EXPECT_FALSE(rt::Renderer::rasterizeNode(*n, 0, 10, {}));
}

TEST_P(BothCompositors, SavedPngHoldsTheFrame) {
    add(rect(0, 0, 100, 100, 0x336699));
    draw();
    auto path = tempPng("shot.png");
    ASSERT_TRUE(rt::Renderer::savePNG(surface, path.string()));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 480);
    auto* px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png));
    // The frame is opaque here, so Cairo's premultiplied pixel equals the plain colour and can be
    // compared exactly.
    EXPECT_EQ(px[50 * (cairo_image_surface_get_stride(png) / 4) + 50], 0xFF336699u);
    cairo_surface_destroy(png);
    std::filesystem::remove(path);
    EXPECT_FALSE(rt::Renderer::savePNG(surface, "/nonexistent-dir/x.png"));
}

TEST_P(BothCompositors, LiveCairoDrawingAgreesWithTheCompositor) {
    auto a = add(rect(0, 0, 60, 40, 0xCC2200, 0.75));
    a->setPosition(100, 100);
    a->setRotation(20);
    auto b = add(rect(0, 0, 60, 40, 0x0044CC));
    b->setPosition(200, 150);
    b->setScale(1.5);
    rt::ColorTransform ct;
    ct.go = 120;
    b->setColorTransform(ct);
    renderer->setClearColor(0x000000);
    draw();
    SDL_Surface* live = SDL_CreateRGBSurfaceWithFormat(0, 480, 320, 32, SDL_PIXELFORMAT_ARGB8888);
    rt::Renderer::renderLiveCairo(*stage, live, 1);
    // Two points lie inside the rotated translucent shape, one inside the scaled one, and (20, 20)
    // is bare background. All are well away from edges, where antialiasing could differ.
    for (auto p : {rt::Point{110, 115}, rt::Point{140, 130}, rt::Point{230, 180}, rt::Point{20, 20}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_TRUE(near(at(int(p.x), int(p.y)), surfacePixel(live, int(p.x), int(p.y)) & 0xFFFFFF, 3));
    }
    SDL_FreeSurface(live);
}

TEST(TextMeasure, PangoMeasuresWhatItDraws) {
    rt::installTextMeasurer();
    rt::installTextMeasurer();
    rt::TextStyle st;
    st.size = 20;
    rt::TextLabel one(500, 40, st), two(500, 40, st);
    one.setText("ii");
    two.setText("WW");
    EXPECT_GT(one.textWidth(), 0);
    EXPECT_GT(two.textWidth(), one.textWidth() * 1.5); // proportional, unlike the estimate
    st.bold = true;
    two.setStyle(st);
    rt::TextLabel normal(500, 40, rt::TextStyle{.size = 20});
    normal.setText("WW");
    EXPECT_GT(two.textWidth(), normal.textWidth());
    rt::TextStyle wrap;
    wrap.size = 12;
    wrap.multiline = true;
    rt::TextLabel para(60, 200, wrap);
    para.setText("one two three four five six");
    EXPECT_LE(para.textWidth(), 60);
    EXPECT_GT(para.textHeight(), 3 * 12);
}

// Holds a library with one symbol of three frames, whose rectangles are 20, 40 and 60 wide, 10
// high, and start at x -10. Only frame 1 is red, so colour tells it from the others.
class ArtBitmapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::installTextMeasurer();
        auto d = std::make_unique<rt::SymbolDef>();
        d->name = "Swatch";
        d->frames = 3;
        d->labels = {{"middle", 2}};
        rt::LayerDef layer;
        for (int f = 1; f <= 3; ++f) {
            rt::PlacementDef p;
            p.kind = rt::PlacementDef::Kind::Shape;
            p.identity = f; // one shape per keyframe
            auto g = std::make_shared<rt::Graphics>();
            g->beginFill(f == 1 ? 0xFF0000 : 0x00FF00);
            g->drawRect(-10, -5, 20 * f, 10);
            p.shape = g;
            rt::KeyframeDef k;
            k.frame = f;
            k.items = {p};
            layer.keys.push_back(k);
        }
        d->layers = {layer};
        lib.addSymbol(std::move(d));
        rt::ArtLibrary::setCurrent(&lib);
    }
    void TearDown() override {
        // The library dies with the fixture, so the global pointer to it is cleared first.
        rt::ArtLibrary::setCurrent(nullptr);
    }
    rt::ArtLibrary lib;
};

// Frame 1 is 20 by 10, so scale 2 gives 40 by 20. Its bounds start at (-10, -5); red near opposite
// corners shows that the drawing was shifted to the bitmap's origin.
TEST_F(ArtBitmapTest, BitmapOfFrameOneAtItsBoundsAndScale) {
    auto bmp = lib.createBitmap("Swatch", 2);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->width(), 40);
    EXPECT_EQ(bmp->height(), 20);
    EXPECT_EQ(bmp->getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(bmp->getPixel32(38, 18), 0xFFFF0000u);
    EXPECT_FALSE(lib.createBitmap("NoSuchSymbol"));
    EXPECT_FALSE(lib.createBitmap("Swatch", 0));
    EXPECT_FALSE(lib.createBitmap("Swatch", std::nan("")));
}

TEST_F(ArtBitmapTest, SheetShowsEveryFrameAndRefusesUnknownSymbols) {
    auto path = tempPng("sheet.png");
    ASSERT_TRUE(rt::renderArtSheet(lib, "Swatch", path.string()));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    // Two columns of cells for three frames; frame 1 red, frames 2 and 3 green.
    int w = cairo_image_surface_get_width(png), stride = cairo_image_surface_get_stride(png) / 4;
    auto* px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png));
    int red = 0, green = 0;
    for (int i = 0; i < stride * cairo_image_surface_get_height(png); ++i) {
        red += px[i] == 0xFFFF0000u;
        green += px[i] == 0xFF00FF00u;
    }
    EXPECT_GT(w, 100);
    EXPECT_GT(red, 100);
    // At a common scale the areas are 200 red against 400 + 600 = 1000 green, a ratio of five, so
    // the factor 2 leaves a wide margin.
    EXPECT_GT(green, 2 * red); // frames 2 and 3 are wider
    cairo_surface_destroy(png);
    std::filesystem::remove(path);
    // The earlier sheet is already deleted, so a file found here could only come from the refused
    // call.
    EXPECT_THROW(rt::renderArtSheet(lib, "NoSuchSymbol", path.string()), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(path));
}
