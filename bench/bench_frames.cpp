// The game's own frames: each scene (bench/support/GameScenes.cpp) runs headless at 960 x 640, 1920 x 1280
// and 2560 x 1600 in fresh processes, and each frame counts at its fastest of --runs runs (the machine
// is shared; the runs are deterministic). Per part of a scene it prints the mean frame, the worst steady
// frame and the worst frame that loads a level or first shows a view, as fractions of the 41.7 ms budget,
// with where the steady time goes. Then the start-up (process start to the first drawn frame), the wait at
// exit (the last frame to the end of the process) and the peak memory of each scene.
//
// --window runs the scenes in a window on a virtual X server of their own (Xvfb) at 1920 x 1080 unless
// --sizes says otherwise, paced as the game is; a frame there counts with the time showing it took (the
// last column). --driver NAME sets SDL_RENDER_DRIVER, as a player may: `software` names SDL's software
// renderer, in whose place the game draws the window's surface with its own compositor.
//
//   bench_frames [--runs N] [--scenes a,b] [--sizes 960x640,2560x1600] [--window [--driver software]]
//
// The audio device is whatever SDL_AUDIODRIVER picks, as for the game; SDL_AUDIODRIVER=dummy opens a
// silent device on a machine without sound.
#include "support/GameScenes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kSteadyGoal = 0.1; // of the budget

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) out.push_back(part);
    return out;
}

struct Size {
    int w, h;
};

bool parseSize(const std::string& s, Size& out) {
    return std::sscanf(s.c_str(), "%dx%d", &out.w, &out.h) == 2 && out.w > 0 && out.h > 0;
}

int child(int argc, char** argv) {
    if (argc < 5) return 2;
    const bench::Scene* scene = bench::findScene(argv[2]);
    Size size{};
    if (!scene || !parseSize(argv[3], size)) return 2;
    const bool window = argc > 5 && std::strcmp(argv[5], "--window") == 0;
    try {
        bench::writeRun(bench::runScene(*scene, size.w, size.h, false, window), argv[4]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

struct Combined {
    std::vector<bench::FrameRecord> frames; // each frame from its fastest run
    std::vector<int> segmentStart;
    double startup = 1e9, exitWait = 1e9;
    long maxRssKb = 0;
};

double ms(double s) {
    return s * 1000;
}

double total(const bench::FrameRecord& r) {
    return r.times.total() + r.present;
}

// A virtual X server on a display number it picks, large enough that a 1920 x 1080 window fits.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::vector<std::string> args = {
            "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "2200x1300x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        const bool started = posix_spawnp(&pid_, "Xvfb", &fa, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&fa);
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (started && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!started) pid_ = 0;
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = 0;
    std::string name_;
};

void report(const bench::Scene& scene, const Size& size, const Combined& c, bool window) {
    const size_t n = c.frames.size();
    for (size_t i = 0; i < scene.segments.size(); ++i) {
        const int start = c.segmentStart[i];
        if (start == 0) {
            std::printf("%-24s %4dx%-4d  (not reached)\n", scene.segments[i].name.c_str(), size.w, size.h);
            continue;
        }
        int end = int(n) + 1;
        for (size_t j = 0; j < scene.segments.size(); ++j)
            if (c.segmentStart[j] > start) end = std::min(end, c.segmentStart[j]);
        double sum = 0, worstSteady = 0, worstLoad = 0;
        int worstSteadyAt = 0, worstLoadAt = 0, steady = 0, over = 0;
        bench::FrameRecord phases;
        int overBudget = 0;
        for (int f = start; f < end && f <= int(n); ++f) {
            const auto& r = c.frames[size_t(f - 1)];
            const double t = total(r);
            if (t > bench::kBudget) ++overBudget;
            sum += t;
            if (r.load) {
                if (t > worstLoad) worstLoad = t, worstLoadAt = f;
                continue;
            }
            ++steady;
            if (t > kSteadyGoal * bench::kBudget) ++over;
            if (t > worstSteady) worstSteady = t, worstSteadyAt = f;
            phases.times.inputAndClips += r.times.inputAndClips;
            phases.times.physics += r.times.physics;
            phases.times.handlers += r.times.handlers;
            phases.times.clock += r.times.clock;
            phases.times.draw += r.times.draw;
            phases.present += r.present;
        }
        const int count = std::min(end, int(n) + 1) - start;
        const double k = steady > 0 ? 1.0 / steady : 0;
        std::printf(
            "%-24s %4dx%-4d %4d  %6.3f  %6.3f @%-4d %6.3f @%-4d %4d %4d   %5.2f %5.2f %5.2f %5.2f %6.2f",
            scene.segments[i].name.c_str(), size.w, size.h, count, sum / count / bench::kBudget,
            worstSteady / bench::kBudget, worstSteadyAt, worstLoad / bench::kBudget, worstLoadAt, over,
            overBudget, ms(phases.times.inputAndClips * k), ms(phases.times.physics * k),
            ms(phases.times.handlers * k), ms(phases.times.clock * k), ms(phases.times.draw * k));
        if (window) std::printf(" %6.2f", ms(phases.present * k));
        std::printf("\n");
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return child(argc, argv);

    int runs = 3;
    std::vector<std::string> names;
    for (const auto& s : bench::scenes())
        names.push_back(s.name);
    std::vector<Size> sizes = {{960, 640}, {1920, 1280}, {2560, 1600}};
    bool window = false, sized = false;
    for (int i = 1; i < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--window") {
            window = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s wants a value\n", opt.c_str());
            return 2;
        }
        const std::string val = argv[i + 1];
        if (opt == "--driver") {
            setenv("SDL_RENDER_DRIVER", val.c_str(), 1);
        } else if (opt == "--runs") {
            runs = std::max(1, std::atoi(val.c_str()));
        } else if (opt == "--scenes") {
            names = split(val);
        } else if (opt == "--sizes") {
            sized = true;
            sizes.clear();
            for (const auto& s : split(val)) {
                Size z{};
                if (parseSize(s, z)) sizes.push_back(z);
            }
        } else {
            std::fprintf(stderr, "usage: bench_frames [--runs N] [--scenes a,b] [--sizes WxH,WxH] [--window "
                                 "[--driver software]]\n");
            return 2;
        }
    }
    std::unique_ptr<VirtualDisplay> display;
    if (window) {
        if (!sized) sizes = {{1920, 1080}};
        display = std::make_unique<VirtualDisplay>();
        if (display->name().empty()) {
            std::fprintf(stderr, "bench_frames: cannot start Xvfb\n");
            return 1;
        }
        setenv("DISPLAY", display->name().c_str(), 1);
        const char* driver = std::getenv("SDL_RENDER_DRIVER");
        std::printf("in a window on Xvfb, SDL_RENDER_DRIVER %s (the game's log says what draws)\n",
                    driver && *driver ? driver : "unset");
    }

    std::printf("budget %.1f ms a frame; figures are fractions of it (steady goal %.1f, any frame 1.0), the\n"
                "fastest of %d runs frame by frame; steady phases in ms: input+clips, physics, handlers, "
                "clock, draw\n\n",
                ms(bench::kBudget), kSteadyGoal, runs);
    std::printf("%-24s %-9s %5s %7s %13s %13s %5s %4s  %s%s\n", "part", "size", "frames", "mean",
                "worst steady", "worst load", ">0.1", ">1", "  in+cl  phys  hand clock   draw",
                window ? "   show" : "");

    struct Summary {
        double startup = 1e9, exitWait = 1e9; // at the first size
        std::vector<long> maxRssKb;           // per size
    };
    std::map<std::string, Summary> summary;
    const fs::path out = fs::temp_directory_path() / ("bench-frames-" + std::to_string(getpid()) + ".txt");
    for (const auto& name : names) {
        const bench::Scene* scene = bench::findScene(name);
        if (!scene) {
            std::fprintf(stderr, "no scene '%s'\n", name.c_str());
            continue;
        }
        for (const Size& size : sizes) {
            Combined c;
            bool ok = true;
            for (int r = 0; r < runs && ok; ++r) {
                std::vector<std::string> args = {
                    "--child", name, std::to_string(size.w) + "x" + std::to_string(size.h), out.string()};
                if (window) args.push_back("--window");
                const auto sp = bench::spawnSelf(args);
                if (sp.status != 0) {
                    std::printf("%-24s %4dx%-4d  (the run failed: status %d)\n", name.c_str(), size.w, size.h,
                                sp.status);
                    ok = false;
                    break;
                }
                const bench::SceneRun run = bench::readRun(out);
                if (c.frames.empty()) {
                    c.frames = run.frames;
                    c.segmentStart = run.segmentStart;
                } else {
                    for (size_t f = 0; f < std::min(c.frames.size(), run.frames.size()); ++f)
                        if (total(run.frames[f]) < total(c.frames[f])) c.frames[f] = run.frames[f];
                }
                c.startup = std::min(c.startup, run.firstFrameAt - sp.spawnedAt);
                c.exitWait = std::min(c.exitWait, sp.exitedAt - run.lastFrameAt);
                c.maxRssKb = std::max(c.maxRssKb, sp.maxRssKb);
            }
            if (!ok) continue;
            report(*scene, size, c, window);
            Summary& s = summary[name];
            if (&size == &sizes.front()) s.startup = c.startup, s.exitWait = c.exitWait;
            s.maxRssKb.resize(sizes.size());
            s.maxRssKb[size_t(&size - sizes.data())] = c.maxRssKb;
        }
    }
    std::error_code ec;
    fs::remove(out, ec);

    std::printf("\n%-12s %18s %12s   peak memory (MB) at", "scene", "start to frame 1", "exit wait");
    for (const Size& z : sizes)
        std::printf(" %9s", (std::to_string(z.w) + "x" + std::to_string(z.h)).c_str());
    std::printf("\n");
    for (const auto& name : names) {
        auto it = summary.find(name);
        if (it == summary.end()) continue;
        std::printf("%-12s %15.1f ms %9.1f ms %21s", name.c_str(), ms(it->second.startup),
                    ms(it->second.exitWait), "");
        for (long kb : it->second.maxRssKb)
            std::printf(" %9.1f", kb / 1024.0);
        std::printf("\n");
    }
    return 0;
}
