#include "runtime/render/Renderer.h"

#include "runtime/core/Log.h"
#include "runtime/render/Culling.h"
#include "runtime/render/DrawCollector.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/LayerCache.h"
#include "runtime/render/OutputMapping.h"
#include "runtime/render/PixmanCompositor.h"
#include "runtime/render/SdlCompositor.h"
#include "runtime/render/TextureCache.h"

#include <optional>

namespace rt {

struct Renderer::Impl {
    std::unique_ptr<Compositor> out; // before the caches: textures go first
    TextureCache cache{*out};
    std::optional<LayerCache> layers; // only the software compositor draws into textures of its own
    DrawCollector collector;
    Culling culling{cache};
    DrawList list;
    int outW = 0, outH = 0;
    OutputMapping mapping;
    uint32_t clear = 0x000000;
    uint64_t frame = 0;
    std::vector<PixelRect> spans;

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
        // Four outputs' worth of texels before what is out of view has to go at once.
        cache.setBudget(size_t(w) * size_t(h) * 4 * 4);
    }

    void render(DisplayNode& root) {
        ++frame;
        out->setFrame(frame);
        out->begin(clear, mapping.letterbox);
        list.clear();
        if (layers) layers->beginFrame(frame, outW, outH);
        const PixelRect view = mapping.letterbox ? *mapping.letterbox : PixelRect{0, 0, outW, outH};
        collector.collect(root, view, {mapping, outW, outH, frame}, list);
        cache.trim(frame);
        culling.reset(outW, outH, frame);
        for (size_t i = list.items.size(); i-- > 0;)
            culling.decide(list.items[i], list);
        // The background only where nothing opaque is drawn.
        spans.clear();
        culling.uncovered(view, spans);
        for (const PixelRect& r : spans)
            out->fill(r);
        for (const DrawItem& it : list.items)
            list.composite(it, *out);
        out->end();
        collect();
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
    impl_->clear = rgb & 0xFFFFFF;
}

uint64_t Renderer::rasterCount() const {
    return impl_->cache.rasters();
}

uint64_t Renderer::rasterTexels() const {
    return impl_->cache.rasterTexels();
}

size_t Renderer::cachedTextureCount() const {
    return impl_->out->cachedBitmapCount() + impl_->cache.textureCount();
}

size_t Renderer::layerCount() const {
    return impl_->layers ? impl_->layers->complete() : 0;
}

size_t Renderer::textureBytes() const {
    return impl_->cache.textureBytes() + (impl_->layers ? impl_->layers->bytes() : 0);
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
