#include "runtime/render/Renderer.h"

#include "runtime/core/Log.h"
#include "runtime/render/Culling.h"
#include "runtime/render/Damage.h"
#include "runtime/render/DrawCollector.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/LayerCache.h"
#include "runtime/render/OutputMapping.h"
#include "runtime/render/PixmanCompositor.h"
#include "runtime/render/SdlCompositor.h"
#include "runtime/render/TextureCache.h"

#include <algorithm>
#include <optional>

namespace rt {

namespace {

// Bytes of texels the textures and layers hold, whatever the output's size, before what is out of view has
// to go at once: four outputs of 1920 x 1080, thirteen of 960 x 640.
constexpr size_t kCacheBudget = size_t(32) << 20;

constexpr int kBandRows = 32; // rows of the output composited together: 320 KB at 2560 pixels
// Output pixels of plain draws from which they are composited across the raster pool.
constexpr uint64_t kSharedTexels = 512 * 1024;

} // namespace

struct Renderer::Impl {
    std::unique_ptr<Compositor> out; // before the caches: textures go first
    TextureCache cache{*out};
    std::optional<LayerCache> layers; // only the software compositor draws into textures of its own
    DrawCollector collector;
    Culling culling{cache};
    DrawList list;
    DrawList coming; // what clips are about to place: its textures are rasterised ahead
    std::vector<RasterJob> ahead;
    int outW = 0, outH = 0;
    OutputMapping mapping;
    uint32_t clear = 0x000000;
    uint64_t frame = 0;
    std::vector<PixelRect> spans;
    Damage damage;
    std::vector<Damage::Draw> reach; // this frame's draws and where each can reach (then the last's)
    bool invalid = true;             // the next frame is drawn whole
    std::vector<uint8_t> onScreen, onScreenBefore; // per draw: its pixels are on the output
    std::vector<uint8_t> drawnWhole;               // per draw: drawn whole, not in runs of what shows

    explicit Impl(std::unique_ptr<Compositor> c)
        : out(std::move(c)),
          layers(dynamic_cast<PixmanCompositor*>(out.get()) ? std::make_optional<LayerCache>(*out, cache)
                                                            : std::nullopt),
          collector(*out, cache, layers ? &*layers : nullptr) {
        int w = 0, h = 0;
        if (out && out->outputSize(w, h)) setOutput(w, h);
    }

    void setOutput(int w, int h) {
        outW = w;
        outH = h;
        mapping = OutputMapping::of(w, h);
        cache.setBudget(kCacheBudget);
        invalid = true;
    }

    // The output pixels a draw can touch; turned and scaled ones a little more, for the rounding of
    // renderers that map them their own way.
    PixelRect reachOf(const DrawItem& it) const {
        PixelRect b;
        switch (it.kind) {
        case DrawItem::Kind::Texture:
        case DrawItem::Kind::Bitmap: {
            const int w = it.entry ? it.entry->window.w : it.bitmap->width();
            const int h = it.entry ? it.entry->window.h : it.bitmap->height();
            b = it.axis ? PixelRect{it.ox, it.oy, w, h} : boxOf(it.toOutput, {0, 0, w, h});
            break;
        }
        case DrawItem::Kind::Mesh:
            b = list.meshes[it.mesh].bounds;
            break;
        }
        if (!it.axis || it.kind == DrawItem::Kind::Mesh) b = {b.x - 2, b.y - 2, b.w + 4, b.h + 4};
        return b.intersected(it.clip);
    }

    void render(DisplayNode& root) {
        ++frame;
        out->setFrame(frame);
        list.clear();
        if (layers) layers->beginFrame(frame, outW, outH);
        const PixelRect view = mapping.letterbox ? *mapping.letterbox : PixelRect{0, 0, outW, outH};
        coming.clear();
        collector.collect(root, view, {mapping, outW, outH, frame}, list, coming);
        if (layers) layers->trim(cache.budget(), cache.dueBytes(frame));
        cache.trim(frame, layers ? layers->bytes() : 0);
        reach.clear();
        drawnWhole.clear();
        for (const DrawItem& it : list.items) {
            reach.push_back({it.hash, reachOf(it)});
            drawnWhole.push_back(!(it.kind == DrawItem::Kind::Texture && it.axis));
        }
        damage.update(outW, outH, reach, invalid || !out->keepsFrame(), drawnWhole);
        invalid = false;
        const bool whole = damage.whole();
        out->begin(clear, mapping.letterbox, whole);
        // A quarter of an output a frame for what is about to show, so that a cutscene's next scene is
        // ready when it fades in: rasterised behind this frame, whose draws are of other textures. Its
        // textures stay meanwhile, as if drawn.
        uint64_t spent = 0;
        ahead.clear();
        for (const DrawItem& it : coming.items) {
            if (it.kind != DrawItem::Kind::Texture) continue;
            it.entry->drawn = it.entry->coming = frame;
            cache.rasterAhead(it, spent, uint64_t(outW) * uint64_t(outH) / 4, &ahead);
        }
        cache.rasterBehind(ahead);
        culling.reset(outW, outH, frame);
        // What does not change is left as it is: to the draws it is as if covered.
        if (!whole) {
            spans.clear();
            damage.unchanged(spans);
            for (const PixelRect& r : spans)
                culling.cover(r);
        }
        culling.decideAll(list);
        // A draw left as it was where nothing changes is still on the output, as far as its texture is
        // concerned; where everything it reaches changes, it was just decided.
        onScreenBefore.swap(onScreen);
        onScreen.assign(list.items.size(), 0);
        for (size_t i = 0; i < list.items.size(); ++i) {
            DrawItem& it = list.items[i];
            const int was = whole ? -1 : damage.sameAs(i);
            onScreen[i] = it.shown || (was >= 0 && size_t(was) < onScreenBefore.size() &&
                                       onScreenBefore[size_t(was)] && !damage.changes(reachOf(it)));
            if (onScreen[i] && it.entry) it.entry->drawn = frame;
        }
        // The background only where nothing opaque is drawn.
        spans.clear();
        culling.uncovered(view, spans);
        for (const PixelRect& r : spans)
            out->fill(r);
        // A draw drawn whole reaches only what changes or nothing of it: drawn as it is. Runs of plain
        // draws of many pixels (a screen's first frame) go in bands of rows across the raster pool, each
        // band staying in the cache while the draws over it blend onto it.
        const auto& items = list.items;
        for (size_t i = 0; i < items.size();) {
            size_t end = i;
            uint64_t texels = 0;
            for (; end < items.size() && DrawList::plain(items[end]); ++end)
                texels += list.texels(items[end]);
            if (end - i < 2 || texels < kSharedTexels || !out->blitsApart()) {
                for (const size_t last = std::max(end, i + 1); i < last; ++i)
                    list.composite(items[i], *out);
                continue;
            }
            cache.pool().run(size_t((outH + kBandRows - 1) / kBandRows), [&, i, end](size_t b) {
                const int y = int(b) * kBandRows;
                for (size_t k = i; k < end; ++k)
                    list.composite(items[k], *out, {0, y, outW, std::min(kBandRows, outH - y)});
            });
            i = end;
        }
        out->end();
        collect(); // settles what the pool rasterised behind the frame first
    }

    void collect() {
        cache.collect(frame);
        if (layers) layers->collect(frame);
        out->collect(frame, TextureCache::kKeepFrames);
    }
};

Renderer::Renderer(SDL_Renderer* sdl)
    : sdl_(sdl), impl_(std::make_unique<Impl>(std::make_unique<SdlCompositor>(sdl))) {}

Renderer::Renderer(SDL_Surface* target)
    : sdl_(nullptr), impl_(std::make_unique<Impl>(std::make_unique<PixmanCompositor>(target))) {}

Renderer::~Renderer() = default;

void Renderer::setOutputSize(int width, int height, Stage& stage) {
    if (width <= 0 || height <= 0) {
        Log::warn("Renderer: output size " + std::to_string(width) + "x" + std::to_string(height) +
                  " ignored");
        return;
    }
    impl_->setOutput(width, height);
    stage.setVisibleRect(impl_->mapping.visible);
}

Matrix Renderer::outputMatrix() const {
    return impl_->mapping.m;
}

void Renderer::setClearColor(uint32_t rgb) {
    if (impl_->clear != (rgb & 0xFFFFFF)) impl_->invalid = true;
    impl_->clear = rgb & 0xFFFFFF;
}

void Renderer::invalidate() {
    impl_->invalid = true;
}

const std::vector<PixelRect>& Renderer::changedRects() const {
    return impl_->damage.rects();
}

uint64_t Renderer::rasterCount() const {
    return impl_->cache.rasters();
}

uint64_t Renderer::rasterTexels() const {
    return impl_->cache.rasterTexels();
}

uint64_t Renderer::rasterWaves() const {
    return impl_->culling.waves();
}

uint64_t Renderer::layerTexels() const {
    return impl_->layers ? impl_->layers->composedTexels() : 0;
}

uint64_t Renderer::shapeCount() const {
    return impl_->collector.shapes();
}

size_t Renderer::cachedTextureCount() const {
    return impl_->out->cachedBitmapCount() + impl_->cache.textureCount();
}

size_t Renderer::layerCount() const {
    return impl_->layers ? impl_->layers->complete() : 0;
}

size_t Renderer::drawCount() const {
    return impl_->list.items.size();
}

size_t Renderer::textureBytes() const {
    return impl_->cache.textureBytes() + (impl_->layers ? impl_->layers->bytes() : 0);
}

void Renderer::setCacheBudget(size_t bytes) {
    impl_->cache.setBudget(bytes);
}

bool Renderer::outputSize(int& w, int& h) const {
    return impl_->out->outputSize(w, h);
}

bool Renderer::readPixels(SDL_Surface& into) const {
    return impl_->out->readPixels(into);
}

void Renderer::render(DisplayNode& root) {
    int w = 0, h = 0;
    if (!impl_->out->outputSize(w, h)) return;
    impl_->render(root);
}

void Renderer::collect() {
    impl_->collect();
}

} // namespace rt
