// The pictures the renderer makes without its cache: a tree drawn live with Cairo (benchmarks compare it), a
// node rasterised into a surface of its own (bitmaps made from art, the art sheet), and PNG files.
#include "runtime/core/Log.h"
#include "runtime/render/PixelOps.h"
#include "runtime/render/Rasterizer.h"
#include "runtime/render/Renderer.h"

#include <SDL.h>

#include <cmath>

namespace rt {

// A target in one of the two 32-bit RGB formats is wrapped in a Cairo surface and drawn in place;
// for other formats the tree goes into a surface of Cairo's own, converted at the end. A null
// target, or a scale that is NaN, infinite, zero or negative, leaves everything untouched.
void Renderer::renderLiveCairo(DisplayNode& root, SDL_Surface* target, double scale) {
    if (!target || !std::isfinite(scale) || scale <= 0) return;
    bool direct = target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                  target->format->format == SDL_PIXELFORMAT_XRGB8888;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    CairoSurfacePtr surf(
        direct ? cairo_image_surface_create_for_data(static_cast<unsigned char*>(target->pixels),
                                                     CAIRO_FORMAT_ARGB32, target->w, target->h, target->pitch)
               : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, target->w, target->h));
    {
        // The inner scope ends the Cairo context before the surface is flushed and its pixels are
        // read.
        CairoPtr cr(cairo_create(surf.get()));
        // Opaque black goes down first, so alpha is 255 throughout. Premultiplied and straight
        // colour are then the same, which lets the conversion below do without an unpremultiply.
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        cairo_paint(cr.get());
        Rasterizer::drawTree(cr.get(), root, Matrix{scale, 0, 0, scale, 0, 0}, ColorTransform{});
    }
    cairo_surface_flush(surf.get());
    if (!direct)
        SDL_ConvertPixels(target->w, target->h, SDL_PIXELFORMAT_ARGB8888,
                          cairo_image_surface_get_data(surf.get()),
                          cairo_image_surface_get_stride(surf.get()), target->format->format, target->pixels,
                          target->pitch);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

// Draws the node over transparent pixels, then turns Cairo's premultiplied result into the
// straight alpha an SDL ARGB8888 surface is expected to hold. Returns null when a side is outside
// 1 to 16384, when the matrix is not finite or when SDL cannot make the surface.
std::shared_ptr<SDL_Surface> Renderer::rasterizeNode(DisplayNode& node, int width, int height,
                                                     const Matrix& m) {
    constexpr int kMaxSide = 16384;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !Rasterizer::finite(m)) {
        Log::warn("Renderer: cannot rasterise a node at " + std::to_string(width) + "x" +
                  std::to_string(height));
        return nullptr;
    }
    CairoSurfacePtr surf(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    {
        CairoPtr cr(cairo_create(surf.get()));
        Rasterizer::drawTree(cr.get(), node, m, ColorTransform{});
    }
    cairo_surface_flush(surf.get());
    // The last holder of the pointer frees the surface through SDL_FreeSurface.
    std::shared_ptr<SDL_Surface> out(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!out) return nullptr;
    auto* src = cairo_image_surface_get_data(surf.get());
    int stride = cairo_image_surface_get_stride(surf.get());
    // Row by row, because Cairo and SDL each choose their own stride and either may pad its rows.
    for (int y = 0; y < height; ++y)
        PixelOps::unpremultiply(
            reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(out->pixels) + size_t(y) * out->pitch),
            reinterpret_cast<const uint32_t*>(src + size_t(y) * stride), width);
    return out;
}

// The reverse of rasterizeNode: straight alpha is premultiplied into a Cairo image, which Cairo's
// PNG writer expects.
bool Renderer::savePNG(SDL_Surface* surface, const std::string& path) {
    if (!surface) return false;
    // Works on a converted copy, so the caller's surface keeps its format and pixels.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> argb(
        SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!argb) {
        Log::warn(std::string("Renderer: cannot convert a surface for ") + path + ": " + SDL_GetError());
        return false;
    }
    int w = argb->w, h = argb->h;
    CairoSurfacePtr img(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    // Cairo reports a failed allocation through the status of the surface, not through a null
    // pointer.
    if (cairo_surface_status(img.get()) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_flush(img.get());
    auto* dst = cairo_image_surface_get_data(img.get());
    int stride = cairo_image_surface_get_stride(img.get());
    if (SDL_MUSTLOCK(argb.get())) SDL_LockSurface(argb.get());
    for (int y = 0; y < h; ++y)
        PixelOps::premultiply(reinterpret_cast<uint32_t*>(dst + size_t(y) * stride),
                              reinterpret_cast<const uint32_t*>(static_cast<unsigned char*>(argb->pixels) +
                                                                size_t(y) * argb->pitch),
                              w);
    if (SDL_MUSTLOCK(argb.get())) SDL_UnlockSurface(argb.get());
    // The rows were written without Cairo's drawing calls, so it has to be told that its pixels
    // changed.
    cairo_surface_mark_dirty(img.get());
    cairo_status_t st = cairo_surface_write_to_png(img.get(), path.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        Log::warn("Renderer: cannot write " + path + ": " + cairo_status_to_string(st));
        return false;
    }
    return true;
}

} // namespace rt
