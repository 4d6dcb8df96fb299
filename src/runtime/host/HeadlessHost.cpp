/*
 * Runs the game into a memory surface: GameHost loads and starts, a Renderer draws into the
 * surface, and the loop calls frame() until it reports the end. The play script and art load
 * before the SDL session opens, so a broken one stops the run first.
 */
#include "runtime/host/HeadlessHost.h"

#include "runtime/display/Stage.h"
#include "runtime/host/GameHost.h"
#include "runtime/host/SdlSession.h"
#include "runtime/render/Renderer.h"

#include <SDL.h>

#include <memory>
#include <optional>

namespace rt {

int HeadlessHost::run() {
    const int width = options_.screenWidth.value_or(960);
    const int height = options_.screenHeight.value_or(640);
    options_.headless = true;

    std::optional<SdlSession> sdl; // outlives the game, which may hold SDL resources
    GameHost game(options_);
    game.load();
    sdl.emplace(0); // no video: nothing here may need a display
    ScreenMetrics device;
    device.fullScreenWidth = device.resolutionX = width;
    device.fullScreenHeight = device.resolutionY = height;
    device.dpi = 160;
    game.start(device);

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!surface) throw StartupError(std::string("cannot make the output surface: ") + SDL_GetError());
    Renderer renderer(surface.get());
    renderer.setOutputSize(width, height, game.stage());

    bool more = true;
    while (more) {
        // The observer sees the last frame too, since frame() has drawn it by the time it returns
        // false.
        more = game.frame(renderer);
        if (observer_) observer_(game, renderer);
    }
    game.endsTheProcess();
    return game.finish();
}

} // namespace rt
