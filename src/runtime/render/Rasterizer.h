#pragma once
// Cairo drawing of display content: drawings, text labels and bitmaps, and whole subtrees (masks
// included). The compositor rasterises single nodes with it into cached textures; rasterizeNode, the
// art tools and the live-drawing benchmark draw whole trees with it.
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayNode.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/TextLabel.h"

#include <cairo.h>

#include <cstddef>
#include <limits>
#include <memory>

namespace rt {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;

class Rasterizer {
  public:
    static constexpr size_t kAllItems = std::numeric_limits<size_t>::max();

    // Items [first, last) of a drawing, in the current user space, every colour passed through `ct`.
    static void drawGraphics(cairo_t* cr, const Graphics& g, const ColorTransform& ct, size_t first = 0,
                             size_t last = kAllItems);
    static void drawItem(cairo_t* cr, const GraphicsItem& item, const ColorTransform& ct);
    // The label's text inside its box at (0, 0), clipped to the box, scrolled by scrollH.
    static void drawText(cairo_t* cr, const TextLabel& label, const ColorTransform& ct);
    static void drawBitmap(cairo_t* cr, const BitmapData& bmp, bool smooth, const ColorTransform& ct);
    // A node's own content (drawing, then text or bitmap), without its children.
    static void drawContent(cairo_t* cr, const DisplayNode& node, const ColorTransform& ct);
    // A node's content and its shown subtree, masks honoured. `m` maps the node's local space to device
    // space (the node's own transform is not applied); `ct` is the node's effective colour transform.
    static void drawTree(cairo_t* cr, const DisplayNode& node, const Matrix& m, const ColorTransform& ct);
    // The mask node's drawn area as opaque coverage, for DEST_IN or cairo_mask.
    static void drawMaskTree(cairo_t* cr, const DisplayNode& mask, const Matrix& m);

    // The colour transform a node applies to itself: its colour transform, then its alpha.
    static ColorTransform localColor(const DisplayNode& node);
    // Where `mask` lies in device space, given that `masked` is drawn with `maskedDevice`.
    static Matrix maskMatrix(const DisplayNode& masked, const DisplayNode& mask, const Matrix& maskedDevice);

    // The bitmap's pixels as a Cairo surface sharing its memory; only read from it.
    static CairoSurfacePtr wrap(const BitmapData& bmp);
    // Applies a colour transform to premultiplied ARGB32 pixels in place.
    static void transformPixels(unsigned char* data, int width, int height, int stride,
                                const ColorTransform& ct);
    static void setMatrix(cairo_t* cr, const Matrix& m);
    static bool finite(const Matrix& m);
};

} // namespace rt
