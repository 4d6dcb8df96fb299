// Compositing cached textures against drawing everything with Cairo every frame, on the same scene:
// about 300 drawn nodes (rects, circles, polygons, strokes, 10 text labels), a third of them turning
// every frame (the others stand upright, as most scenery and interface does), at 960 x 640 headless on
// SDL's software renderer. Prints how many times faster compositing is.
//
// The software renderer blends about 2 to 3.5 ns per texel upright and about 7 turned, and this scene
// composites some 1.75 million texels a frame, so headless compositing stays within a small factor of
// live drawing; the large gain is on a GPU renderer, where the same frame is a few hundred quads.
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextLabel.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextLayout.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 960, kHeight = 640;

struct Scene {
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    std::vector<rt::DisplayNode*> turning;

    Scene() {
        rt::installTextMeasurer();
        std::mt19937 rng(7);
        auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
        auto colour = [&] { return uint32_t(rng() & 0xFFFFFF); };
        for (int i = 0; i < 290; ++i) {
            auto n = std::make_shared<rt::DisplayNode>();
            auto& g = n->graphics();
            double s = uni(10, 30);
            switch (i % 4) {
            case 0:
                g.lineStyle(1, 0x000000);
                g.beginFill(colour(), uni(0.5, 1));
                g.drawRect(-s, -s / 2, 2 * s, s);
                break;
            case 1:
                g.beginFill(colour());
                g.drawCircle(0, 0, s);
                break;
            case 2: {
                g.lineStyle(2, colour());
                g.beginFill(colour(), 0.8);
                std::vector<rt::Point> pts;
                for (int k = 0; k < 6; ++k)
                    pts.push_back({s * std::cos(k * rt::kPi / 3) * uni(0.6, 1),
                                   s * std::sin(k * rt::kPi / 3) * uni(0.6, 1)});
                g.drawPolygon(pts);
                break;
            }
            case 3:
                g.lineStyle(uni(1, 4), colour());
                g.moveTo(-s, 0);
                g.curveTo(0, -s, s, 0);
                g.lineTo(s, s);
                break;
            }
            n->setPosition(uni(0, 480), uni(0, 320));
            if (i % 3 == 0) {
                n->setRotation(uni(-180, 180));
                turning.push_back(n.get());
            }
            stage->addChild(n);
        }
        for (int i = 0; i < 10; ++i) {
            rt::TextStyle st;
            st.size = 14;
            st.color = colour();
            auto t = std::make_shared<rt::TextLabel>(160, 24, st);
            t->setText("Score " + std::to_string(1000 * i + 17) + " — target down");
            t->setPosition(uni(0, 320), uni(0, 300));
            stage->addChild(t);
        }
    }
    void turn() {
        for (auto* n : turning)
            n->setRotation(n->rotation() + 3);
    }
};

struct Output {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ~Output() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

void BM_Composite(benchmark::State& state) {
    Scene scene;
    Output out;
    rt::Renderer renderer(out.sdl);
    renderer.setOutputSize(kWidth, kHeight, *scene.stage);
    renderer.render(*scene.stage); // the first frame rasterises everything
    for (auto _ : state) {
        scene.turn();
        renderer.render(*scene.stage);
    }
    state.counters["rasterised"] = double(renderer.rasterCount());
}

void BM_LiveCairo(benchmark::State& state) {
    Scene scene;
    Output out;
    for (auto _ : state) {
        scene.turn();
        rt::Renderer::renderLiveCairo(*scene.stage, out.surface, kHeight / rt::Stage::kDesignHeight);
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                perFrame[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perFrame;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_Composite", BM_Composite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LiveCairo", BM_LiveCairo)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto c = reporter.perFrame.find("BM_Composite"), l = reporter.perFrame.find("BM_LiveCairo");
    if (c != reporter.perFrame.end() && l != reporter.perFrame.end() && c->second > 0)
        std::printf("compositing is %.1fx faster than live Cairo drawing (goal: 5x)\n",
                    l->second / c->second);
    return 0;
}
