/*
 * Places and hashes single draws, and turns decided ones into compositor calls. A draw goes down
 * whole, or, if it is plain, one band of rows at a time. Items point by index into the runs and
 * meshes of their list, so they can be composited only with that list and only until it is
 * cleared.
 */
#include "runtime/render/DrawList.h"

#include "runtime/render/DrawHash.h"
#include "runtime/render/TextureCache.h"

#include <cmath>

namespace rt {

void DrawItem::place() {
    const Matrix& m = toOutput;
    constexpr double eps = 1e-6;
    // The bound on tx and ty keeps the casts to int below in range.
    axis = std::fabs(m.a - 1) < eps && std::fabs(m.d - 1) < eps && std::fabs(m.b) < eps &&
           std::fabs(m.c) < eps && std::fabs(m.tx) < 1e7 && std::fabs(m.ty) < 1e7;
    if (axis) {
        // Halves round up, below zero too: 10.5 gives 11 and -2.5 gives -2.
        ox = int(std::floor(m.tx + 0.5));
        oy = int(std::floor(m.ty + 0.5));
    }
}

void DrawItem::setHash(uint64_t texture, uint64_t version) {
    uint64_t h = mix(mix(uint64_t(kind) + 1, texture), version);
    for (double v : {toOutput.a, toOutput.b, toOutput.c, toOutput.d, toOutput.tx, toOutput.ty, tint.r, tint.g,
                     tint.b, tint.a})
        h = mix(h, v);
    hash = mix(mix(h, clip), uint64_t(smooth));
}

void DrawList::clear() {
    items.clear();
    runs.clear();
    meshCount = 0;
}

// Does not claim the slot: until the caller raises meshCount, the next call returns the same one.
// A slot used before still holds its old contents, and growing the vector invalidates references
// taken earlier.
DrawMesh& DrawList::nextMesh() {
    if (meshCount == meshes.size()) meshes.emplace_back();
    return meshes[meshCount];
}

void DrawList::composite(const DrawItem& it, Compositor& to) const {
    if (!it.shown) return;
    to.setClip(it.clip);
    switch (it.kind) {
    case DrawItem::Kind::Texture: {
        CompositorTexture& tex = *it.entry->tex;
        // Off the pixel grid the whole texture is drawn and the runs are ignored.
        if (!it.axis) {
            to.draw(tex, it.toOutput, it.tint, true);
            return;
        }
        for (size_t i = it.firstRun; i < it.firstRun + it.runCount; ++i) {
            const DrawRun& r = runs[i];
            if (r.solid)
                to.blitSolid(tex, r.src, it.ox + r.src.x, it.oy + r.src.y, it.tint, r.solid);
            else
                to.blit(tex, r.src, it.ox + r.src.x, it.oy + r.src.y, it.tint, r.opaque);
        }
        return;
    }
    case DrawItem::Kind::Bitmap:
        if (it.axis)
            to.blit(*it.bitmap, {0, 0, it.bitmap->width(), it.bitmap->height()}, it.ox, it.oy, it.tint,
                    false);
        else
            to.draw(*it.bitmap, it.toOutput, it.tint, it.smooth);
        return;
    case DrawItem::Kind::Mesh: {
        const DrawMesh& m = meshes[it.mesh];
        // The vertices are already in output pixels, so toOutput is not applied.
        to.triangles(m.tex, m.vertices, m.indices, m.tint);
        return;
    }
    }
}

// The band overload relies on this: it passes no tint or matrix on, and would take a mesh for a
// texture.
bool DrawList::plain(const DrawItem& it) {
    return !it.shown || (it.axis && it.kind != DrawItem::Kind::Mesh && it.tint.identity());
}

void DrawList::composite(const DrawItem& it, Compositor& to, const PixelRect& band) const {
    if (!it.shown) return;
    const PixelRect clip = it.clip.intersected(band);
    if (clip.empty()) return;
    if (it.kind == DrawItem::Kind::Bitmap) {
        to.blitWithin(clip, *it.bitmap, {0, 0, it.bitmap->width(), it.bitmap->height()}, it.ox, it.oy, false,
                      0);
        return;
    }
    CompositorTexture& tex = *it.entry->tex;
    for (size_t i = it.firstRun; i < it.firstRun + it.runCount; ++i) {
        const DrawRun& r = runs[i];
        const int y = it.oy + r.src.y;
        // Rows end exclusively: for a clip starting at row 64, a run at 48 of height 16 is
        // skipped.
        if (y >= clip.bottom() || y + r.src.h <= clip.y) continue;
        to.blitWithin(clip, tex, r.src, it.ox + r.src.x, y, r.opaque, r.solid);
    }
}

uint64_t DrawList::texels(const DrawItem& it) const {
    if (!it.shown) return 0;
    // A bitmap counts in full, even where its clip cuts it.
    if (it.kind == DrawItem::Kind::Bitmap)
        return uint64_t(it.bitmap->width()) * uint64_t(it.bitmap->height());
    uint64_t n = 0;
    for (size_t i = it.firstRun; i < it.firstRun + it.runCount; ++i)
        n += uint64_t(runs[i].src.w) * uint64_t(runs[i].src.h);
    return n;
}

} // namespace rt
