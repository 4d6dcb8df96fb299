#pragma once
// Which way the window is drawn: through an SDL renderer, or by our own compositor straight into the
// window's surface. SDL's software renderer draws into that same surface and shows all of it every frame,
// where our compositor shows only the rectangles that changed; a software GL driver composites no faster
// than our compositor and keeps every core busy doing it. So only a GPU renderer is worth drawing through.
#include <cstdint>
#include <string_view>

namespace rt {

enum class WindowDrawing { SdlRenderer, WindowSurface };

// Whether a render driver name (SDL_RENDER_DRIVER) is SDL's software renderer; SDL ignores case.
bool namesSoftwareRenderer(std::string_view driver);

// For a renderer SDL made: its name and SDL_RendererFlags, the GL_RENDERER text of an OpenGL one (empty
// otherwise), and whether the player named it in SDL_RENDER_DRIVER, which keeps any renderer but SDL's
// software one.
WindowDrawing windowDrawingFor(std::string_view name, uint32_t flags, std::string_view glRenderer,
                               bool named);

} // namespace rt
