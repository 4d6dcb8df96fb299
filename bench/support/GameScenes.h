#pragma once
// The game's own scenes for the benchmarks: each runs headless in a child process of the benchmark (so
// every run starts from a fresh process, as the game does), driven by the game's command line options and
// a play script. The child reports per-frame times, and the parent takes the fastest of several runs frame
// by frame: the runs are deterministic, so frame n is the same work in each.
#include "runtime/host/GameHost.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// A part of a scene worth its own figures; it starts on the frame whose log holds `marker` (empty: the
// first frame) and lasts until the next part starts.
struct Segment {
    std::string name;
    std::string marker;
};

struct Scene {
    std::string name;
    int level = 0;      // --level; 0: the normal start from an empty data folder
    std::string script; // play script
    int frames = 0;
    std::vector<Segment> segments;
};

const std::vector<Scene>& scenes();
const Scene* findScene(const std::string& name);

struct FrameRecord {
    rt::FrameTimes times;
    double present = 0;  // seconds showing the frame in the window took (0 headless)
    uint64_t texels = 0; // rasterised in this frame
    bool load = false;   // a level was loaded or unloaded, or a screen shown or closed, in this frame
};

struct SceneRun {
    std::vector<FrameRecord> frames;
    std::vector<int> segmentStart; // per segment, the frame (from 1) it starts on; 0: not reached
    double firstFrameAt = 0;       // steady clock seconds, comparable between processes on Linux
    double lastFrameAt = 0;
    // Per segment, median seconds of compositing the sample frame from a settled cache and of drawing it
    // live with Cairo, and seconds of its first (cold) composite; zero when not compared. `settled`: the
    // composites it took the cache to settle, negative when it had not within kSettleBound.
    std::vector<double> composite, live, cold;
    std::vector<int> settled;
};

// Runs in the child. `compare`: also time compositing against live Cairo a second into each segment.
// `window`: in a window on $DISPLAY, paced as the game is, rather than headless.
SceneRun runScene(const Scene& scene, int width, int height, bool compare, bool window = false);
void writeRun(const SceneRun& run, const std::filesystem::path& file);
SceneRun readRun(const std::filesystem::path& file);

struct Spawned {
    int status = -1;
    long maxRssKb = 0;
    double spawnedAt = 0, exitedAt = 0; // steady clock seconds
};
// Runs `binary` with `args` and waits for it; stdout and stderr go to /dev/null.
Spawned spawn(const std::filesystem::path& binary, const std::vector<std::string>& args);
// This executable again.
Spawned spawnSelf(const std::vector<std::string>& args);

double steadySeconds();
constexpr double kBudget = 1.0 / 24; // seconds a frame may take at 24 frames a second
// Composites in a row that neither rasterise nor compose a layer before a frozen picture's cache counts as
// settled (a run of draws becomes a layer after two frames the same), and the composites tried at most.
constexpr int kQuietComposites = 3;
constexpr int kSettleBound = 64;

} // namespace bench
