#include "runtime/host/WindowHost.h"

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/host/GameHost.h"
#include "runtime/host/SdlInput.h"
#include "runtime/host/SdlSession.h"
#include "runtime/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>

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

} // namespace

int WindowHost::run() {
    options_.headless = false;
    std::optional<SdlSession> sdl; // outlives the game, which may hold SDL resources
    GameHost game(options_);
    game.load(); // a broken catalogue stops the run before the display is touched
    sdl.emplace(SDL_INIT_VIDEO | SDL_INIT_EVENTS);

    // Hidden until the game has started: its screen is the window's drawable size, known only once the
    // window exists, and a start-up failure should not flash a window.
    int w = 0, h = 0;
    windowSize(options_, w, h);
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow("marksman", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN),
        SDL_DestroyWindow);
    if (!window) throw StartupError(std::string("cannot open the window: ") + SDL_GetError());
    SDL_Renderer* raw = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED);
    if (!raw) raw = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE);
    if (!raw) throw StartupError(std::string("cannot draw into the window: ") + SDL_GetError());
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> sdlRenderer(raw, SDL_DestroyRenderer);

    auto outputSize = [&](int& ow, int& oh) {
        if (SDL_GetRendererOutputSize(sdlRenderer.get(), &ow, &oh) != 0 || ow <= 0 || oh <= 0)
            SDL_GetWindowSize(window.get(), &ow, &oh);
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

    Renderer renderer(sdlRenderer.get());
    SdlInput input;
    Stage& stage = game.stage();

    auto resized = [&] {
        int ww = 0, wh = 0;
        outputSize(ow, oh);
        SDL_GetWindowSize(window.get(), &ww, &wh);
        renderer.setOutputSize(ow, oh, stage);
        input.setMapping(ww, wh, ow, oh, renderer.outputMatrix());
        ScreenMetrics& m = AppHost::instance().metrics;
        if (!options_.screenWidth && (m.resolutionX != ow || m.resolutionY != oh)) {
            m.fullScreenWidth = m.resolutionX = ow;
            m.fullScreenHeight = m.resolutionY = oh;
            Log::line("host", "screen " + std::to_string(ow) + "x" + std::to_string(oh));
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
            else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                resized();
            else
                input.handle(e, stage);
        }
        if (!running) break;
        running = game.frame(renderer);
        SDL_RenderPresent(sdlRenderer.get());

        // Pace to the stage's rate, which the game may change between frames.
        const Uint64 period = static_cast<Uint64>(freq / stage.frameRate());
        next += period;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
        else if (now - next > 4 * period)
            next = now; // far behind (a stall, a debugger): do not race to catch up
    }
    return game.finish();
}

} // namespace rt
