#include "runtime/render/TextureCache.h"

#include "runtime/core/Log.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/Rasterizer.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include <malloc.h>
#include <sys/mman.h>

namespace rt {

namespace {

constexpr uint64_t kSplitTexels = 128 * 1024; // rasterisations this large are shared out in bands
constexpr int kPad = TextureCache::kPad;
// Texels below which a texture is not worth giving up to a layer, nor below a sixteenth of the output:
// painting it again costs about what a label's layout does, and a small layer may change a few frames on (the
// race's lap count).
constexpr size_t kSleepTexels = 64 * 1024;

Block classify(const uint32_t* px, int stride, int w, int h) {
    const uint32_t first = px[0];
    uint32_t all = 0xFFFFFFFFu, any = 0, differ = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px + size_t(y) * size_t(stride);
        for (int x = 0; x < w; ++x) {
            all &= row[x];
            any |= row[x];
            differ |= row[x] ^ first;
        }
    }
    if (any == 0) return {BlockFill::Empty};
    if ((all >> 24) != 0xFF) return {BlockFill::Mixed};
    return {BlockFill::Opaque, differ == 0 ? first : 0};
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

// The texel rectangle a drawing's run covers whole where it is one axis-aligned rectangle filled with a
// single colour and nothing else.
std::optional<Rect> solidRect(const DrawItem& it, const TextureEntry& e) {
    if (it.source.kind != DrawSource::Kind::Drawing) return std::nullopt;
    const Graphics* g = it.source.node->graphicsIfAny();
    if (!g || std::min(it.source.last, g->items().size()) != it.source.first + 1) return std::nullopt;
    const GraphicsItem& gi = g->items()[it.source.first];
    if (gi.mesh || gi.stroke.active() || gi.fill.kind != FillStyle::Kind::Solid) return std::nullopt;
    const auto lines = Graphics::flatten(gi.path);
    if (lines.size() != 1) return std::nullopt;
    std::vector<Point> p = lines[0];
    if (p.size() == 5 && p[4].x == p[0].x && p[4].y == p[0].y) p.pop_back();
    if (p.size() != 4) return std::nullopt;
    // Each side along an axis, and the corners two x and two y apart: a rectangle.
    for (size_t i = 0; i < 4; ++i) {
        const Point &a = p[i], &b = p[(i + 1) % 4];
        if ((a.x == b.x) == (a.y == b.y)) return std::nullopt;
    }
    if (p[0].x == p[2].x || p[0].y == p[2].y) return std::nullopt;
    const double x0 = std::min(p[0].x, p[2].x) * e.fx, x1 = std::max(p[0].x, p[2].x) * e.fx;
    const double y0 = std::min(p[0].y, p[2].y) * e.fy, y1 = std::max(p[0].y, p[2].y) * e.fy;
    return Rect{x0, y0, x1 - x0, y1 - y0};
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
            blockAt(bx, by) =
                classify(at + size_t(k.y - r.y) * size_t(stride) + size_t(k.x - r.x), stride, k.w, k.h);
        }
}

TextureEntry& TextureCache::entry(uint64_t node, int slot, int piece) {
    TextureEntry& e = entries_[Key{node, slot, piece}];
    if (e.serial == 0) e.serial = ++nextSerial_;
    return e;
}

void TextureCache::cut(TextureEntry& e, int64_t outputTexels) {
    constexpr size_t kMaxPieces = 16;
    e.pieces.clear();
    const int cols = (e.full.w + kTile - 1) / kTile, rows = (e.full.h + kTile - 1) / kTile;
    if (cols * rows < 4 || int64_t(cols) * rows > 1 << 16) return;
    std::vector<uint8_t> inked(size_t(cols) * size_t(rows), 0);
    for (const PixelRect& p : e.parts) {
        const PixelRect in =
            PixelRect{p.x - kPad - e.full.x, p.y - kPad - e.full.y, p.w + 2 * kPad, p.h + 2 * kPad}
                .intersected({0, 0, e.full.w, e.full.h});
        if (in.empty()) continue;
        for (int ty = in.y / kTile; ty * kTile < in.bottom(); ++ty)
            std::fill_n(&inked[size_t(ty) * size_t(cols) + size_t(in.x / kTile)],
                        (in.right() - 1) / kTile - in.x / kTile + 1, 1);
    }
    // Runs of inked tiles row by row; a run below one with the same columns makes it taller.
    std::vector<PixelRect> runs;
    size_t prevFirst = 0, prevCount = 0;
    int64_t area = 0;
    for (int ty = 0; ty < rows; ++ty) {
        const size_t first = runs.size();
        for (int tx = 0; tx < cols;) {
            if (!inked[size_t(ty) * size_t(cols) + size_t(tx)]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end + 1 < cols && inked[size_t(ty) * size_t(cols) + size_t(end + 1)])
                ++end;
            runs.push_back({tx, ty, end - tx + 1, 1});
            area += end - tx + 1;
            tx = end + 1;
        }
        const size_t count = runs.size() - first;
        bool same = count == prevCount && count > 0;
        for (size_t i = 0; same && i < count; ++i)
            same = runs[first + i].x == runs[prevFirst + i].x && runs[first + i].w == runs[prevFirst + i].w &&
                   runs[prevFirst + i].bottom() == ty;
        if (same) {
            for (size_t i = 0; i < count; ++i)
                ++runs[prevFirst + i].h;
            runs.resize(first);
            continue;
        }
        prevFirst = first;
        prevCount = count;
        if (runs.size() > kMaxPieces) return;
    }
    // Worth it where a good part of the drawing's box is left out, or where the box is larger than the
    // output: then what shows is often only some of its pieces (the sides of the border on a wide screen).
    const bool large = int64_t(e.full.w) * e.full.h > outputTexels;
    if (runs.size() < 2 || (area * 4 > int64_t(cols) * rows * 3 && !large)) return;
    // Each piece as tight as the parts in it allow.
    for (const PixelRect& r : runs) {
        const PixelRect tiles =
            PixelRect{e.full.x + r.x * kTile, e.full.y + r.y * kTile, r.w * kTile, r.h * kTile}.intersected(
                e.full);
        PixelRect inked;
        for (const PixelRect& p : e.parts)
            inked = inked.united(
                PixelRect{p.x - kPad, p.y - kPad, p.w + 2 * kPad, p.h + 2 * kPad}.intersected(tiles));
        e.pieces.push_back(inked);
    }
}

bool TextureCache::pickWindow(TextureEntry& e, const PixelRect& shows, int outW, int outH) {
    const int maxSide = out_.maxTextureSize();
    if (!e.window.empty()) e.moving = true;
    // Along one axis: what shows and the margin, from a tile boundary of the drawing, so that moving the
    // window keeps whole blocks and rasterises in the tiles it always does.
    auto fit = [&](int& pos, int& len, int full0, int fullLen, int show0, int showLen, int margin) {
        const int fullEnd = full0 + fullLen;
        int lo = std::max(full0, show0 - margin), hi = std::min(fullEnd, show0 + showLen + margin);
        if (hi - lo > maxSide) {
            lo = std::max(full0, show0 - (maxSide - showLen) / 2);
            hi = std::min(fullEnd, lo + maxSide);
        }
        lo = full0 + (lo - full0) / kTile * kTile;
        if (hi - lo > maxSide) hi = lo + maxSide;
        if (show0 < lo || show0 + showLen > hi) return false;
        pos = lo;
        len = hi - lo;
        return true;
    };
    PixelRect w;
    if (!fit(w.x, w.w, e.full.x, e.full.w, shows.x, shows.w, e.moving ? outW / 2 + kTile : kTile) ||
        !fit(w.y, w.h, e.full.y, e.full.h, shows.y, shows.h, e.moving ? outH / 2 + kTile : kTile)) {
        Log::warnOnce("Renderer.huge", "Renderer: a drawing zoomed beyond the largest texture is not shown");
        return false;
    }
    // What both windows hold is copied over with its blocks, where the texture can be read back. Asleep, it
    // holds nothing to copy.
    e.asleep = false;
    std::unique_ptr<CompositorTexture> old = std::move(e.tex);
    if (old && old->solid()) old.reset(); // made again for the new window, which may not be all one colour
    const PixelRect was = e.window, both = was.intersected(w);
    const std::vector<Block> wasBlocks = std::move(e.blocks);
    const int wasCols = e.blockCols;
    const bool keep = old && !both.empty() && !wasBlocks.empty();
    if (keep)
        e.tex = out_.makeMovedTexture(w.w, w.h);
    else if (old && old->width() == w.w && old->height() == w.h)
        e.tex = std::move(old); // its memory serves the new window
    e.window = w;
    ++e.version;
    resetBlocks(e);
    std::vector<PixelRect> painted = std::move(e.paints);
    e.paints.clear();
    e.repaintable = true;
    if (!keep || !e.tex ||
        !out_.copyTexels(*old, {both.x - was.x, both.y - was.y, both.w, both.h}, *e.tex, both.x - w.x,
                         both.y - w.y))
        return true;
    // The texels kept came from rectangles painted into the old window; one the new window cuts cannot be
    // painted again.
    for (const PixelRect& p : painted) {
        if (w.contains(p))
            e.paints.push_back(p);
        else if (!p.intersected(w).empty())
            e.repaintable = false;
    }
    // Both windows start on tiles of the drawing, so their blocks meet whole; one cut short at the old
    // window's edge was sorted by fewer texels than it may now hold.
    for (int by = 0; by * kBlock < both.h; ++by)
        for (int bx = 0; bx * kBlock < both.w; ++bx) {
            const int ox = (both.x - was.x) / kBlock + bx, oy = (both.y - was.y) / kBlock + by;
            const Block& b = wasBlocks[size_t(oy) * size_t(wasCols) + size_t(ox)];
            const bool whole = (ox + 1) * kBlock <= was.w && (oy + 1) * kBlock <= was.h;
            if (whole && b.fill != BlockFill::Unknown && b.fill != BlockFill::Blank)
                e.blockAt((both.x - w.x) / kBlock + bx, (both.y - w.y) / kBlock + by) = b;
        }
    return true;
}

void TextureCache::resetBlocks(TextureEntry& e) {
    const PixelRect& w = e.window;
    e.blockCols = (w.w + kBlock - 1) / kBlock;
    const int blockRows = (w.h + kBlock - 1) / kBlock;
    e.blocks.assign(size_t(e.blockCols) * size_t(blockRows), {BlockFill::Blank});
    for (const PixelRect& p : e.parts) {
        const PixelRect in = PixelRect{p.x - w.x, p.y - w.y, p.w, p.h}.intersected({0, 0, w.w, w.h});
        if (in.empty()) continue;
        for (int by = in.y / kBlock; by * kBlock < in.bottom(); ++by)
            std::fill_n(&e.blockAt(in.x / kBlock, by), (in.right() - 1) / kBlock - in.x / kBlock + 1,
                        Block{BlockFill::Unknown});
    }
}

bool TextureCache::ensureTexture(TextureEntry& e) {
    if (!e.tex && !e.window.empty()) e.tex = out_.makeTexture(e.window.w, e.window.h);
    return e.tex != nullptr;
}

bool TextureCache::makeSolid(const DrawItem& it, TextureEntry& e) {
    const std::optional<Rect> r = solidRect(it, e);
    const PixelRect& w = e.window;
    if (!r || w.empty() || r->x > w.x || r->y > w.y || r->right() < w.right() || r->bottom() < w.bottom() ||
        std::any_of(e.blocks.begin(), e.blocks.end(),
                    [](const Block& b) { return b.fill == BlockFill::Blank; }))
        return false;
    // Its one texel value as Cairo makes it, from a block painted as the texture's would be.
    uint32_t px[kBlock * kBlock] = {};
    {
        CairoSurfacePtr surf(cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(px), CAIRO_FORMAT_ARGB32, kBlock, kBlock, kBlock * 4));
        CairoPtr cr(cairo_create(surf.get()));
        const Matrix toTexture{e.fx, 0, 0, e.fy, -double(w.x), -double(w.y)};
        Rasterizer::setMatrix(cr.get(), toTexture);
        paint(it, cr.get(), toTexture);
        cr.reset();
        cairo_surface_flush(surf.get());
    }
    const Block b = classify(px, kBlock, std::min(kBlock, w.w), std::min(kBlock, w.h));
    if (b.fill != BlockFill::Opaque || b.solid == 0) return false;
    e.tex = out_.makeSolidTexture(w.w, w.h, b.solid);
    if (!e.tex) return false;
    std::fill(e.blocks.begin(), e.blocks.end(), b);
    return true;
}

bool TextureCache::lock(const RasterJob& j, Locked& out) {
    TextureEntry& e = *j.item->entry;
    wake(*j.item); // what it holds stays as it was under what is painted now
    if (!e.tex && makeSolid(*j.item, e)) return false;
    if (!ensureTexture(e)) return false;
    int stride = 0;
    uint32_t* px = out_.lock(*e.tex, j.r, stride);
    if (!px) return false;
    out = {j.item, j.r, px, stride};
    const PixelRect at{j.r.x + e.window.x, j.r.y + e.window.y, j.r.w, j.r.h};
    std::erase_if(e.paints, [&](const PixelRect& p) { return at.contains(p); });
    e.paints.push_back(at);
    return true;
}

void TextureCache::unlock(const Locked& l) {
    TextureEntry& e = *l.item->entry;
    e.painted = frame_;
    e.bare = false;
    out_.unlock(*e.tex, l.r);
    ++rasters_;
    rasterTexels_ += uint64_t(l.r.w) * uint64_t(l.r.h);
}

void TextureCache::bandsOf(const std::vector<Locked>& locked, std::vector<Band>& bands) {
    bands.clear();
    // Large drawings go in bands of tiles. Labels and masked subtrees, whose layout and groups cost most,
    // go first, then the largest, so that the threads end together. Pango keeps a font map for each.
    const auto banded = [](const Locked& l) {
        const auto kind = l.item->source.kind;
        return kind == DrawSource::Kind::Drawing || kind == DrawSource::Kind::Bitmap;
    };
    for (size_t i = 0; i < locked.size(); ++i) {
        const PixelRect& r = locked[i].r;
        if (!banded(locked[i]) || r.h <= kTile || uint64_t(r.w) * uint64_t(r.h) < kSplitTexels) {
            bands.push_back({i, r});
            continue;
        }
        for (int y = r.y; y < r.bottom(); y += kTile)
            bands.push_back({i, {r.x, y, r.w, std::min(kTile, r.bottom() - y)}});
    }
    std::stable_sort(bands.begin(), bands.end(), [&](const Band& a, const Band& b) {
        const bool la = !banded(locked[a.locked]), lb = !banded(locked[b.locked]);
        if (la != lb) return la;
        return uint64_t(a.b.w) * uint64_t(a.b.h) > uint64_t(b.b.w) * uint64_t(b.b.h);
    });
}

void TextureCache::paintBand(const Locked& l, const PixelRect& b) {
    const DrawItem& it = *l.item;
    TextureEntry& e = *it.entry;
    uint32_t* at = l.px + size_t(b.y - l.r.y) * size_t(l.stride) + size_t(b.x - l.r.x);
    for (int y = 0; y < b.h; ++y)
        std::memset(at + size_t(y) * size_t(l.stride), 0, size_t(b.w) * 4);
    {
        CairoSurfacePtr surf(cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(at), CAIRO_FORMAT_ARGB32, b.w, b.h, l.stride * 4));
        CairoPtr cr(cairo_create(surf.get()));
        const Matrix toTexture{e.fx, 0, 0, e.fy, -double(e.window.x + b.x), -double(e.window.y + b.y)};
        Rasterizer::setMatrix(cr.get(), toTexture);
        paint(it, cr.get(), toTexture);
        cr.reset();
        cairo_surface_flush(surf.get());
    }
    e.sortBlocks(at, l.stride, b);
}

void TextureCache::giveBackEmpty(TextureEntry& e) {
    constexpr uintptr_t kPage = 4096;
    const PixelRect all{0, 0, e.window.w, e.window.h};
    int stride = 0;
    uint32_t* px = out_.lock(*e.tex, all, stride);
    if (!px) return;
    const auto base = reinterpret_cast<uintptr_t>(px);
    // Whether texels [t, t1) all lie in empty blocks or blocks never written.
    const auto empty = [&](size_t t, size_t t1) {
        for (; t < t1;) {
            const size_t row = t / size_t(stride), col = t % size_t(stride);
            const size_t stop = std::min(t1, (row + 1) * size_t(stride)),
                         last = stop - 1 - row * size_t(stride);
            if (int(last) >= all.w) return false;
            for (size_t bx = col / kBlock; bx <= last / kBlock; ++bx)
                if (const BlockFill f = e.block(int(bx), int(row) / kBlock);
                    f != BlockFill::Empty && f != BlockFill::Blank)
                    return false;
            t = stop;
        }
        return true;
    };
    uintptr_t run = 0;
    const auto flush = [&](uintptr_t to) {
        if (run && to > run) madvise(reinterpret_cast<void*>(run), to - run, MADV_DONTNEED);
        run = 0;
    };
    const uintptr_t end = base + (size_t(all.h - 1) * size_t(stride) + size_t(all.w)) * 4;
    uintptr_t p = (base + kPage - 1) / kPage * kPage;
    for (; p + kPage <= end; p += kPage) {
        if (empty((p - base) / 4, (p + kPage - base) / 4)) {
            if (!run) run = p;
        } else {
            flush(p);
        }
    }
    flush(p);
    out_.unlock(*e.tex, all);
    e.bare = true;
}

void TextureCache::raster(const DrawItem& it, const PixelRect& r) {
    rasterAll({{&it, r}});
}

void TextureCache::rasterAll(const std::vector<RasterJob>& jobs) {
    std::vector<RasterJob> rest = jobs, later;
    std::vector<Locked> locked;
    std::vector<Band> bands;
    std::vector<const TextureEntry*> in;
    while (!rest.empty()) {
        // Where the compositor locks one rectangle of a texture at a time, a texture's further jobs wait
        // for the next round.
        locked.clear();
        later.clear();
        in.clear();
        for (const RasterJob& j : rest) {
            if (!out_.locksApart()) {
                if (std::find(in.begin(), in.end(), j.item->entry) != in.end()) {
                    later.push_back(j);
                    continue;
                }
                in.push_back(j.item->entry);
            }
            Locked l{};
            if (lock(j, l)) locked.push_back(l);
        }
        bandsOf(locked, bands);
        pool_.run(bands.size(), [&](size_t i) { paintBand(locked[bands[i].locked], bands[i].b); });
        for (const Locked& l : locked)
            unlock(l);
        rest.swap(later);
    }
}

void TextureCache::rasterBehind(const std::vector<RasterJob>& jobs) {
    settle();
    if (jobs.empty()) return;
    if (!out_.locksApart()) {
        rasterAll(jobs);
        return;
    }
    for (const RasterJob& j : jobs) {
        Locked l{};
        if (lock(j, l)) behind_.push_back(l);
    }
    bandsOf(behind_, behindBands_);
    pool_.start(behindBands_.size(), [this](size_t i) {
        const Band& b = behindBands_[i];
        paintBand(behind_[b.locked], b.b);
    });
}

void TextureCache::settle() {
    pool_.wait();
    for (const Locked& l : behind_)
        unlock(l);
    behind_.clear();
    behindBands_.clear();
}

bool TextureCache::rasterAhead(const DrawItem& it, uint64_t& spent, uint64_t allowance,
                               std::vector<RasterJob>* later) {
    const TextureEntry& e = *it.entry;
    const PixelRect all{0, 0, e.window.w, e.window.h};
    PixelRect shows;
    if (it.axis) {
        shows = PixelRect{it.clip.x - it.ox, it.clip.y - it.oy, it.clip.w, it.clip.h}.intersected(all);
    } else {
        const PixelRect under = boxOf(it.toOutput.inverted(), it.clip);
        shows = PixelRect{under.x - 1, under.y - 1, under.w + 2, under.h + 2}.intersected(all);
    }
    if (!e.needsRaster(shows)) return false;
    // Tile by tile, as drawing decides it (a block at the edge of what shows may hold ink only beyond it),
    // and per row of tiles the span from the first to the last one needed in one go, rows with the same
    // span together, while the allowance lasts.
    // As many whole rows of tiles of each span as the allowance leaves room for.
    const auto paint = [&](const PixelRect& need) {
        const uint64_t left = allowance > spent ? allowance - spent : 0;
        PixelRect r = need;
        if (const uint64_t fits = left / uint64_t(need.w); fits < uint64_t(need.h))
            r.h = int(fits) / kTile * kTile;
        if (r.empty()) return false;
        spent += uint64_t(r.w) * uint64_t(r.h);
        if (later)
            later->push_back({&it, r});
        else
            raster(it, r);
        return r == need;
    };
    return !tileSpans(
        shows, all, [&](const PixelRect& t) { return e.needsRaster(t); }, paint);
}

void TextureCache::clearBlank(TextureEntry& e, const PixelRect& r) {
    const PixelRect all{0, 0, e.window.w, e.window.h};
    for (int by = r.y / kBlock; by * kBlock < r.bottom(); ++by)
        for (int bx = r.x / kBlock; bx * kBlock < r.right();) {
            if (e.block(bx, by) != BlockFill::Blank) {
                ++bx;
                continue;
            }
            int end = bx;
            while ((end + 1) * kBlock < r.right() && e.block(end + 1, by) == BlockFill::Blank)
                ++end;
            const PixelRect run =
                PixelRect{bx * kBlock, by * kBlock, (end - bx + 1) * kBlock, kBlock}.intersected(all);
            int stride = 0;
            if (uint32_t* px = ensureTexture(e) ? out_.lock(*e.tex, run, stride) : nullptr) {
                for (int y = 0; y < run.h; ++y)
                    std::memset(px + size_t(y) * size_t(stride), 0, size_t(run.w) * 4);
                out_.unlock(*e.tex, run);
                std::fill(&e.blockAt(bx, by), &e.blockAt(end, by) + 1, Block{BlockFill::Empty});
            }
            bx = end + 1;
        }
}

void TextureCache::collect(uint64_t frame) {
    settle();
    for (auto it = entries_.begin(); it != entries_.end();) {
        TextureEntry& e = it->second;
        if (frame - std::max(e.used, e.seen) > kKeepFrames) {
            it = entries_.erase(it);
            continue;
        }
        // What was made ready to show and has not been drawn since gives its texels back once no longer
        // walked, so that a cutscene's next scene the game has gone past does not stay beside what shows
        // instead. One frame unwalked is not enough: a scene placed to fade in from nothing is passed over
        // on the frame it is placed.
        const bool given = e.drawn == e.coming && e.held < e.coming && frame - e.seen > 1;
        if ((e.tex || e.asleep) && (given || frame - std::max(e.drawn, e.held) > kKeepFrames)) release(e);
        // Once its texels have stayed as they are a while: drawings redrawn every frame (the ropes) would
        // fault the pages in again at once.
        if (e.tex && !e.bare && !e.tex->solid() && out_.pagesGiveBack() && frame - e.painted > kKeepFrames)
            giveBackEmpty(e);
        ++it;
    }
}

void TextureCache::trim(uint64_t frame, size_t otherBytes) {
    settle();
    frame_ = frame;
    // What is out of view goes as though asleep textures held their texels, so that it goes as it would have
    // had they kept them.
    // What is held (below) is never more than this count, so within the budget there is nothing to do.
    size_t bytes = otherBytes + dueBytes(frame);
    if (bytes <= budget_) return;
    std::vector<TextureEntry*> away;
    for (auto& [k, e] : entries_)
        if (e.countedBytes() && e.used != frame && frame - e.coming > kKeepFrames)
            away.push_back(&e); // not what is about to show
    std::sort(away.begin(), away.end(),
              [](const TextureEntry* a, const TextureEntry* b) { return a->used < b->used; });
    for (TextureEntry* e : away) {
        if (bytes <= budget_) return;
        bytes -= e->countedBytes();
        release(*e);
    }
    if (bytes <= budget_) return;
    // What is held, asleep textures counting nothing: beyond the budget, a texture a complete layer shows in
    // its place is not needed while that layer stays as it is.
    size_t held = otherBytes, made = 0;
    away.clear();
    int outW = 0, outH = 0;
    out_.outputSize(outW, outH);
    const size_t worth = std::max(kSleepTexels, size_t(outW) * size_t(outH) / 16) * 4;
    for (auto& [k, e] : entries_) {
        held += e.bytes();
        if (!e.tex && !e.asleep && e.used == frame) made += size_t(e.window.w) * size_t(e.window.h) * 4;
        if (e.bytes() >= worth && e.held == frame && e.repaintable && k.slot != kTextSlot &&
            k.slot != kMaskSlot)
            away.push_back(&e);
    }
    held += made;
    // Only for a frame that makes a screen's worth of new textures: a layer may change again a few frames on,
    // and painting its textures again costs that frame.
    if (held <= budget_ || made * 4 < budget_) return;
    std::sort(away.begin(), away.end(),
              [](const TextureEntry* a, const TextureEntry* b) { return a->drawn < b->drawn; });
    size_t slept = 0;
    for (TextureEntry* e : away) {
        if (held <= budget_) break;
        held -= e->bytes();
        slept += e->bytes();
        sleep(*e);
    }
    // Most textures are smaller than what is mapped on its own: their memory goes back to the system only
    // trimmed, and a texture woken later is made elsewhere.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    if (slept) malloc_trim(0);
#endif
}

void TextureCache::release(TextureEntry& e) {
    e.tex.reset();
    ++e.version;
    resetBlocks(e);
    e.asleep = false;
    e.paints.clear();
    e.repaintable = true;
}

void TextureCache::sleep(TextureEntry& e) {
    e.tex.reset();
    e.asleep = true;
}

void TextureCache::wake(const DrawItem& it) {
    if (it.entry->asleep) wakeAll({&it});
}

void TextureCache::wakeAll(const std::vector<const DrawItem*>& items) {
    // Each texture's rectangles in the order they were painted, in rounds: one that overlaps another of its
    // round waits for the next. The textures share each round across the pool.
    struct Waking {
        const DrawItem* item;
        std::vector<Block> was;
    };
    std::vector<Waking> waking;
    std::vector<std::vector<RasterJob>> rounds;
    for (const DrawItem* it : items) {
        TextureEntry& e = *it->entry;
        if (!e.asleep) continue; // woken already (two draws of one texture)
        e.asleep = false;
        std::vector<Block> was = std::move(e.blocks);
        resetBlocks(e);
        if (!ensureTexture(e)) {
            release(e);
            continue;
        }
        const std::vector<PixelRect> painted = std::move(e.paints);
        e.paints.clear();
        size_t round = 0, from = rounds.size() > 0 ? rounds[0].size() : 0;
        for (const PixelRect& p : painted) {
            const PixelRect r{p.x - e.window.x, p.y - e.window.y, p.w, p.h};
            if (round >= rounds.size()) {
                rounds.emplace_back();
                from = 0;
            }
            if (std::any_of(rounds[round].begin() + std::ptrdiff_t(from), rounds[round].end(),
                            [&](const RasterJob& j) { return !j.r.intersected(r).empty(); })) {
                ++round;
                if (round >= rounds.size()) rounds.emplace_back();
                from = rounds[round].size();
            }
            rounds[round].push_back({it, r});
        }
        waking.push_back({it, std::move(was)});
    }
    for (const std::vector<RasterJob>& r : rounds)
        rasterAll(r);
    // Blocks as they were: one known empty and not painted again was cleared, not painted; one cut short at
    // an old window's edge is painted in full once it shows.
    for (Waking& w : waking) {
        TextureEntry& e = *w.item->entry;
        const PixelRect all{0, 0, e.window.w, e.window.h};
        for (int by = 0; by * kBlock < all.h; ++by)
            for (int bx = 0; bx * kBlock < all.w; ++bx) {
                const BlockFill now = e.block(bx, by);
                if (w.was[size_t(by) * size_t(e.blockCols) + size_t(bx)].fill != BlockFill::Empty ||
                    (now != BlockFill::Unknown && now != BlockFill::Blank))
                    continue;
                const PixelRect b = PixelRect{bx * kBlock, by * kBlock, kBlock, kBlock}.intersected(all);
                int stride = 0;
                if (uint32_t* px = out_.lock(*e.tex, b, stride)) {
                    for (int y = 0; y < b.h; ++y)
                        std::memset(px + size_t(y) * size_t(stride), 0, size_t(b.w) * 4);
                    out_.unlock(*e.tex, b);
                }
            }
        e.blocks = std::move(w.was);
    }
}

size_t TextureCache::dueBytes(uint64_t frame) const {
    size_t n = 0;
    for (auto& [k, e] : entries_)
        n += e.tex || e.asleep || e.used != frame ? e.countedBytes()
                                                  : size_t(e.window.w) * size_t(e.window.h) * 4;
    return n;
}

size_t TextureCache::textureBytes() const {
    size_t n = 0;
    for (auto& [k, e] : entries_)
        n += e.bytes();
    return n;
}

size_t TextureCache::textureCount() const {
    size_t n = 0;
    for (auto& [k, e] : entries_)
        n += e.tex ? 1 : 0;
    return n;
}

} // namespace rt
