// Compositing cached textures against drawing everything with Cairo every frame, at 960 x 640 headless.
// First a synthetic scene, composited headless and, for comparison, through SDL's software renderer:
// about 300 drawn nodes (rects, circles, polygons, strokes, 10 text labels), a third of them turning every
// frame (the others stand upright, as most scenery and interface does).
// Then the game's own scenes (bench/support/GameScenes.cpp), in fresh processes (--runs, default 3; per
// figure the fastest run counts). A second into each part of a scene the picture is frozen and composited
// whole from an emptied output:
//   - cold: the first composite, with whatever the cache lacks for it (rasterising, forming layers);
//   - settled: then the picture is composited again until three composites in a row neither rasterise nor
//     compose into a layer (at most 64: a count shown negative did not settle), as the frames of play do
//     once what stays still has become layers; then 11 composites from that cache one after another, the
//     median;
//   - live: then the same picture drawn with Cairo without caches 11 times one after another (median).
//     Each is timed in a run of its own, as frames follow one another: a live drawing between two
//     composites would leave the next composite to start from processor caches emptied by Cairo.
// The ratios are live / settled (the goal) and live / cold.
//
//   bench_render [--runs N] [--scenes a,b] [--synthetic-only | --game-only] [Google Benchmark flags]
#include "support/GameScenes.h"

#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextLabel.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextLayout.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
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

// The headless host's compositor, and (for comparison) SDL's software renderer, as a window without a GPU
// renderer would get it through SDL_RENDER_DRIVER=software.
void composite(benchmark::State& state, bool sdlRenderer) {
    Scene scene;
    Output out;
    rt::Renderer renderer = sdlRenderer ? rt::Renderer(out.sdl) : rt::Renderer(out.surface);
    renderer.setOutputSize(kWidth, kHeight, *scene.stage);
    renderer.render(*scene.stage); // the first frame rasterises everything
    for (auto _ : state) {
        scene.turn();
        renderer.render(*scene.stage);
    }
    state.counters["rasterised"] = double(renderer.rasterCount());
}

void BM_Composite(benchmark::State& state) {
    composite(state, false);
}

void BM_CompositeSdlRenderer(benchmark::State& state) {
    composite(state, true);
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
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                perFrame[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perFrame;
};

int child(int argc, char** argv) {
    const bench::Scene* scene = argc > 3 ? bench::findScene(argv[2]) : nullptr;
    if (!scene) return 2;
    bench::writeRun(bench::runScene(*scene, kWidth, kHeight, true), argv[3]);
    return 0;
}

void gameScenes(int runs, const std::vector<std::string>& names) {
    std::printf("\n%-26s %10s %10s %10s %9s %9s %7s\n", "part (a second in)", "cold", "settled", "live Cairo",
                "live/set", "live/cold", "settle");
    const auto out = std::filesystem::temp_directory_path() / ("bench-render-" + std::to_string(getpid()));
    for (const auto& name : names) {
        const bench::Scene* scene = bench::findScene(name);
        if (!scene) continue;
        const size_t n = scene->segments.size();
        std::vector<double> comp(n, 1e9), live(n, 1e9), cold(n, 1e9);
        std::vector<int> settled(n, 0);
        for (int r = 0; r < runs; ++r) {
            if (bench::spawnSelf({"--child", name, out.string()}).status != 0) break;
            const bench::SceneRun run = bench::readRun(out);
            for (size_t i = 0; i < run.composite.size() && i < n; ++i)
                if (run.composite[i] > 0) {
                    comp[i] = std::min(comp[i], run.composite[i]);
                    live[i] = std::min(live[i], run.live[i]);
                    cold[i] = std::min(cold[i], run.cold[i]);
                    // The longest any run took, unsettled ones first.
                    const int s = run.settled[i];
                    if (s < 0 ? settled[i] >= 0 || s < settled[i] : settled[i] >= 0 && s > settled[i])
                        settled[i] = s;
                }
        }
        for (size_t i = 0; i < n; ++i) {
            if (comp[i] >= 1e9) {
                std::printf("%-26s %10s\n", scene->segments[i].name.c_str(), "(not reached)");
                continue;
            }
            std::printf("%-26s %7.3f ms %7.3f ms %7.3f ms %8.1fx %8.1fx %7d\n",
                        scene->segments[i].name.c_str(), cold[i] * 1e3, comp[i] * 1e3, live[i] * 1e3,
                        live[i] / comp[i], live[i] / cold[i], settled[i]);
        }
        std::fflush(stdout);
    }
    std::error_code ec;
    std::filesystem::remove(out, ec);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return child(argc, argv);
    int runs = 3;
    bool synthetic = true, game = true;
    std::vector<std::string> names;
    for (const auto& s : bench::scenes())
        names.push_back(s.name);
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--scenes" && i + 1 < argc) {
            names.clear();
            std::string list = argv[++i];
            for (size_t p = 0; p <= list.size();) {
                size_t q = std::min(list.find(',', p), list.size());
                if (q > p) names.push_back(list.substr(p, q - p));
                p = q + 1;
            }
        } else if (a == "--synthetic-only") {
            game = false;
        } else if (a == "--game-only") {
            synthetic = false;
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (synthetic) {
        using Fn = void (*)(benchmark::State&);
        for (auto [name, fn] :
             {std::pair<const char*, Fn>{"BM_Composite", BM_Composite},
              std::pair<const char*, Fn>{"BM_CompositeSdlRenderer", BM_CompositeSdlRenderer},
              std::pair<const char*, Fn>{"BM_LiveCairo", BM_LiveCairo}})
            benchmark::RegisterBenchmark(name, fn)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(9)
                ->ReportAggregatesOnly(true);
        int n = int(rest.size());
        benchmark::Initialize(&n, rest.data());
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        auto c = reporter.perFrame.find("BM_Composite"), l = reporter.perFrame.find("BM_LiveCairo");
        if (c != reporter.perFrame.end() && l != reporter.perFrame.end() && c->second > 0)
            std::printf("synthetic scene: live / composite = %.1fx (medians; goal: 5x)\n",
                        l->second / c->second);
    }
    if (game) gameScenes(runs, names);
    return 0;
}
