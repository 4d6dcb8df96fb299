// Start-up: from spawning the marksman binary until it has drawn its first frame and ended, headless
// (--frames 1), so this is start-up, one frame and the exit together; bench_frames gives start-up to the
// first frame and the exit apart. The binary is $MARKSMAN_BINARY, or src/marksman beside this
// benchmark's build folder.
#include "support/GameScenes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path marksmanBinary() {
    if (const char* p = std::getenv("MARKSMAN_BINARY"); p && *p) return p;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "src" / "marksman";
}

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

BENCHMARK_MAIN();
