#include "runtime/host/WindowHost.h"

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/host/GameHost.h"
#include "runtime/host/SdlInput.h"
#include "runtime/host/SdlSession.h"
#include "runtime/host/WindowDrawing.h"
#include "runtime/render/PixmanCompositor.h"
#include "runtime/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

namespace {

ScreenMetrics displayMetrics() {
    ScreenMetrics m;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        m.fullScreenWidth = m.resolutionX = mode.w;
        m.fullScreenHeight = m.resolutionY = mode.h;
    }
    float ddpi = 0;
    // Fails under Xvfb and the dummy driver; then the default (or --dpi) stands.
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) m.dpi = ddpi;
    return m;
}

// The requested size, scaled down to fit the desktop's usable area.
void windowSize(const HostOptions& o, int& w, int& h) {
    w = o.screenWidth.value_or(960);
    h = o.screenHeight.value_or(640);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    double fit = std::min({1.0, 0.95 * usable.w / w, 0.95 * usable.h / h});
    w = std::max(1, static_cast<int>(w * fit));
    h = std::max(1, static_cast<int>(h * fit));
}

// The GL_RENDERER text of an OpenGL renderer's driver; empty for other renderers.
std::string glRendererName(const SDL_RendererInfo& info) {
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// X11 shows a window's surface by the rectangles asked for, from shared memory. Left to itself SDL would
// show it through a 2D renderer when it finds one, on a software GL driver too, which uploads and presents
// the whole window every frame. SDL_FRAMEBUFFER_ACCELERATION, when set, still decides.
void showSurfaceThroughX11() {
    const char* video = SDL_GetCurrentVideoDriver();
    if (video && std::strcmp(video, "x11") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

// With no X or Wayland display to reach, SDL falls back to a driver that shows nothing, and the game would
// run unseen until it is killed. Only a driver the player names may be one of those.
void refuseHiddenDisplay() {
    const char* video = SDL_GetCurrentVideoDriver();
    const char* named = SDL_getenv("SDL_VIDEODRIVER");
    if (!video || (named && *named)) return;
    if (std::strcmp(video, "offscreen") == 0 || std::strcmp(video, "dummy") == 0)
        throw StartupError("cannot open the window: no display could be reached (DISPLAY is " +
                           std::string(SDL_getenv("DISPLAY") ? SDL_getenv("DISPLAY") : "not set") +
                           "); --headless runs without one");
}

// What draws the window (see WindowDrawing): a GPU renderer when there is one, else the software
// compositor straight into the window's surface, with SDL's software renderer only for surfaces the
// compositor cannot draw into. SDL_RENDER_DRIVER, when set, names the renderer to use, SDL's software one
// excepted: that would draw into the same surface as the compositor and show all of it, so it is not made.
class WindowOutput {
  public:
    explicit WindowOutput(SDL_Window* window) : window_(window) {
        const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        const bool named = hint && *hint;
        if (!named || !namesSoftwareRenderer(hint)) {
            SDL_Renderer* gpu = SDL_CreateRenderer(window, -1, named ? 0 : SDL_RENDERER_ACCELERATED);
            SdlSession::keepLibrariesForTheLeakCheck(); // a renderer let go of unloads its GL driver
            SDL_RendererInfo info;
            if (gpu && (SDL_GetRendererInfo(gpu, &info) != 0 ||
                        windowDrawingFor(info.name ? info.name : "", info.flags, glRendererName(info),
                                         named) == WindowDrawing::WindowSurface)) {
                SDL_DestroyRenderer(gpu);
                gpu = nullptr;
            }
            sdl_.reset(gpu);
        }
        if (!sdl_) showSurfaceThroughX11();
        const Uint32 format = SDL_GetWindowPixelFormat(window);
        if (!sdl_ && format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_XRGB8888)
            sdl_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
        remake();
        SDL_RendererInfo info;
        const char* name = sdl_ && SDL_GetRendererInfo(sdl_.get(), &info) == 0 ? info.name : nullptr;
        Log::line("host", std::string("drawing with ") + (name ? name : "the software compositor"));
    }
    ~WindowOutput() { renderer_.reset(); } // its textures go before the SDL renderer

    // After a resize: the window's surface is a new one.
    void remake() {
        if (sdl_) {
            if (!renderer_) renderer_ = std::make_unique<Renderer>(sdl_.get());
            return;
        }
        renderer_.reset();
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!PixmanCompositor::supports(surface))
            throw StartupError(std::string("cannot draw into the window: ") + SDL_GetError());
        renderer_ = std::make_unique<Renderer>(surface);
    }
    // Once the window is on screen. The first showing of a window's surface costs the display server the
    // most (on X11 it maps the surface's shared pixels); done here it belongs to start-up rather than to
    // the first frame. Black: the surface may hold anything until the first frame draws all of it.
    void shown() {
        if (sdl_) return;
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_UpdateWindowSurface(window_);
    }
    // An SDL renderer shows the whole frame; the window's surface only what changed, which is nothing
    // when nothing did.
    void present() {
        if (sdl_) {
            SDL_RenderPresent(sdl_.get());
            return;
        }
        const std::vector<PixelRect>& changed = renderer_->changedRects();
        if (changed.empty()) return;
        rects_.clear();
        // Many small rectangles cost more to send than the box around them.
        constexpr size_t kMany = 32;
        if (changed.size() > kMany) {
            PixelRect all;
            for (const PixelRect& r : changed)
                all = all.united(r);
            rects_.push_back({all.x, all.y, all.w, all.h});
        } else {
            for (const PixelRect& r : changed)
                rects_.push_back({r.x, r.y, r.w, r.h});
        }
        SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
    }
    Renderer& renderer() { return *renderer_; }

  private:
    SDL_Window* window_;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> sdl_{nullptr, SDL_DestroyRenderer};
    std::unique_ptr<Renderer> renderer_;
    std::vector<SDL_Rect> rects_;
};

} // namespace

int WindowHost::run() {
    options_.headless = false;
    std::optional<SdlSession> sdl; // outlives the game, which may hold SDL resources
    GameHost game(options_);
    game.load(); // a broken catalogue stops the run before the display is touched
    sdl.emplace(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    refuseHiddenDisplay();

    // Hidden until the game has started: its screen is the window's drawable size, known only once the
    // window exists, and a start-up failure should not flash a window.
    int w = 0, h = 0;
    windowSize(options_, w, h);
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow("marksman", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN),
        SDL_DestroyWindow);
    if (!window) throw StartupError(std::string("cannot open the window: ") + SDL_GetError());
    WindowOutput output(window.get());
    auto outputSize = [&](int& ow, int& oh) {
        output.renderer().outputSize(ow, oh);
        if (ow <= 0 || oh <= 0) SDL_GetWindowSize(window.get(), &ow, &oh);
        ow = std::max(1, ow);
        oh = std::max(1, oh);
    };
    ScreenMetrics device = displayMetrics();
    int ow = 0, oh = 0;
    outputSize(ow, oh);
    device.fullScreenWidth = device.resolutionX = ow;
    device.fullScreenHeight = device.resolutionY = oh;
    game.start(device); // --screen, when given, overrides the window's size here
    SDL_ShowWindow(window.get());
    output.shown();

    SdlInput input;
    Stage& stage = game.stage();

    auto resized = [&] {
        int ww = 0, wh = 0;
        outputSize(ow, oh);
        SDL_GetWindowSize(window.get(), &ww, &wh);
        output.renderer().setOutputSize(ow, oh, stage);
        input.setMapping(ww, wh, ow, oh, output.renderer().outputMatrix());
        ScreenMetrics& m = AppHost::instance().metrics;
        if (!options_.screenWidth && (m.resolutionX != ow || m.resolutionY != oh)) {
            m.fullScreenWidth = m.resolutionX = ow;
            m.fullScreenHeight = m.resolutionY = oh;
            Log::line("host", "screen " + std::to_string(ow) + "x" + std::to_string(oh));
            stage.screenChanged();
        }
    };
    resized();

    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 next = SDL_GetPerformanceCounter();
    bool running = true;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT)
                running = false;
            else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                output.remake();
                resized();
            } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                output.renderer().invalidate(); // what the window showed may be gone: all of it again
            } else
                input.handle(e, stage);
        }
        if (!running) break;
        running = game.frame(output.renderer());
        const Uint64 shown = SDL_GetPerformanceCounter();
        output.present();
        if (observer_)
            observer_(game, output.renderer(), double(SDL_GetPerformanceCounter() - shown) / double(freq));
        if (!running) break; // the last frame is shown: nothing to wait for

        // Pace to the stage's rate, which the game may change between frames.
        const Uint64 period = static_cast<Uint64>(freq / stage.frameRate());
        next += period;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
        else if (now - next > 4 * period)
            next = now; // far behind (a stall, a debugger): do not race to catch up
    }
    // The player sees the game gone with its last frame; the teardown below (the stores flushed, the
    // sound stopped, the threads joined, the memory given back) happens behind a hidden window.
    SDL_HideWindow(window.get());
    game.endsTheProcess();
    // Destroying the window and closing the display waits on the server for a few round trips and gives
    // the window's shared pixels back page by page; the server does that itself when the process ends.
    if (SdlSession::leavesDisplayToProcessEnd(SDL_GetCurrentVideoDriver())) {
        static_cast<void>(window.release());
        sdl->leaveDisplayForExit();
    }
    return game.finish();
}

} // namespace rt
