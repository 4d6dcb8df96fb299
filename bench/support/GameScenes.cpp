#include "support/GameScenes.h"

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/host/WindowHost.h"
#include "runtime/render/Renderer.h"

#include <SDL.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>

extern char** environ;

namespace bench {

namespace fs = std::filesystem;

namespace {

std::string at(int frame, const std::string& command) {
    return "at " + std::to_string(frame) + " " + command + "\n";
}

std::string align(int frame, int level, const std::string& target, int steps) {
    const std::string scope = "aimL" + std::to_string(level);
    return at(frame, "align @" + scope + " @gameSprite/" + scope + "/aimAnim @gameSprite/" + target + " " +
                         std::to_string(steps));
}

// Markers of the frames that build or first show a view; the rest is steady play.
const char* const kLoadMarkers[] = {"level loaded", "level unloaded", "screen shown", "screen closed"};

// The driven race's lap on the keys: gas from the start, then the steering a pilot following the track's
// markers gives, as (frame, key, down) from the start of the race.
std::string raceLap() {
    static const struct {
        int frame;
        const char* key;
        bool down;
    } keys[] = {{0, "LEFT", true},    {7, "LEFT", false},    {13, "RIGHT", true},   {17, "RIGHT", false},
                {20, "RIGHT", true},  {23, "RIGHT", false},  {40, "LEFT", true},    {41, "LEFT", false},
                {56, "LEFT", true},   {57, "LEFT", false},   {63, "LEFT", true},    {65, "LEFT", false},
                {69, "RIGHT", true},  {83, "RIGHT", false},  {85, "LEFT", true},    {92, "LEFT", false},
                {93, "RIGHT", true},  {96, "RIGHT", false},  {105, "RIGHT", true},  {113, "RIGHT", false},
                {115, "LEFT", true},  {119, "LEFT", false},  {119, "RIGHT", true},  {129, "RIGHT", false},
                {144, "RIGHT", true}, {159, "RIGHT", false}, {160, "LEFT", true},   {192, "LEFT", false},
                {194, "RIGHT", true}, {218, "RIGHT", false}, {219, "LEFT", true},   {243, "LEFT", false},
                {244, "RIGHT", true}, {274, "RIGHT", false}, {275, "LEFT", true},   {301, "LEFT", false},
                {302, "RIGHT", true}, {334, "LEFT", true},   {334, "RIGHT", false}, {365, "LEFT", false},
                {366, "RIGHT", true}, {395, "RIGHT", false}, {396, "LEFT", true},   {415, "LEFT", false},
                {417, "RIGHT", true}, {428, "RIGHT", false}, {431, "LEFT", true},   {437, "LEFT", false},
                {449, "RIGHT", true}, {484, "LEFT", true},   {484, "RIGHT", false}};
    constexpr int kCountdown = 100; // frames before the lights let the cars go
    std::string script = at(1, "key down UP");
    for (const auto& k : keys)
        script += at(kCountdown + k.frame, std::string("key ") + (k.down ? "down " : "up ") + k.key);
    return script;
}

// Mission 7's two rope ends taken by two fingers to the nearer stakes.
std::string birchRopes() {
    std::string script = at(5, "press 101 296 1") + at(5, "press 391 296 2");
    for (int i = 1; i <= 6; ++i)
        script += at(6 + i, "move " + std::to_string(101 + 69 * i / 6) + " 296 1") +
                  at(6 + i, "move " + std::to_string(391 - 69 * i / 6) + " 296 2");
    return script;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const std::vector<Scene>& scenes() {
    // Missions aim twice and wait; the hub turns to its second view; the shops and the range stay open;
    // the map flow goes from the hub to the map and through the title card into mission 1; the opening is
    // the first run's cutscene with its fades, then the start menu; the overlays follow a won and a lost
    // mission 1 and a lost chapter mission; the curtain is opened by its peg, the birches' ropes are taken
    // to the stakes, and the race is driven a lap to its result.
    static const std::vector<Scene> table = {
        {"mission1",
         1,
         align(20, 1, "animMan/headArea", 10) + align(60, 1, "animMan", 24),
         150,
         {{"mission 1", ""}}},
        {"mission2",
         2,
         at(5, "drag 140 160 290 117 6") + at(60, "drag 290 117 200 200 24"),
         150,
         {{"mission 2", ""}}},
        {"mission3",
         3,
         at(5, "drag 140 160 195 122.2 6") + at(60, "drag 195 122.2 120 200 24"),
         150,
         {{"mission 3", ""}}},
        {"mission5",
         5,
         at(5, "drag 140 260 185 135.5 6") + at(60, "drag 185 135.5 300 200 24"),
         150,
         {{"mission 5", ""}}},
        {"mission6",
         6,
         align(10, 6, "animMan1/headArea", 8) + align(60, 6, "animMan2/headArea", 24),
         150,
         {{"mission 6", ""}}},
        {"hub", 28, at(60, "tap @arrowBut1MC"), 150, {{"hub 28", ""}}},
        {"shop25", 25, "", 120, {{"shop 25", ""}}},
        {"shop26", 26, "", 120, {{"shop 26", ""}}},
        {"range27",
         27,
         at(30, "drag 240 250 150 200 24") + at(80, "drag 150 200 330 220 24"),
         150,
         {{"range 27", ""}}},
        {"map",
         28,
         at(30, "tap @arrowBut1MC") + at(60, "tap @arrowBut2MC") + at(90, "tap @level_1"),
         240,
         {{"hub 28", ""},
          {"map screen", "screen shown LevelScreen"},
          {"title card", "screen shown TitleScreen"},
          {"mission 1 from the map", "screen closed TitleScreen"}}},
        {"opening", 0, "", 1000, {{"opening cutscene", ""}, {"start menu", "screen shown StartScreen"}}},
        {"won",
         1,
         align(20, 1, "animMan/headArea", 10) + at(55, "tap @killBut"),
         200,
         {{"mission 1 shot", ""}, {"mission complete", "screen shown LevelCompleteScreen"}}},
        {"lost",
         1,
         at(80, "tap @killBut"),
         190,
         {{"mission 1 missed", ""}, {"mission failed", "screen shown GameOverScreen"}}},
        {"curtain", 20, at(5, "tap @switchBut") + at(10, "drag 406 22 150 22 12"), 150, {{"curtain 20", ""}}},
        {"birches", 9, birchRopes(), 240, {{"birches 9", ""}}},
        {"race", 22, raceLap(), 640, {{"race 22", ""}, {"race result", "screen shown RaceSelectScreen"}}},
        {"lost33",
         33,
         at(80, "tap @killBut"),
         230,
         {{"chapter 33 missed", ""}, {"chapter failed", "screen shown GameOverScreen"}}},
    };
    return table;
}

const Scene* findScene(const std::string& name) {
    for (const auto& s : scenes())
        if (s.name == name) return &s;
    return nullptr;
}

SceneRun runScene(const Scene& scene, int width, int height, bool compare, bool window) {
    SceneRun run;
    run.segmentStart.assign(scene.segments.size(), 0);
    run.composite.assign(scene.segments.size(), 0);
    run.live.assign(scene.segments.size(), 0);
    run.cold.assign(scene.segments.size(), 0);
    run.settled.assign(scene.segments.size(), 0);
    run.segmentStart[0] = 1;

    const fs::path dir = fs::temp_directory_path() / ("marksman-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    rt::HostOptions o;
    o.headless = !window;
    o.level = scene.level;
    o.frames = uint64_t(scene.frames);
    o.dataDir = (dir / "data").string();
    o.screenWidth = width;
    o.screenHeight = height;
    if (!scene.script.empty()) {
        o.playFile = (dir / "scene.play").string();
        std::ofstream(o.playFile) << scene.script;
    }
    rt::HostOptions::setCurrent(o);

    bool load = false;
    std::vector<std::string> pending; // markers seen in the running frame
    rt::Log::setQuietStderr(true);
    rt::Log::setSink([&](const std::string& line) {
        for (const char* m : kLoadMarkers)
            if (line.find(m) != std::string::npos) load = true;
        for (const auto& s : scene.segments)
            if (!s.marker.empty() && line.find(s.marker) != std::string::npos) pending.push_back(s.marker);
    });

    uint64_t texels = 0;
    auto observe = [&](rt::GameHost& game, rt::Renderer& renderer, double present) {
        const double now = steadySeconds();
        const int f = int(game.framesRun());
        if (f == 1) run.firstFrameAt = now;
        run.lastFrameAt = now;
        FrameRecord r;
        r.times = game.lastFrameTimes();
        r.present = present;
        r.texels = renderer.rasterTexels() - texels;
        texels = renderer.rasterTexels();
        r.load = load || f == 1;
        load = false;
        run.frames.push_back(r);
        for (size_t i = 0; i < scene.segments.size(); ++i)
            if (run.segmentStart[i] == 0 &&
                std::find(pending.begin(), pending.end(), scene.segments[i].marker) != pending.end())
                run.segmentStart[i] = f;
        pending.clear();
        if (!compare) return;
        // A second into each part the picture is frozen and composited whole from the cache: the first
        // composite (cold) is timed on its own; then the renderer composites it until a few composites in a
        // row neither rasterise nor compose layers (kSettleBound at most), as frames do once what stays still
        // has become layers; then 11 composites from that settled cache one after another, as frames follow
        // one another in play, and the same picture drawn live with Cairo 11 times after them. Each is timed
        // in a run of its own: a live drawing between two composites would leave them to start from caches
        // emptied by Cairo's own memory, which play does not do.
        for (size_t i = 0; i < scene.segments.size(); ++i) {
            if (run.segmentStart[i] == 0 || f != run.segmentStart[i] + 24) continue;
            std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> target(
                SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888),
                SDL_FreeSurface);
            auto compositeWhole = [&] {
                renderer.invalidate(); // the whole picture, not only what changed (nothing does)
                const double t = steadySeconds();
                renderer.render(game.stage());
                return steadySeconds() - t;
            };
            auto work = [&] { return renderer.rasterTexels() + renderer.layerTexels(); };
            run.cold[i] = compositeWhole();
            int quiet = 0, warm = 1;
            for (; quiet < kQuietComposites && warm < kSettleBound; ++warm) {
                const uint64_t before = work();
                compositeWhole();
                quiet = work() == before ? quiet + 1 : 0;
            }
            run.settled[i] = quiet >= kQuietComposites ? warm : -warm;
            std::vector<double> c, l;
            for (int k = 0; k < 11; ++k)
                c.push_back(compositeWhole());
            for (int k = 0; k < 11; ++k) {
                const double t = steadySeconds();
                rt::Renderer::renderLiveCairo(game.stage(), target.get(), height / rt::Stage::kDesignHeight);
                l.push_back(steadySeconds() - t);
            }
            run.composite[i] = median(c);
            run.live[i] = median(l);
        }
    };
    if (window) {
        rt::WindowHost host(o);
        host.setFrameObserver(observe);
        host.run();
    } else {
        rt::HeadlessHost host(o);
        host.setFrameObserver([&](rt::GameHost& g, rt::Renderer& r) { observe(g, r, 0); });
        host.run();
    }
    rt::Log::setSink(nullptr);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return run;
}

void writeRun(const SceneRun& run, const fs::path& file) {
    std::ofstream out(file);
    out.precision(9);
    out << "first " << run.firstFrameAt << "\nlast " << run.lastFrameAt << "\n";
    for (size_t i = 0; i < run.segmentStart.size(); ++i)
        out << "segment " << run.segmentStart[i] << " " << run.composite[i] << " " << run.live[i] << " "
            << run.cold[i] << " " << run.settled[i] << "\n";
    for (const auto& f : run.frames) {
        const auto& t = f.times;
        out << "frame " << t.inputAndClips << " " << t.physics << " " << t.handlers << " " << t.clock << " "
            << t.draw << " " << f.texels << " " << f.load << " " << f.present << "\n";
    }
}

SceneRun readRun(const fs::path& file) {
    SceneRun run;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string kind;
        s >> kind;
        if (kind == "first") {
            s >> run.firstFrameAt;
        } else if (kind == "last") {
            s >> run.lastFrameAt;
        } else if (kind == "segment") {
            int start = 0;
            double c = 0, l = 0, cold = 0;
            int settled = 0;
            s >> start >> c >> l >> cold >> settled;
            run.segmentStart.push_back(start);
            run.composite.push_back(c);
            run.live.push_back(l);
            run.cold.push_back(cold);
            run.settled.push_back(settled);
        } else if (kind == "frame") {
            FrameRecord f;
            auto& t = f.times;
            s >> t.inputAndClips >> t.physics >> t.handlers >> t.clock >> t.draw >> f.texels >> f.load >>
                f.present;
            run.frames.push_back(f);
        }
    }
    return run;
}

Spawned spawnSelf(const std::vector<std::string>& args) {
    std::error_code ec;
    return spawn(fs::read_symlink("/proc/self/exe", ec), args);
}

Spawned spawn(const fs::path& binary, const std::vector<std::string>& args) {
    Spawned r;
    std::vector<std::string> all = {binary.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    r.spawnedAt = steadySeconds();
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        r.exitedAt = steadySeconds();
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.maxRssKb = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&fa);
    return r;
}

} // namespace bench
