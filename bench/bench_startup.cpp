// Start-up time: from spawning the marksman binary to its first drawn frame, headless (--frames 1, so
// the process ends right after that frame). The binary is $MARKSMAN_BINARY, or src/marksman beside this
// benchmark's build folder.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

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
    std::vector<std::string> args = {bin.string(), "--headless", "--frames",
                                     "1",          "--data-dir", data.string()};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("spawn failed");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("marksman did not exit cleanly");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&fa);
    fs::remove_all(data, ec);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
