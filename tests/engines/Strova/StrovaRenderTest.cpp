// The ropes and the cloth as the player sees them, drawn headless. Set MARKSMAN_SHOT_DIR to keep the PNGs.
#include "engines/Kelvane/Curtains.h"
#include "engines/Strova/Constraint.h"
#include "engines/Strova/Particle.h"
#include "engines/Strova/StrovaWorld.h"
#include "runtime/display/BitmapData.h"
#include "runtime/render/RenderFixture.h"

#include <cstdlib>
#include <filesystem>

namespace {

class StrovaRender : public rttest::RenderFixture {
  protected:
    void keep(const char* name) {
        if (const char* dir = std::getenv("MARKSMAN_SHOT_DIR"))
            rt::Renderer::savePNG(surface, (std::filesystem::path(dir) / name).string());
    }
};

std::shared_ptr<rt::DisplayNode> ropeSkin() {
    auto s = std::make_shared<rt::DisplayNode>();
    s->graphics().beginFill(0x6B4423);
    s->graphics().drawRect(0, -2, 10, 4);
    s->graphics().endFill();
    return s;
}

TEST_F(StrovaRender, AHangingRopeSagsBetweenItsEnds) {
    auto w = std::make_shared<StrovaWorld>();
    w->clipBounds = rt::Rect{-50, 0, 580, 300};
    w->grav = {0, 0.45};
    w->consIterations = 2;
    w->iterations = 1;
    add(w);
    std::vector<std::shared_ptr<Particle>> ps;
    for (int i = 0; i <= 8; ++i)
        ps.push_back(w->addParticle(140 + 25 * i, 60, i == 0 || i == 8, i % 8 ? 3 : 5));
    for (int i = 0; i < 8; ++i)
        w->addConstraint(ps[i], ps[i + 1])->setSprite(ropeSkin());
    ps[8]->X = 320; // ends 180 apart on a 200 px rope
    for (int f = 0; f < 120; ++f) {
        w->Step();
        w->Draw();
    }
    draw();
    keep("strova_rope.png");
    double sag = ps[4]->Y;
    EXPECT_GT(sag, 90);
    EXPECT_GT(inked(225, int(sag) - 4, 235, int(sag) + 4), 10); // rope at its lowest point
    EXPECT_EQ(inked(225, 40, 235, 52), 0);                      // nothing above it
    EXPECT_GT(inked(136, 56, 150, 66), 10);                     // and it starts at the left anchor
}

TEST_F(StrovaRender, TheCurtainShowsItsTextureOverTheCloth) {
    auto tex = std::make_shared<rt::BitmapData>(286, 200, 0xFF2050A0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 286; x += 20)
            for (int k = 0; k < 6; ++k)
                tex->setPixel32(x + k, y, 0xFFE0C040);
    auto c = std::make_shared<Curtains>(tex, 286, 200, 10, 10, -150, 456);
    c->setPosition(120, 20);
    add(c);
    for (int i = 0; i < 30; ++i)
        stage->runFrame();
    draw();
    keep("curtain_closed.png");
    EXPECT_EQ(inked(150, 60, 380, 200), 230 * 140); // the whole cloth is covered
    EXPECT_TRUE(rttest::near(at(10, 300), 0xFFFFFF));

    c->isOpen();
    for (int i = 0; i < 60; ++i)
        stage->runFrame();
    draw();
    keep("curtain_open.png");
    EXPECT_TRUE(c->CURTAINS_OPEN);
    EXPECT_LT(inked(300, 60, 400, 200), 500); // the cloth has gathered to the left
}

} // namespace
