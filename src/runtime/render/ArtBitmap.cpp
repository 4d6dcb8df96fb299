// ArtLibrary::createBitmap lives with the renderer: rasterising needs Cairo, which the core does not link.
#include "runtime/art/ArtLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/render/Rasterizer.h"

#include <cmath>

namespace rt {

// Measures the symbol in its own coordinates and draws it so that the top-left corner of its
// bounds lands on pixel (0, 0). Bounds with x = -10 and width 20.5 at scale 2 give 41 pixels and a
// shift of +20.
std::shared_ptr<BitmapData> ArtLibrary::createBitmap(const std::string& name, double scale) const {
    constexpr double kMaxSide = 8192;
    if (!std::isfinite(scale) || scale <= 0) {
        Log::warn("ArtLibrary: bitmap '" + name + "' asked at an invalid scale");
        return nullptr;
    }
    auto node = create(name);
    if (!node) return nullptr; // create has said why
    Rect b = node->getBounds(node.get());
    if (b.empty() || !std::isfinite(b.width) || !std::isfinite(b.height)) {
        Log::warn("ArtLibrary: bitmap '" + name + "' draws nothing");
        // Nothing to draw is not a failure: the caller gets a 1 x 1 bitmap, not null.
        return std::make_shared<BitmapData>(1, 1);
    }
    // Kept as doubles until the limit is checked, since a huge side would overflow the int
    // conversion.
    double w = std::ceil(b.width * scale), h = std::ceil(b.height * scale);
    if (w > kMaxSide || h > kMaxSide) {
        Log::warn("ArtLibrary: bitmap '" + name + "' is too large at scale " + std::to_string(scale));
        return nullptr;
    }
    auto bmp = std::make_shared<BitmapData>(std::max(1, int(w)), std::max(1, int(h)));
    {
        // The surface draws straight into bmp's memory, so this scope ends it before the bitmap is
        // handed out.
        CairoSurfacePtr surf(cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(bmp->data()), CAIRO_FORMAT_ARGB32, bmp->width(), bmp->height(),
            bmp->stride()));
        CairoPtr cr(cairo_create(surf.get()));
        Rasterizer::drawTree(cr.get(), *node, Matrix{scale, 0, 0, scale, -b.x * scale, -b.y * scale},
                             ColorTransform{});
        cairo_surface_flush(surf.get());
    }
    bmp->markChanged();
    return bmp;
}

} // namespace rt
