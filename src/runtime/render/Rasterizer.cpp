/*
 * Paints a display tree, or parts of one, into a Cairo context: paths, triangle meshes, text and
 * bitmaps. `drawTree` and `drawMaskTree` both enter `drawNode`, which handles a node's mask, and
 * then `drawBody`, which sets the matrix, draws the node's own content and recurses into its
 * children. Matrices and colour transforms are accumulated on the way down and passed as
 * arguments; the colours are applied when a source is made, not to the finished picture. Fills and
 * strokes keep the current path, so whoever built it has to clear it.
 */
#include "runtime/render/Rasterizer.h"

#include "runtime/core/Log.h"
#include "runtime/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace rt {

namespace {

struct Rgba {
    double r, g, b, a;
};

// Infinities become 0 as well as NaN, so an overflowing positive value ends at 0 and not at 1.
double clamp01(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

// Multipliers work on the 0..255 scale the offsets use, and the result returns to 0..1 with alpha
// not multiplied in. Red 1 with rm 0.5 and ro 51 gives (127.5 + 51) / 255 = 0.7.
Rgba transformed(const Color& c, const ColorTransform& ct) {
    return {clamp01((c.r() * 255 * ct.rm + ct.ro) / 255), clamp01((c.g() * 255 * ct.gm + ct.go) / 255),
            clamp01((c.b() * 255 * ct.bm + ct.bo) / 255), clamp01(c.alpha * ct.am + ct.ao / 255)};
}

bool alphaOnly(const ColorTransform& ct) {
    return ct.rm == 1 && ct.gm == 1 && ct.bm == 1 && !ct.hasOffsets();
}

bool finitePoint(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void cairoMatrix(const Matrix& m, cairo_matrix_t* out) {
    cairo_matrix_init(out, m.a, m.b, m.c, m.d, m.tx, m.ty);
}

// Builds the path in the current user space; false (and no path) when a point is not finite, which would
// put the Cairo context into an error state for the rest of the frame.
bool buildPath(cairo_t* cr, const std::vector<PathSeg>& path) {
    // All three points are checked whatever the op uses, and before the first Cairo call, so a
    // rejected path leaves nothing half built.
    for (auto& s : path)
        if (!finitePoint(s.p[0]) || !finitePoint(s.p[1]) || !finitePoint(s.p[2])) {
            Log::warnOnce("Rasterizer.nan", "Rasterizer: a drawing with non-finite coordinates is skipped");
            return false;
        }
    Point cur{}, start{};
    for (auto& s : path) {
        switch (s.op) {
        case PathSeg::Op::Move:
            cairo_move_to(cr, s.p[0].x, s.p[0].y);
            cur = start = s.p[0];
            break;
        case PathSeg::Op::Line:
            cairo_line_to(cr, s.p[0].x, s.p[0].y);
            cur = s.p[0];
            break;
        case PathSeg::Op::Quad: {
            // Cairo has only cubic curves, so the quadratic is raised to one: each control point
            // lies two thirds of the way from an end to the quadratic's control point. From (0,0)
            // over (3,3) to (6,0) this gives (2,2) and (4,2).
            Point c1 = cur + (s.p[0] - cur) * (2.0 / 3), c2 = s.p[1] + (s.p[0] - s.p[1]) * (2.0 / 3);
            cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, s.p[1].x, s.p[1].y);
            cur = s.p[1];
            break;
        }
        case PathSeg::Op::Cubic:
            cairo_curve_to(cr, s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y);
            cur = s.p[2];
            break;
        case PathSeg::Op::Close:
            cairo_close_path(cr);
            // Closing moves the pen back to the start of the subpath, and a quad that follows
            // without a Move has to be computed from there.
            cur = start;
            break;
        }
    }
    return true;
}

struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// For a radial fill `to` is the focal point, where offset 0 lies, and `from` with `radius` is the
// outer circle, where offset 1 lies. Beyond the ends the outermost stops continue.
PatternPtr gradient(const FillStyle& f, const ColorTransform& ct) {
    PatternPtr p(
        f.kind == FillStyle::Kind::Linear
            ? cairo_pattern_create_linear(f.from.x, f.from.y, f.to.x, f.to.y)
            : cairo_pattern_create_radial(f.to.x, f.to.y, 0, f.from.x, f.from.y, std::max(0.0, f.radius)));
    for (auto& s : f.stops) {
        Rgba c = transformed(s.color, ct);
        cairo_pattern_add_color_stop_rgba(p.get(), clamp01(s.offset), c.r, c.g, c.b, c.a);
    }
    cairo_pattern_set_extend(p.get(), CAIRO_EXTEND_PAD);
    return p;
}

// A bitmap's pixels ready to paint with `ct`: shared when only alpha changes, else a transformed copy.
CairoSurfacePtr bitmapSurface(const BitmapData& bmp, const ColorTransform& ct, double* paintAlpha) {
    // Alpha alone can be applied while painting, so the surface borrows the bitmap's own memory
    // and `paintAlpha` carries the multiplier. In the other case alpha is already in the copied
    // pixels and `paintAlpha` stays 1.
    if (alphaOnly(ct)) {
        *paintAlpha = clamp01(ct.am);
        return Rasterizer::wrap(bmp);
    }
    *paintAlpha = 1;
    CairoSurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bmp.width(), bmp.height()));
    cairo_surface_flush(s.get());
    unsigned char* dst = cairo_image_surface_get_data(s.get());
    int stride = cairo_image_surface_get_stride(s.get());
    if (!dst) return s;
    // Copied row by row because Cairo chooses the stride of its surface, which need not equal the
    // width times 4.
    for (int y = 0; y < bmp.height(); ++y)
        std::memcpy(dst + y * stride, bmp.data() + size_t(y) * bmp.width(), size_t(bmp.width()) * 4);
    Rasterizer::transformPixels(dst, bmp.width(), bmp.height(), stride, ct);
    cairo_surface_mark_dirty(s.get());
    return s;
}

// Fills the current path (kept) with a fill style; `bitmapToUser` overrides the bitmap's own matrix.
void fillPath(cairo_t* cr, const FillStyle& f, const ColorTransform& ct,
              std::optional<Matrix> bitmapToUser = std::nullopt) {
    // With even-odd, an area enclosed twice by the same path is a hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    switch (f.kind) {
    case FillStyle::Kind::None:
        return;
    case FillStyle::Kind::Solid: {
        Rgba c = transformed(f.color, ct);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_fill_preserve(cr);
        return;
    }
    case FillStyle::Kind::Linear:
    case FillStyle::Kind::Radial: {
        if (f.stops.empty()) return;
        auto p = gradient(f, ct);
        cairo_set_source(cr, p.get());
        cairo_fill_preserve(cr);
        return;
    }
    case FillStyle::Kind::Bitmap: {
        if (!f.bitmap || f.bitmap->width() <= 0 || f.bitmap->height() <= 0) return;
        Matrix toUser = bitmapToUser.value_or(f.bitmapMatrix);
        // The matrix is inverted below, which a zero determinant rules out.
        if (!Rasterizer::finite(toUser) || toUser.determinant() == 0) return;
        double alpha = 1;
        auto surf = bitmapSurface(*f.bitmap, ct, &alpha);
        PatternPtr p(cairo_pattern_create_for_surface(surf.get()));
        cairo_matrix_t pm;
        // A Cairo pattern matrix goes from user space to the pattern, the opposite of `toUser`.
        // For a bitmap drawn at twice its size it scales by 0.5, so user x 10 reads texel 5.
        cairoMatrix(toUser.inverted(), &pm);
        cairo_pattern_set_matrix(p.get(), &pm);
        cairo_pattern_set_extend(p.get(), f.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(p.get(), f.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        // Cairo's fill takes no extra alpha, so the path becomes a clip and the pattern is painted
        // through it. Restoring drops the clip but not the path, which is outside Cairo's saved
        // state and is still needed for the stroke.
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_set_source(cr, p.get());
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
        return;
    }
    }
}

void strokePath(cairo_t* cr, const StrokeStyle& s, const ColorTransform& ct) {
    Rgba c = transformed(s.color, ct);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_set_line_join(cr, s.roundJoins ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (s.hairline) {
        // One device pixel whatever the transform.
        cairo_save(cr);
        // The points were transformed when they were added to the path, so resetting the matrix
        // now changes only the pen. In the other branch the width is in user units and scales with
        // the drawing.
        cairo_identity_matrix(cr);
        cairo_set_line_width(cr, 1);
        cairo_stroke_preserve(cr);
        cairo_restore(cr);
    } else {
        cairo_set_line_width(cr, s.width);
        cairo_stroke_preserve(cr);
    }
}

// The affine map from bitmap pixels (uv times the bitmap size) to user space for one textured triangle.
std::optional<Matrix> uvMap(Point t0, Point t1, Point t2, Point p0, Point p1, Point p2) {
    // Each matrix takes the unit triangle (0,0), (1,0), (0,1) to one set of corners, so going back
    // through `uv` and on through `pos` maps texels to positions. With texels (0,0), (10,0),
    // (0,10) placed at (5,5), (25,5), (5,25), texel (5,0) becomes (0.5,0) and then (15,5).
    Matrix uv{t1.x - t0.x, t1.y - t0.y, t2.x - t0.x, t2.y - t0.y, t0.x, t0.y};
    Matrix pos{p1.x - p0.x, p1.y - p0.y, p2.x - p0.x, p2.y - p0.y, p0.x, p0.y};
    double det = uv.determinant();
    // Texture corners that coincide or lie on one line have no inverse; the caller then skips the
    // triangle.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return std::nullopt;
    return pos * uv.inverted();
}

void drawMesh(cairo_t* cr, const GraphicsItem& item, const ColorTransform& ct) {
    const TriangleMesh& m = *item.mesh;
    if (item.fill.kind == FillStyle::Kind::None) return;
    // Without indices, each three consecutive vertices form a triangle. Leftovers are dropped: 7
    // vertices make 2 triangles.
    size_t tris = m.indices.empty() ? m.vertices.size() / 3 : m.indices.size() / 3;
    bool useUvs =
        item.fill.kind == FillStyle::Kind::Bitmap && item.fill.bitmap && m.uvs.size() == m.vertices.size();
    double bw = item.fill.bitmap ? item.fill.bitmap->width() : 0,
           bh = item.fill.bitmap ? item.fill.bitmap->height() : 0;
    for (size_t t = 0; t < tris; ++t) {
        size_t idx[3];
        bool ok = true;
        for (size_t k = 0; k < 3; ++k) {
            long i = m.indices.empty() ? long(t * 3 + k) : long(m.indices[t * 3 + k]);
            // Once a corner fails, `ok` stays false and the remaining indices are not used to read
            // vertices. One bad corner loses its triangle, not the mesh.
            ok = ok && i >= 0 && size_t(i) < m.vertices.size() && finitePoint(m.vertices[size_t(i)]);
            idx[k] = ok ? size_t(i) : 0;
        }
        if (!ok) continue;
        const Point &a = m.vertices[idx[0]], &b = m.vertices[idx[1]], &c = m.vertices[idx[2]];
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_line_to(cr, c.x, c.y);
        cairo_close_path(cr);
        std::optional<Matrix> map;
        if (useUvs) {
            auto px = [&](size_t i) { return Point{m.uvs[i].x * bw, m.uvs[i].y * bh}; };
            map = uvMap(px(idx[0]), px(idx[1]), px(idx[2]), a, b, c);
            if (!map) {
                cairo_new_path(cr);
                continue;
            }
        }
        fillPath(cr, item.fill, ct, map);
        // `fillPath` keeps the path; left in place, this triangle would be filled again together
        // with the next one.
        cairo_new_path(cr);
    }
}

} // namespace

bool Rasterizer::finite(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

void Rasterizer::setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairoMatrix(m, &cm);
    cairo_set_matrix(cr, &cm);
}

// The surface borrows the bitmap's memory and does not own it, so the bitmap must outlive it.
CairoSurfacePtr Rasterizer::wrap(const BitmapData& bmp) {
    // Cairo only reads through this surface; the const_cast never leads to a write.
    auto* px = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bmp.data()));
    return CairoSurfacePtr(cairo_image_surface_create_for_data(px, CAIRO_FORMAT_ARGB32, bmp.width(),
                                                               bmp.height(), bmp.stride()));
}

// Works in place on premultiplied pixels: the colour is divided by alpha, transformed, and
// multiplied by the new alpha. 0x80400000 has alpha 128 and red 64, which is 127.5 undivided; with
// rm 2 it becomes 255, stored as 128, giving 0x80800000.
void Rasterizer::transformPixels(unsigned char* data, int width, int height, int stride,
                                 const ColorTransform& ct) {
    auto chan = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 255.0) : 0.0; };
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            // This also avoids dividing by zero below, and means an alpha offset does not make
            // fully transparent pixels visible.
            if (a == 0) continue; // no coverage: nothing to tint
            double r = ((p >> 16) & 0xFF) * 255.0 / a, g = ((p >> 8) & 0xFF) * 255.0 / a,
                   b = (p & 0xFF) * 255.0 / a;
            double na = chan(a * ct.am + ct.ao);
            double nr = chan(r * ct.rm + ct.ro), ng = chan(g * ct.gm + ct.go), nb = chan(b * ct.bm + ct.bo);
            // Since `v` is at most 255, the product never exceeds the new alpha, as premultiplied
            // pixels require.
            auto pm = [&](double v) { return uint32_t(std::lround(v * na / 255)); };
            row[x] = (uint32_t(std::lround(na)) << 24) | (pm(nr) << 16) | (pm(ng) << 8) | pm(nb);
        }
    }
}

void Rasterizer::drawItem(cairo_t* cr, const GraphicsItem& item, const ColorTransform& ct) {
    // A mesh is drawn with its fill only; the item's path and stroke are not consulted.
    if (item.mesh) {
        drawMesh(cr, item, ct);
        return;
    }
    if (item.path.empty()) return;
    cairo_new_path(cr);
    if (!buildPath(cr, item.path)) return;
    fillPath(cr, item.fill, ct);
    if (item.stroke.active()) strokePath(cr, item.stroke, ct);
    cairo_new_path(cr);
}

void Rasterizer::drawGraphics(cairo_t* cr, const Graphics& g, const ColorTransform& ct, size_t first,
                              size_t last) {
    auto& items = g.items();
    // Clamping lets a caller pass a `last` beyond the end to mean all remaining items.
    last = std::min(last, items.size());
    for (size_t i = first; i < last; ++i)
        drawItem(cr, items[i], ct);
}

void Rasterizer::drawText(cairo_t* cr, const TextLabel& label, const ColorTransform& ct) {
    double w = label.boxWidth(), h = label.boxHeight();
    const TextStyle& st = label.style();
    // Written as a negated comparison so that a NaN size is rejected too.
    if (label.text().empty() || !(w > 0) || !(h > 0)) return;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    TextLayout layout(cr, label.text(), st, st.multiline ? w : 0);
    double x = -label.scrollH();
    if (!st.multiline) {
        // Alignment places a text that fits; an overflowing one starts at the left and scrolls.
        double room = std::max(0.0, w - layout.size().x);
        // In a box 100 wide, a text of 60 leaves room 40 and starts at 20 when centred or 40 when
        // right-aligned; a text of 130 leaves room 0.
        if (st.align == TextStyle::Align::Center) x += room / 2;
        if (st.align == TextStyle::Align::Right) x += room;
    }
    Rgba c = transformed(Color{st.color & 0xFFFFFF, 1}, ct);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_move_to(cr, x, 0);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

void Rasterizer::drawBitmap(cairo_t* cr, const BitmapData& bmp, bool smooth, const ColorTransform& ct) {
    if (bmp.width() <= 0 || bmp.height() <= 0) return;
    double alpha = 1;
    auto surf = bitmapSurface(bmp, ct, &alpha);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, bmp.width(), bmp.height());
    // Painting covers the whole clip, so the box keeps smoothing from leaving a soft rim outside
    // the bitmap.
    cairo_clip(cr);
    cairo_set_source_surface(cr, surf.get(), 0, 0);
    // The filter belongs to the pattern that setting the source has just created, so it cannot be
    // set earlier.
    cairo_pattern_set_filter(cairo_get_source(cr), smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// The checks are independent: a node's vector graphics come first, with its text or bitmap on top.
void Rasterizer::drawContent(cairo_t* cr, const DisplayNode& node, const ColorTransform& ct) {
    if (auto* g = node.graphicsIfAny()) drawGraphics(cr, *g, ct);
    if (auto* t = dynamic_cast<const TextLabel*>(&node)) drawText(cr, *t, ct);
    if (auto* b = dynamic_cast<const Bitmap*>(&node))
        if (b->bitmapData()) drawBitmap(cr, *b->bitmapData(), b->smoothing, ct);
}

ColorTransform Rasterizer::localColor(const DisplayNode& node) {
    return ColorTransform{1, 1, 1, node.alpha()}.concat(node.colorTransform());
}

// Read from the right: mask space to stage, stage to the masked node's space, then to the device.
// With plain offsets, a mask at stage x 120 over a node at stage x 100 that is drawn at device x
// 10 lands at 30.
Matrix Rasterizer::maskMatrix(const DisplayNode& masked, const DisplayNode& mask,
                              const Matrix& maskedDevice) {
    return maskedDevice * masked.stageMatrix().inverted() * mask.stageMatrix();
}

namespace {

// Both parts count, since a positive offset gives visible alpha even with a multiplier of 0.
bool drawsNothing(const ColorTransform& ct) {
    return ct.am <= 0 && ct.ao <= 0;
}

void drawBody(cairo_t* cr, const DisplayNode& node, const Matrix& m, const ColorTransform& ct, bool asMask);

void drawNode(cairo_t* cr, const DisplayNode& node, const Matrix& m, const ColorTransform& ct, bool asMask) {
    // A non-finite matrix drops the node with its whole subtree before it can put the context into
    // an error state.
    if (!Rasterizer::finite(m)) return;
    // Inside a mask tree, masks set on nodes are ignored.
    const DisplayNode* mask = asMask ? nullptr : node.mask();
    if (!mask) {
        drawBody(cr, node, m, ct, asMask);
        return;
    }
    // Content and mask are drawn into separate temporary groups, then the content is painted
    // through the mask's alpha. Popping a group also restores the matrix that `drawBody` replaced
    // inside it.
    cairo_push_group(cr);
    drawBody(cr, node, m, ct, false);
    PatternPtr content(cairo_pop_group(cr));
    cairo_push_group(cr);
    Rasterizer::drawMaskTree(cr, *mask, Rasterizer::maskMatrix(node, *mask, m));
    PatternPtr coverage(cairo_pop_group(cr));
    // Both groups are placed for the transformation in force now: keep it until they are used.
    cairo_set_source(cr, content.get());
    cairo_mask(cr, coverage.get());
}

void drawBody(cairo_t* cr, const DisplayNode& node, const Matrix& m, const ColorTransform& ct, bool asMask) {
    // This replaces the context's matrix instead of adding to it, so `m` must already be the full
    // map to the device. Children leave their own matrix behind, which is why the node's content
    // is drawn before them.
    Rasterizer::setMatrix(cr, m);
    Rasterizer::drawContent(cr, node, ct);
    for (auto& child : node.children()) {
        // A node serving as a mask is not painted as a child; `drawNode` draws it for the node it
        // cuts.
        if (!child || !child->visible() || child->isMask()) continue;
        // In a mask tree the transform passes down unchanged, so a child's own alpha or tint
        // cannot weaken the mask.
        ColorTransform cct = asMask ? ct : ct.concat(Rasterizer::localColor(*child));
        if (drawsNothing(cct)) continue;
        drawNode(cr, *child, m * child->localMatrix(), cct, asMask);
    }
}

} // namespace

// The root is drawn with `m` and `ct` as given: its own local matrix, alpha, colour transform and
// visibility are not applied here, so the caller includes what it wants of them.
void Rasterizer::drawTree(cairo_t* cr, const DisplayNode& node, const Matrix& m, const ColorTransform& ct) {
    cairo_save(cr);
    drawNode(cr, node, m, ct, false);
    cairo_restore(cr);
}

// A multiplier of 0 with an offset of 255 turns each alpha into 1, even that of a colour with
// alpha 0. Bitmap pixels without coverage stay empty, because `transformPixels` skips them.
void Rasterizer::drawMaskTree(cairo_t* cr, const DisplayNode& mask, const Matrix& m) {
    // Masks cut by their drawn outline, whatever the colours and alpha they are drawn with.
    ColorTransform opaque{1, 1, 1, 0, 0, 0, 0, 255};
    cairo_save(cr);
    drawNode(cr, mask, m, opaque, true);
    cairo_restore(cr);
}

} // namespace rt
