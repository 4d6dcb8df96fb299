// One frame of the rope engine as the missions run it: Step, Draw, then the rope ends written from their
// anchors. The crane's two magnet chains (9 particles, 8 turning links) and the birch interrogation's six
// ropes (38 particles, 32 links, 28 stretched skins, 12 fixed ends).
#include "engines/Strova/Constraint.h"
#include "engines/Strova/Particle.h"
#include "engines/Strova/StrovaWorld.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The bar runs from x 0 to `length` and straddles y 0, so its origin is the middle of one short
// side.
std::shared_ptr<rt::DisplayNode> skin(double length) {
    auto s = std::make_shared<rt::DisplayNode>();
    s->graphics().beginFill(0x555555);
    s->graphics().drawRect(0, -2, length, 4);
    s->graphics().endFill();
    return s;
}

void BM_CraneChains(benchmark::State& state) {
    auto w = std::make_shared<StrovaWorld>();
    w->clipBounds = rt::Rect{-200, -200, 880, 520};
    w->grav = {0, 0.15};
    w->consIterations = 2;
    w->iterations = 1;
    // One particle heads both chains, so ps[0] is the anchor, ps[1] to ps[4] the first chain and
    // ps[5] to ps[8] the second; the benchmark loop moves the ends by these indices.
    auto anchor = w->addParticle(240, 40, true, 5);
    std::vector<std::shared_ptr<Particle>> ps{anchor};
    for (int chain = 0; chain < 2; ++chain) {
        auto prev = anchor;
        for (int i = 1; i <= 4; ++i) {
            // The chains fan out from the anchor: the first one ends at x 240 - 32 = 208 and y 40
            // + 60 = 100, the height its end swings about later.
            auto p = w->addParticle(240 + (chain ? 8 : -8) * i, 40 + 15 * i, i == 4, 3);
            w->addConstraint(prev, p)->setSprite(skin(15), true, false);
            ps.push_back(p);
            prev = p;
        }
    }
    double t = 0;
    for (auto _ : state) {
        w->Step();
        w->Draw();
        t += 0.05;
        // Positions are written after Step and Draw, so the next Step is the first to see them.
        // The chain ends keep 30 to either side of the moving anchor while their heights swing in
        // opposite directions.
        ps[0]->X = 240 + 60 * std::sin(t);
        ps[4]->X = ps[0]->X - 30;
        ps[4]->Y = 100 + 5 * std::cos(t);
        ps[8]->X = ps[0]->X + 30;
        ps[8]->Y = 100 - 5 * std::cos(t);
        benchmark::DoNotOptimize(ps[2]->X);
    }
}
BENCHMARK(BM_CraneChains);

struct Birch {
    std::shared_ptr<StrovaWorld> w = std::make_shared<StrovaWorld>();
    std::vector<std::shared_ptr<Particle>> fixedEnds;
    double t = 0;

    Birch();
    void frame() {
        w->Step();
        w->Draw();
        t += 0.05;
        // The sine is added to X rather than assigned, so it acts as a speed, and an end sways
        // over about 20 units. The index shifts the phase, so the ends do not move together.
        for (size_t i = 0; i < fixedEnds.size(); ++i)
            fixedEnds[i]->X += 0.5 * std::sin(t + double(i));
    }
};

Birch::Birch() {
    w->clipBounds = rt::Rect{-50, 0, 580, 300};
    w->grav = {0, 0.45};
    w->consIterations = 2;
    w->iterations = 1;
    const int lengths[] = {7, 7, 6, 6, 6, 6}; // 38 particles, 32 links
    int skins = 0;
    for (int r = 0; r < 6; ++r) {
        std::shared_ptr<Particle> prev;
        for (int i = 0; i < lengths[r]; ++i) {
            bool end = i == 0 || i == lengths[r] - 1;
            auto p = w->addParticle(60 + 70 * r + 6 * i, 60 + 18 * i, end, end ? 5 : 3);
            if (end) fixedEnds.push_back(p);
            if (prev) {
                auto c = w->addConstraint(prev, p);
                // The count runs on over all the ropes: the first five hold 6 + 6 + 5 + 5 + 5 = 27
                // links, so the last skin goes to the sixth rope's first link and its other four
                // stay bare.
                if (skins++ < 28) c->setSprite(skin(18));
            }
            prev = p;
        }
    }
}

void BM_BirchRopes(benchmark::State& state) {
    Birch b;
    for (auto _ : state) {
        b.frame();
        benchmark::DoNotOptimize(b.w->parts[3]->Y);
    }
}
BENCHMARK(BM_BirchRopes);

// The same frames composited on the software renderer the headless host uses.
void BM_BirchRopesRendered(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 320, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        state.SkipWithError("no software renderer");
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    {
        auto stage = std::make_shared<rt::Stage>();
        rt::Renderer renderer(sdl);
        renderer.setOutputSize(480, 320, *stage);
        Birch b;
        stage->addChild(b.w);
        for (auto _ : state) {
            b.frame();
            renderer.render(*stage);
        }
    }
    // The block above has ended, so rt::Renderer is gone before the SDL renderer it was given,
    // which in turn goes before the surface it draws into.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_BirchRopesRendered);

} // namespace

BENCHMARK_MAIN();
