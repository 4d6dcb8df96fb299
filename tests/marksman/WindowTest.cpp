// The real window under a virtual X server: a click sent through the X server reaches a node, and the
// game's screen follows the window's size.
#include "support/Spawn.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <functional>
#include <map>
#include <memory>

using namespace hosttest;

namespace {

const std::string kBinary = MARKSMAN_BINARY;

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        fs::path p = fs::path(dir) / name;
        if (!dir.empty() && access(p.c_str(), X_OK) == 0) return p.string();
    }
    return "";
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// A virtual X server on a display number it picks itself. It never resets: by default an X server starts
// over each time its last client leaves (here after each xdotool call), which a test has no use for.
class VirtualDisplay {
  public:
    VirtualDisplay(const std::string& xvfb, const TempDir& dir) {
        int fds[2];
        if (pipe(fds) != 0) return;
        server_ = std::make_unique<Process>(
            std::vector<std::string>{xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     "1280x800x24", "-nolisten", "tcp", "-noreset"},
            dir.path(), dir.path());
        close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        std::string number;
        char c;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (server_ && server_->started()) {
            kill(server_->pid(), SIGTERM);
            server_->wait(std::chrono::seconds(10));
        }
    }
    const std::string& name() const { return display_; }
    std::string log() const { return server_ ? server_->err() : ""; }

  private:
    std::unique_ptr<Process> server_;
    std::string display_;
};

// The window position of a design-stage point, as the renderer maps the stage: scaled to the window
// height and centred, or letterboxed in a window narrower than 3:2.
std::pair<int, int> windowPoint(double x, double y, int w, int h) {
    if (w * 320.0 >= h * 480.0) {
        double s = h / 320.0;
        return {static_cast<int>((w - 480 * s) / 2 + x * s), static_cast<int>(y * s)};
    }
    double s = w / 480.0;
    return {static_cast<int>(x * s), static_cast<int>((h - 320 * s) / 2 + y * s)};
}

// Xvfb started for a test, with what the game needs to reach it; `skipped` says why the test cannot run
// here (Xvfb or xdotool missing, or a server that never takes a client: this machine's display stack
// failing, not the game).
struct XServer {
    std::string xdotool;
    std::unique_ptr<VirtualDisplay> display;
    Env env;
    std::string skipped;

    explicit XServer(const TempDir& dir) {
        const std::string xvfb = findProgram("Xvfb");
        xdotool = findProgram("xdotool");
        if (xvfb.empty() || xdotool.empty()) {
            skipped = "Xvfb or xdotool is not installed";
            return;
        }
        display = std::make_unique<VirtualDisplay>(xvfb, dir);
        if (display->name().empty()) return; // the test fails on it
        // SDL loads the X libraries itself and unloads them at exit, so what they keep for the life of
        // the process shows up as leaks from unknown modules, which no suppression can name. Leaks are
        // checked by the headless tests; here only memory errors are.
        const char* asan = std::getenv("ASAN_OPTIONS");
        env = {{"DISPLAY=" + display->name(),
                std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0"},
               {"SDL_VIDEODRIVER", "XAUTHORITY"}};
        if (!waitFor([&] { return answers(dir); }, std::chrono::seconds(20)))
            skipped = "Xvfb does not answer on " + display->name() + ": " + display->log();
    }
    bool answers(const TempDir& dir) const {
        return run({xdotool, "getdisplaygeometry"}, dir.path(), env).status == 0;
    }
    // The ids of the game's windows the server shows.
    std::string visibleWindows(const TempDir& dir) const {
        return run({xdotool, "search", "--onlyvisible", "--name", "^marksman$"}, dir.path(), env).out;
    }
};

// Every file under `dir` by its path there, with its content.
std::map<std::string, std::string> filesUnder(const fs::path& dir) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) out[fs::relative(it->path(), dir).string()] = readFile(it->path());
    return out;
}

} // namespace

TEST(MarksmanWindow, ClickThroughTheXServerReachesTheNodeAndTheScreenFollowsTheWindow) {
    TempDir dir;
    XServer x(dir);
    if (!x.skipped.empty()) GTEST_SKIP() << x.skipped;
    ASSERT_FALSE(x.display->name().empty()) << "Xvfb did not start";
    const Env& env = x.env;
    const std::string& xdotool = x.xdotool;
    VirtualDisplay& display = *x.display;

    // --frames is only the safety net: the test ends the run itself.
    Process game(
        {kBinary, "--data-dir", "data", "--symbol", "StdButton", "--log", "log.txt", "--frames", "2400"},
        dir.path(), dir.path(), env);
    ASSERT_TRUE(game.started());
    std::string window;
    ASSERT_TRUE(waitFor(
        [&] {
            const std::string shown = x.visibleWindows(dir);
            window = shown.substr(0, shown.find('\n'));
            return !window.empty();
        },
        std::chrono::seconds(20)))
        << "no window appeared; the game said: " << game.err() << "\nits log: " << readFile(dir / "log.txt")
        << "\nXvfb said: " << display.log() << "\nxdotool "
        << (x.answers(dir) ? "still reaches" : "cannot reach") << " " << display.name();

    auto geometry = run({xdotool, "getwindowgeometry", "--shell", window}, dir.path(), env).out;
    int w = 0, h = 0;
    std::istringstream lines(geometry);
    for (std::string l; std::getline(lines, l);) {
        if (l.rfind("WIDTH=", 0) == 0) w = std::stoi(l.substr(6));
        if (l.rfind("HEIGHT=", 0) == 0) h = std::stoi(l.substr(7));
    }
    ASSERT_GT(w, 0) << geometry;
    ASSERT_GT(h, 0) << geometry;

    // StdButton is centred on the stage origin, so its lower right quarter shows in the corner.
    auto [px, py] = windowPoint(20, 5, w, h);
    // A click in the first moments after the window maps can be lost before SDL has the pointer's
    // focus, so the pointer goes in first and the click is repeated until one lands.
    const std::vector<std::string> move = {xdotool, "mousemove",        "--window",
                                           window,  std::to_string(px), std::to_string(py)};
    ASSERT_EQ(run(move, dir.path(), env).status, 0);
    auto clickLogged = [&] {
        return readFile(dir / "log.txt").find(" click StdButton") != std::string::npos;
    };
    bool clicked = waitFor(
        [&] {
            if (clickLogged()) return true;
            run({xdotool, "click", "1"}, dir.path(), env);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return clickLogged();
        },
        std::chrono::seconds(10));
    EXPECT_TRUE(clicked) << readFile(dir / "log.txt");

    // The game's screen is the window's drawable size, and follows the window when it is resized.
    const std::string opened = "host window seed 1 screen " + std::to_string(w) + "x" + std::to_string(h);
    EXPECT_TRUE(readFile(dir / "log.txt").find(opened) != std::string::npos) << readFile(dir / "log.txt");
    ASSERT_EQ(run({xdotool, "windowsize", window, "720", "600"}, dir.path(), env).status, 0);
    EXPECT_TRUE(
        waitFor([&] { return readFile(dir / "log.txt").find(" host screen 720x600") != std::string::npos; },
                std::chrono::seconds(10)))
        << readFile(dir / "log.txt");

    // SDL turns SIGTERM into a quit event: the run ends normally.
    kill(game.pid(), SIGTERM);
    EXPECT_EQ(game.wait(std::chrono::seconds(20)), 0) << game.err();
    EXPECT_NE(readFile(dir / "log.txt").find("host window"), std::string::npos);
}

// A window run that ends at its last frame, from an empty data folder: its stores are on disk as a
// headless run of the same frames leaves them, it ends cleanly, and its window is gone from the server.
TEST(MarksmanWindow, AWindowRunEndsWithItsStoresOnDiskAndItsWindowGone) {
    TempDir dir;
    XServer x(dir);
    if (!x.skipped.empty()) GTEST_SKIP() << x.skipped;
    ASSERT_FALSE(x.display->name().empty()) << "Xvfb did not start";
    const std::vector<std::string> args = {kBinary, "--frames", "48", "--screen", "960x640"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> all = args;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const auto headless =
        run(with({"--headless", "--data-dir", "headless"}), dir.path(), {{"SDL_AUDIODRIVER=dummy"}, {}});
    ASSERT_EQ(headless.status, 0) << headless.err;
    Env env = x.env;
    env.set.push_back("SDL_AUDIODRIVER=dummy");
    const auto window = run(with({"--data-dir", "window", "--log", "log.txt"}), dir.path(), env);
    EXPECT_EQ(window.status, 0) << window.err;
    EXPECT_NE(readFile(dir / "log.txt").find("host window"), std::string::npos) << readFile(dir / "log.txt");

    const auto stores = filesUnder(dir / "headless");
    ASSERT_FALSE(stores.empty()) << "a first run writes no store: nothing here to compare";
    EXPECT_EQ(filesUnder(dir / "window"), stores);
    EXPECT_EQ(x.visibleWindows(dir), "");
}

// The window on SDL's offscreen driver, which loads a GL driver for a renderer and unloads it again: the
// run ends cleanly, and in the sanitizer build with no leak report from the libraries SDL let go of.
TEST(MarksmanWindow, AnOffscreenWindowRunEndsCleanly) {
    TempDir dir;
    auto r = run({kBinary, "--data-dir", "data", "--frames", "12", "--log", "log.txt"}, dir.path(),
                 {{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, {"DISPLAY", "SDL_RENDER_DRIVER"}});
    if (r.err.find("cannot open the window") != std::string::npos)
        GTEST_SKIP() << "no offscreen video driver: " << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("LeakSanitizer"), std::string::npos) << r.err;
    EXPECT_NE(readFile(dir / "log.txt").find("host window"), std::string::npos);
}

// Without a display SDL would fall back to a driver that shows nothing; the run stops and says why.
TEST(MarksmanWindow, WithNoDisplayTheRunStopsAndSaysWhy) {
    TempDir dir;
    auto r = run({kBinary, "--data-dir", "data", "--frames", "12"}, dir.path(),
                 {{"SDL_AUDIODRIVER=dummy"}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("no display could be reached"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("LeakSanitizer"), std::string::npos) << r.err;
}
