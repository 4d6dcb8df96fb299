#include "runtime/render/TextureCache.h"

#include "runtime/core/Log.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/Rasterizer.h"

#include <algorithm>
#include <cstring>

namespace rt {

namespace {

constexpr uint64_t kSplitTexels = 128 * 1024; // rasterisations this large are shared out in bands

BlockFill classify(const uint32_t* px, int stride, int w, int h) {
    uint32_t all = 0xFFFFFFFFu, any = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px + size_t(y) * size_t(stride);
        for (int x = 0; x < w; ++x) {
            all &= row[x];
            any |= row[x];
        }
    }
    if (any == 0) return BlockFill::Empty;
    return (all >> 24) == 0xFF ? BlockFill::Opaque : BlockFill::Mixed;
}

void paint(const DrawItem& it, cairo_t* cr, const Matrix& toTexture) {
    const DisplayNode& n = *it.source.node;
    switch (it.source.kind) {
    case DrawSource::Kind::Drawing:
        Rasterizer::drawGraphics(cr, *n.graphicsIfAny(), it.baked, it.source.first, it.source.last);
        break;
    case DrawSource::Kind::Text:
        Rasterizer::drawText(cr, static_cast<const TextLabel&>(n), it.baked);
        break;
    case DrawSource::Kind::Bitmap: {
        const auto& b = static_cast<const Bitmap&>(n);
        Rasterizer::drawBitmap(cr, *b.bitmapData(), b.smoothing, it.baked);
        break;
    }
    case DrawSource::Kind::Masked:
        Rasterizer::drawTree(cr, n, toTexture, it.baked);
        break;
    }
}

} // namespace

bool TextureEntry::needsRaster(const PixelRect& r) const {
    if (r.empty()) return false;
    bool unknown = false;
    for (int by = r.y / kBlock; !unknown && by * kBlock < r.bottom(); ++by)
        for (int bx = r.x / kBlock; !unknown && bx * kBlock < r.right(); ++bx)
            unknown = block(bx, by) == BlockFill::Unknown;
    if (!unknown) return false;
    const PixelRect inWindow{r.x + window.x, r.y + window.y, r.w, r.h};
    return std::any_of(parts.begin(), parts.end(),
                       [&](const PixelRect& p) { return !p.intersected(inWindow).empty(); });
}

void TextureEntry::sortBlocks(const uint32_t* at, int stride, const PixelRect& r) {
    for (int by = r.y / kBlock; by * kBlock < r.bottom(); ++by)
        for (int bx = r.x / kBlock; bx * kBlock < r.right(); ++bx) {
            const PixelRect k = PixelRect{bx * kBlock, by * kBlock, kBlock, kBlock}.intersected(r);
            block(bx, by) =
                classify(at + size_t(k.y - r.y) * size_t(stride) + size_t(k.x - r.x), stride, k.w, k.h);
        }
}

TextureEntry& TextureCache::entry(uint64_t node, int slot) {
    TextureEntry& e = entries_[Key{node, slot}];
    if (e.serial == 0) e.serial = ++nextSerial_;
    return e;
}

bool TextureCache::pickWindow(TextureEntry& e, const PixelRect& shows, int outW, int outH) {
    const int maxSide = out_.maxTextureSize();
    PixelRect w = e.full;
    auto fit = [&](int& pos, int& len, int full0, int fullLen, int show0, int showLen, int margin) {
        const int want = std::min({fullLen, showLen + 2 * margin, maxSide});
        if (want >= fullLen) return true;
        if (showLen > want) return false;
        pos = std::clamp(show0 - (want - showLen) / 2, full0, full0 + fullLen - want);
        len = want;
        return true;
    };
    if (!fit(w.x, w.w, e.full.x, e.full.w, shows.x, shows.w, outW / 2 + kTile) ||
        !fit(w.y, w.h, e.full.y, e.full.h, shows.y, shows.h, outH / 2 + kTile)) {
        Log::warnOnce("Renderer.huge", "Renderer: a drawing zoomed beyond the largest texture is not shown");
        return false;
    }
    if (!e.tex || e.tex->width() != w.w || e.tex->height() != w.h) {
        e.tex.reset(); // its memory serves the new one
        e.tex = out_.makeTexture(w.w, w.h);
        if (!e.tex) {
            e.window = {};
            e.blocks.clear();
            return false;
        }
    }
    e.window = w;
    ++e.version;
    e.blockCols = (w.w + kBlock - 1) / kBlock;
    const int blockRows = (w.h + kBlock - 1) / kBlock;
    e.blocks.assign(size_t(e.blockCols) * size_t(blockRows), BlockFill::Empty);
    for (const PixelRect& p : e.parts) {
        const PixelRect in = PixelRect{p.x - w.x, p.y - w.y, p.w, p.h}.intersected({0, 0, w.w, w.h});
        if (in.empty()) continue;
        for (int by = in.y / kBlock; by * kBlock < in.bottom(); ++by)
            std::fill_n(&e.block(in.x / kBlock, by), (in.right() - 1) / kBlock - in.x / kBlock + 1,
                        BlockFill::Unknown);
    }
    return true;
}

void TextureCache::raster(const DrawItem& it, const PixelRect& r) {
    TextureEntry& e = *it.entry;
    int stride = 0;
    uint32_t* px = out_.lock(*e.tex, r, stride);
    if (!px) return;
    // Large drawings go in bands of tiles shared with the pool. Text and masked subtrees stay on this
    // thread: each thread would load its own fonts.
    const bool split =
        r.h > kTile && uint64_t(r.w) * uint64_t(r.h) >= kSplitTexels &&
        (it.source.kind == DrawSource::Kind::Drawing || it.source.kind == DrawSource::Kind::Bitmap);
    const size_t bands = split ? size_t((r.h + kTile - 1) / kTile) : 1;
    pool_.run(bands, [&](size_t band) {
        const PixelRect b =
            split ? PixelRect{r.x, r.y + int(band) * kTile, r.w, std::min(kTile, r.h - int(band) * kTile)}
                  : r;
        uint32_t* at = px + size_t(b.y - r.y) * size_t(stride);
        for (int y = 0; y < b.h; ++y)
            std::memset(at + size_t(y) * size_t(stride), 0, size_t(b.w) * 4);
        {
            CairoSurfacePtr surf(cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(at), CAIRO_FORMAT_ARGB32, b.w, b.h, stride * 4));
            CairoPtr cr(cairo_create(surf.get()));
            const Matrix toTexture{e.fx, 0, 0, e.fy, -double(e.window.x + b.x), -double(e.window.y + b.y)};
            Rasterizer::setMatrix(cr.get(), toTexture);
            paint(it, cr.get(), toTexture);
            cr.reset();
            cairo_surface_flush(surf.get());
        }
        e.sortBlocks(at, stride, b);
    });
    out_.unlock(*e.tex, r);
    ++rasters_;
    rasterTexels_ += uint64_t(r.w) * uint64_t(r.h);
}

void TextureCache::collect(uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = frame - it->second.used > kKeepFrames ? entries_.erase(it) : std::next(it);
}

size_t TextureCache::textureCount() const {
    size_t n = 0;
    for (auto& [k, e] : entries_)
        n += e.tex ? 1 : 0;
    return n;
}

} // namespace rt
