/*
 * Draws a symbol's timeline as a captioned grid and writes it as a PNG. A first pass over the
 * frames unites their bounds, which fixes one scale and cell size; a second pass draws each frame
 * into its cell. Both passes step the same node through show(), so measuring and drawing see the
 * frames in the same order.
 */
#include "runtime/render/ArtSheet.h"

#include "runtime/display/Clip.h"
#include "runtime/render/Rasterizer.h"
#include "runtime/render/TextLayout.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace rt {

namespace {

constexpr int kMargin = 8;
constexpr int kCaption = 34;
constexpr int kHeader = 28;
constexpr double kMaxPixels = 40e6; // keeps sheets of long timelines within memory

void caption(cairo_t* cr, const std::string& text, double x, double y, double width, double size, bool bold) {
    TextStyle st;
    st.size = size;
    st.bold = bold;
    TextLayout layout(cr, text, st, width);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout.get());
}

} // namespace

bool renderArtSheet(const ArtLibrary& lib, const std::string& symbol, const std::string& pngPath) {
    auto node = lib.create(symbol);
    if (!node) throw std::runtime_error("art sheet: unknown symbol '" + symbol + "'");
    auto* clip = dynamic_cast<Clip*>(node.get());
    const int frames = clip ? std::max(1, clip->totalFrames()) : 1;
    // Nested clips are stopped after the jump as well; a symbol that is not a Clip counts as one
    // frame and needs no seeking.
    auto show = [&](int f) {
        if (!clip) return;
        clip->gotoAndStop(f);
        node->forEachDescendant<Clip>([](Clip& c) { c.stop(); });
    };

    // One region for every cell, so that frames line up and motion reads from cell to cell.
    Rect all;
    for (int f = 1; f <= frames; ++f) {
        show(f);
        all = all.united(node->getBounds(node.get()));
    }
    // Without usable bounds the sheet is still made, and a 20 x 20 box around the origin keeps the
    // scale's division away from zero.
    if (all.empty() || !std::isfinite(all.width) || !std::isfinite(all.height)) all = {-10, -10, 20, 20};

    // Turns name-to-frame into frame-to-names, because several labels may share a frame.
    std::map<int, std::vector<std::string>> labels;
    if (clip)
        for (auto& [name, frame] : clip->labels())
            labels[frame].push_back(name);

    // Nearly square: 10 frames give ceil(3.16) = 4 columns and (10 + 3) / 4 = 3 rows.
    const int cols = int(std::ceil(std::sqrt(double(frames))));
    const int rows = (frames + cols - 1) / cols;
    // The longest side the art may take in a cell, shrinking as frames are added: 1000 frames
    // leave 200 - 34 - 16 = 150 pixels.
    const double side = std::clamp(std::sqrt(kMaxPixels / frames) - kCaption - 2 * kMargin, 48.0, 240.0);
    // Enlarges at most 4 times: art 20 units wide could fill 240 pixels at 12, but gets 80.
    const double scale = std::min(4.0, side / std::max(all.width, all.height));
    const int cellW = std::max(96, int(std::ceil(all.width * scale)) + 2 * kMargin);
    const int cellH = int(std::ceil(all.height * scale)) + 2 * kMargin + kCaption;
    const int width = cols * cellW, height = kHeader + rows * cellH;

    CairoSurfacePtr surf(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo reports failure through an error surface, not a null pointer.
    if (cairo_surface_status(surf.get()) != CAIRO_STATUS_SUCCESS) return false;
    CairoPtr cr(cairo_create(surf.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    caption(cr.get(), symbol + "  (" + std::to_string(frames) + (frames == 1 ? " frame)" : " frames)"),
            kMargin, 4, width - 2 * kMargin, 14, true);

    for (int f = 1; f <= frames; ++f) {
        show(f);
        const double x = ((f - 1) % cols) * cellW, y = kHeader + ((f - 1) / cols) * cellH;
        // Where the symbol's origin falls once the shared region's corner sits at the margin: with
        // all.x = -10 and scale 4, ox is x + 8 + 40.
        const double ox = x + kMargin - all.x * scale, oy = y + kMargin - all.y * scale;
        cairo_t* c = cr.get();
        cairo_save(c);
        // The half pixel centres the one-pixel line on a pixel row or column, which keeps it
        // sharp.
        cairo_rectangle(c, x + 0.5, y + 0.5, cellW - 1, cellH - 1);
        cairo_set_source_rgb(c, 0.8, 0.8, 0.8);
        cairo_set_line_width(c, 1);
        cairo_stroke(c);
        cairo_rectangle(c, x + 1, y + 1, cellW - 2, cellH - kCaption - 1);
        cairo_clip(c);
        cairo_set_source_rgb(c, 0.95, 0.95, 0.97);
        cairo_paint(c);
        Rasterizer::drawTree(c, *node, Matrix{scale, 0, 0, scale, ox, oy}, ColorTransform{});
        // The registration point.
        cairo_identity_matrix(c);
        cairo_set_source_rgba(c, 0.9, 0.1, 0.4, 0.8);
        cairo_move_to(c, ox - 4, oy + 0.5);
        cairo_line_to(c, ox + 5, oy + 0.5);
        cairo_move_to(c, ox + 0.5, oy - 4);
        cairo_line_to(c, ox + 0.5, oy + 5);
        cairo_stroke(c);
        cairo_restore(c);

        // Frame 3 with labels "start" and "loop" reads "3  start, loop".
        std::string text = std::to_string(f);
        if (auto it = labels.find(f); it != labels.end())
            for (size_t i = 0; i < it->second.size(); ++i)
                text += (i ? ", " : "  ") + it->second[i];
        // The caption needs a clip of its own, since the cell's clip ended above this strip and
        // was dropped by the restore.
        cairo_save(c);
        cairo_rectangle(c, x, y + cellH - kCaption, cellW, kCaption);
        cairo_clip(c);
        caption(c, text, x + 4, y + cellH - kCaption + 2, cellW - 8, 11, false);
        cairo_restore(c);
    }
    cairo_surface_flush(surf.get());
    return cairo_surface_write_to_png(surf.get(), pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace rt
