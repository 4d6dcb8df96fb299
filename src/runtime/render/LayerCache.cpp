#include "runtime/render/LayerCache.h"

#include "runtime/render/Culling.h"
#include "runtime/render/DrawHash.h"
#include "runtime/render/PixmanCompositor.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace rt {

namespace {

constexpr int kSettledFrames = 2; // frames a run of draws stays the same before it becomes a layer

} // namespace

void LayerCache::beginFrame(uint64_t frame, int outW, int outH) {
    frame_ = frame;
    outW_ = outW;
    outH_ = outH;
    steadyBefore_.swap(steady_);
    steady_.clear();
    composedTexels_ = aheadTexels_ = 0;
}

bool LayerCache::settle(uint64_t node, const DrawList& list, size_t first) {
    uint64_t h = 0x51ED;
    for (size_t i = first; i < list.items.size(); ++i) {
        if (list.items[i].hash == 0) return false;
        h = mix(h, list.items[i].hash);
    }
    Steady& now = steady_[node];
    auto was = steadyBefore_.find(node);
    now.hash = h;
    now.frames = was != steadyBefore_.end() && was->second.hash == h ? was->second.frames + 1 : 0;
    return now.frames >= kSettledFrames;
}

void LayerCache::layer(DrawList& list, uint64_t parent, uint64_t firstChild, size_t first, size_t last) {
    auto& items = list.items;
    const PixelRect clip = items[first].clip;
    uint64_t h = 0x1A7E;
    PixelRect box;
    uint64_t plainArea = 0; // what the draws cover; of use while all are placed texel for pixel
    bool plain = true;
    for (size_t i = first; i < last; ++i) {
        const DrawItem& it = items[i];
        if (it.clip != clip) return;
        h = mix(h, it.hash);
        if (it.kind == DrawItem::Kind::Mesh) {
            box = box.united(list.meshes[it.mesh].bounds);
            plain = false;
            continue;
        }
        const int w = it.entry ? it.entry->window.w : it.bitmap->width();
        const int hgt = it.entry ? it.entry->window.h : it.bitmap->height();
        const PixelRect r = boxOf(it.toOutput, {0, 0, w, hgt}).intersected(clip);
        box = box.united(r);
        plain = plain && it.axis;
        plainArea += uint64_t(r.w) * uint64_t(r.h);
    }
    if (box.empty()) return;
    const uint64_t key = mix(parent, firstChild);
    auto found = layers_.find(key);
    if (found == layers_.end() || found->second.hash != h || found->second.box != box ||
        found->second.done < box.h) {
        // Three screens held at most, and a quarter of a screen composed a frame, a slice of rows at a
        // time, so that a layer is a saving and never a cost: it is drawn from once it is complete.
        // Layers among its own draws, and those not drawn since the last frame (about to go), count apart
        // (a screen more at most): else a scene whose parts are layers never becomes one.
        // What its draws still lack (hidden behind others so far) is rasterised ahead first, a little
        // each frame, so that the layer is composed from texels already made.
        const uint64_t screen = uint64_t(outW_) * uint64_t(outH_);
        uint64_t held = 0, nested = 0;
        for (auto& [k, l] : layers_) {
            if (k == key) continue;
            const bool inside =
                std::any_of(items.begin() + std::ptrdiff_t(first), items.begin() + std::ptrdiff_t(last),
                            [&](const DrawItem& it) { return it.entry == &l.entry; });
            (inside || l.used + 1 < frame_ ? nested : held) += uint64_t(l.box.w) * uint64_t(l.box.h);
        }
        const uint64_t own = uint64_t(box.w) * uint64_t(box.h);
        if (held + own > 3 * screen || held + nested + own > 4 * screen) return;
        // Draws placed texel for pixel that leave most of their box empty (the strips around the stage, a
        // few controls at the edges) cost no more drawn one by one than from a layer, which would hold
        // the whole box.
        if (plain && 2 * plainArea < own) return;
        bool lacking = false;
        for (size_t i = first; i < last; ++i) {
            if (!items[i].entry) continue;
            items[i].entry->drawn = frame_; // made for the layer, whether it shows now or not
            if (cache_.rasterAhead(items[i], aheadTexels_, uint64_t(outW_) * uint64_t(outH_) / 8))
                lacking = true;
        }
        if (lacking) return;
        Layer& L = layers_[key];
        L.used = frame_;
        if (L.hash != h || L.box != box) {
            L.hash = h;
            L.box = box;
            L.done = 0;
        }
        const uint64_t allowance = screen / 4;
        if (composedTexels_ >= allowance) return;
        const int rows =
            std::max(kBlock, int((allowance - composedTexels_) / uint64_t(box.w)) / kBlock * kBlock);
        const int to = std::min(box.h, L.done + rows);
        if (!compose(L, list, first, last, box, L.done, to)) {
            layers_.erase(key);
            return;
        }
        composedTexels_ += uint64_t(box.w) * uint64_t(to - L.done);
        composedTotal_ += uint64_t(box.w) * uint64_t(to - L.done);
        L.done = to;
        if (L.done < box.h) return;
        found = layers_.find(key);
    }
    Layer& L = found->second;
    L.used = frame_;
    // The textures the layer was composed from stay while it is drawn: it is composed again from them when
    // one of its draws changes.
    for (size_t i = first; i < last; ++i)
        if (items[i].entry) items[i].entry->held = frame_;
    DrawItem li;
    li.kind = DrawItem::Kind::Texture;
    li.entry = &L.entry;
    li.toOutput = Matrix{1, 0, 0, 1, double(box.x), double(box.y)};
    li.clip = clip;
    li.axis = true;
    li.ox = box.x;
    li.oy = box.y;
    li.hash = mix(h, box);
    items.erase(items.begin() + std::ptrdiff_t(first), items.begin() + std::ptrdiff_t(last));
    items.insert(items.begin() + std::ptrdiff_t(first), li);
}

// Composites draws [first, last) into rows [from, to) of the layer's texture, which covers `box` of the
// output; rows are whole blocks but the last.
bool LayerCache::compose(Layer& L, DrawList& list, size_t first, size_t last, const PixelRect& box, int from,
                         int to) {
    TextureEntry& e = L.entry;
    if (!e.tex || e.tex->width() != box.w || e.tex->height() != box.h) {
        e.tex.reset();
        e.tex = out_.makeTexture(box.w, box.h);
        if (!e.tex) return false;
    }
    const PixelRect all{0, 0, box.w, box.h};
    const PixelRect slice{0, from, box.w, to - from};
    int stride = 0;
    uint32_t* px = out_.lock(*e.tex, all, stride);
    if (!px) return false;
    for (int y = from; y < to; ++y)
        std::memset(px + size_t(y) * size_t(stride), 0, size_t(box.w) * 4);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(px, box.w, box.h, 32, stride * 4, SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!surface) return false;
    {
        PixmanCompositor into(surface.get());
        // The draws moved onto the layer, decided and composited there with coverage of their own.
        std::vector<DrawItem> moved(list.items.begin() + std::ptrdiff_t(first),
                                    list.items.begin() + std::ptrdiff_t(last));
        for (DrawItem& it : moved) {
            it.toOutput = Matrix{1, 0, 0, 1, -double(box.x), -double(box.y)} * it.toOutput;
            it.ox -= box.x;
            it.oy -= box.y;
            it.clip =
                PixelRect{it.clip.x - box.x, it.clip.y - box.y, it.clip.w, it.clip.h}.intersected(slice);
            if (it.kind != DrawItem::Kind::Mesh) continue;
            // A copy of the mesh in the layer's pixels.
            DrawMesh& onLayer = list.nextMesh();
            onLayer = list.meshes[it.mesh];
            for (MeshVertex& v : onLayer.vertices)
                v.position = {v.position.x - box.x, v.position.y - box.y};
            onLayer.bounds = PixelRect{onLayer.bounds.x - box.x, onLayer.bounds.y - box.y, onLayer.bounds.w,
                                       onLayer.bounds.h}
                                 .intersected(it.clip);
            it.mesh = list.meshCount++;
        }
        Culling culling(cache_);
        culling.reset(box.w, box.h, frame_);
        for (size_t i = moved.size(); i-- > 0;)
            culling.decide(moved[i], list);
        culling.wakeShown();
        for (const DrawItem& it : moved)
            list.composite(it, into);
    }
    e.window = all;
    e.full = all;
    e.parts.assign(1, all);
    e.fx = e.fy = 1;
    e.valid = true;
    e.blockCols = (box.w + kBlock - 1) / kBlock;
    e.blocks.resize(size_t(e.blockCols) * size_t((box.h + kBlock - 1) / kBlock), {BlockFill::Empty});
    e.sortBlocks(px + size_t(from) * size_t(stride), stride, slice);
    out_.unlock(*e.tex, all);
    return true;
}

size_t LayerCache::complete() const {
    size_t n = 0;
    for (auto& [k, l] : layers_)
        n += l.done >= l.box.h ? 1 : 0;
    return n;
}

size_t LayerCache::bytes() const {
    size_t n = 0;
    for (auto& [k, l] : layers_)
        n += l.entry.bytes();
    return n;
}

void LayerCache::trim(size_t budget, size_t otherBytes) {
    size_t held = bytes() + otherBytes;
    std::vector<std::pair<uint64_t, uint64_t>> away; // (used, key)
    for (auto& [k, l] : layers_)
        if (l.used + 1 < frame_ && l.done >= l.box.h) away.emplace_back(l.used, k);
    std::sort(away.begin(), away.end());
    for (const auto& [used, k] : away) {
        if (held <= budget) return;
        held -= layers_.at(k).entry.bytes();
        layers_.erase(k);
    }
}

void LayerCache::collect(uint64_t frame) {
    for (auto it = layers_.begin(); it != layers_.end();)
        it = frame - it->second.used > TextureCache::kKeepFrames ? layers_.erase(it) : std::next(it);
}

} // namespace rt
