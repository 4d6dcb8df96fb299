#include "runtime/render/DrawList.h"

#include "runtime/render/DrawHash.h"
#include "runtime/render/TextureCache.h"

#include <cmath>

namespace rt {

void DrawItem::place() {
    const Matrix& m = toOutput;
    constexpr double eps = 1e-6;
    axis = std::fabs(m.a - 1) < eps && std::fabs(m.d - 1) < eps && std::fabs(m.b) < eps &&
           std::fabs(m.c) < eps && std::fabs(m.tx) < 1e7 && std::fabs(m.ty) < 1e7;
    if (axis) {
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
        to.triangles(m.tex, m.vertices, m.indices, m.tint);
        return;
    }
    }
}

} // namespace rt
