// Start-up, the exit and the memory of the game, each run in a fresh process.
//
// BM_Game/<start>/<size>: this binary runs the game headless in a child process, through the same host
// and the same art index as the game's own binary: from an empty data folder (start 0: the opening
// cutscene and the menu track) or straight on mission 1 (start 1), for 48 frames at 480 x 320, 960 x 640
// or 1920 x 1080. Counters, each the best of the iterations (the machine is shared): first_frame_ms,
// process start to the first drawn frame; exit_ms, the last frame to the end of the process; peak_MiB,
// the resident peak with audio on.
//
// BM_StartupToFirstFrame: the marksman binary itself, --frames 1: start-up, one frame and the exit
// together, as a player's start and quit. The binary is $MARKSMAN_BINARY, or src/marksman beside this
// benchmark's build folder.
//
// The audio device is whatever SDL_AUDIODRIVER picks, as for the game.
#include "support/GameScenes.h"

#include "runtime/core/Log.h"
#include "runtime/host/HeadlessHost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Size {
    int w, h;
};
const Size kSizes[] = {{480, 320}, {960, 640}, {1920, 1080}};
constexpr int kFrames = 48;

fs::path marksmanBinary() {
    if (const char* p = std::getenv("MARKSMAN_BINARY"); p && *p) return p;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "src" / "marksman";
}

// In the child: the game, then the times of its first and last frames into `out`.
int child(int argc, char** argv) {
    if (argc < 7) return 2;
    rt::HostOptions o;
    o.headless = true;
    o.level = std::atoi(argv[2]);
    o.screenWidth = std::atoi(argv[3]);
    o.screenHeight = std::atoi(argv[4]);
    o.dataDir = argv[5];
    o.frames = kFrames;
    rt::HostOptions::setCurrent(o);
    rt::Log::setQuietStderr(true);
    double first = 0, last = 0;
    try {
        rt::HeadlessHost host(o);
        host.setFrameObserver([&](rt::GameHost& game, rt::Renderer&) {
            last = bench::steadySeconds();
            if (game.framesRun() == 1) first = last;
        });
        if (host.run() != 0) return 1;
    } catch (const std::exception&) {
        return 1;
    }
    std::ofstream(argv[6]) << std::to_string(first) << " " << std::to_string(last) << "\n";
    return 0;
}

void BM_Game(benchmark::State& state) {
    const int start = int(state.range(0));
    const Size size = kSizes[state.range(1)];
    const fs::path dir = fs::temp_directory_path() / ("marksman-bench-startup-" + std::to_string(getpid()));
    double firstFrame = 1e9, exitWait = 1e9;
    long peakKb = 0;
    for (auto _ : state) {
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir / "data");
        const auto r =
            bench::spawnSelf({"--child", std::to_string(start), std::to_string(size.w),
                              std::to_string(size.h), (dir / "data").string(), (dir / "times").string()});
        double first = 0, last = 0;
        std::ifstream(dir / "times") >> first >> last;
        if (r.status != 0 || first <= 0) {
            state.SkipWithError("the game did not run");
            break;
        }
        firstFrame = std::min(firstFrame, first - r.spawnedAt);
        exitWait = std::min(exitWait, r.exitedAt - last);
        peakKb = std::max(peakKb, r.maxRssKb);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    state.counters["first_frame_ms"] = firstFrame * 1000;
    state.counters["exit_ms"] = exitWait * 1000;
    state.counters["peak_MiB"] = peakKb / 1024.0;
}
BENCHMARK(BM_Game)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"start", "size"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_StartupToFirstFrame(benchmark::State& state) {
    const fs::path bin = marksmanBinary();
    std::error_code ec;
    if (!fs::exists(bin, ec)) {
        state.SkipWithError(("no marksman binary at " + bin.string()).c_str());
        return;
    }
    const fs::path data = fs::temp_directory_path() / "marksman-bench-data";
    for (auto _ : state) {
        if (bench::spawn(bin, {"--headless", "--frames", "1", "--data-dir", data.string()}).status != 0) {
            state.SkipWithError("marksman did not exit cleanly");
            break;
        }
    }
    fs::remove_all(data, ec);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return child(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
