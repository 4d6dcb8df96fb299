/*
 * Picks how the window is drawn from a renderer's name, flags and GL text. The order of the tests
 * decides: SDL's software renderer is ruled out first, then a named renderer is kept, and only an
 * unnamed one is tested for acceleration and software GL.
 */
#include "runtime/host/WindowDrawing.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace rt {

namespace {

// Lengths are compared too, so "soft" does not match "software". The unsigned char casts keep
// tolower defined for negative chars.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool onSoftwareGL(std::string_view name, std::string_view glRenderer) {
    // The prefix also takes in names such as "opengles2".
    if (name.substr(0, 6) != "opengl") return false;
    for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (glRenderer.find(soft) != std::string_view::npos) return true;
    return false;
}

} // namespace

bool namesSoftwareRenderer(std::string_view driver) {
    return sameIgnoringCase(driver, "software");
}

WindowDrawing windowDrawingFor(std::string_view name, uint32_t flags, std::string_view glRenderer,
                               bool named) {
    if ((flags & SDL_RENDERER_SOFTWARE) || namesSoftwareRenderer(name)) return WindowDrawing::WindowSurface;
    if (named) return WindowDrawing::SdlRenderer;
    if (!(flags & SDL_RENDERER_ACCELERATED) || onSoftwareGL(name, glRenderer))
        return WindowDrawing::WindowSurface;
    return WindowDrawing::SdlRenderer;
}

} // namespace rt
