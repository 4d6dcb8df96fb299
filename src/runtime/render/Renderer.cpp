#include "runtime/render/Renderer.h"

#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/TextLabel.h"
#include "runtime/render/CoverageGrid.h"
#include "runtime/render/PixmanCompositor.h"
#include "runtime/render/RasterPool.h"
#include "runtime/render/Rasterizer.h"
#include "runtime/render/SdlCompositor.h"

#include <SDL.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace rt {

namespace {

// Cache slots besides the drawing runs (which count up from 0).
constexpr int kTextSlot = -1;
constexpr int kBitmapSlot = -2;
constexpr int kMaskSlot = -3;
constexpr uint64_t kKeepFrames = 3; // frames an unused texture survives
constexpr int kPad = 1;             // texels around the content, so filtered edges fade out inside
constexpr int kMinBucket = -32, kMaxBucket = 24;
constexpr int kTile = 64;                     // texels rasterised together as they come into view
constexpr int kBlock = 16;                    // texels known to be empty, opaque or mixed once rasterised
constexpr uint64_t kSplitTexels = 128 * 1024; // rasterisations this large are shared out in bands
constexpr size_t kLayerDraws = 3;             // draws worth compositing once into a layer
constexpr int kSettledFrames = 2; // frames a run of draws stays the same before it becomes a layer

struct Key {
    uint64_t id;
    int slot;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.id * 16 + uint64_t(k.slot + 4)); }
};

// What decides a texture's pixels; a change means rasterising again.
using Signature = std::vector<double>;

enum class Fill : uint8_t { Unknown, Empty, Opaque, Mixed };

// A texture of one drawing, text or masked subtree. Texel space is the node's local space times (fx, fy);
// the texture holds `window` of it, all of `full` unless that is much larger than what the output shows.
struct Entry {
    std::unique_ptr<CompositorTexture> tex;
    Signature sig;
    bool valid = false; // sig describes full (an empty drawing is valid without a texture)
    double fx = 1, fy = 1;
    PixelRect full, window;
    std::vector<PixelRect> parts; // where the drawing can have ink; blocks elsewhere are empty unrasterised
    int blockCols = 0;
    std::vector<Fill> blocks; // row by row over the window
    uint64_t used = 0;
    uint64_t serial = 0, version = 0; // which texture this is, and how often its texels were redone
};

// What a cached texture is painted from.
struct Source {
    enum class Kind { Drawing, Text, Bitmap, Masked } kind = Kind::Drawing;
    const DisplayNode* node = nullptr;
    size_t first = 0, last = 0; // drawing items
};

struct Mesh {
    CompositorTexture* tex = nullptr;
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    Tint tint;
    PixelRect bounds;
};

// One draw of the frame, collected back to front.
struct Item {
    enum class Kind { Texture, Bitmap, Mesh } kind = Kind::Texture;
    Entry* entry = nullptr;
    CompositorTexture* bitmap = nullptr;
    size_t mesh = 0;
    Source source;
    ColorTransform baked; // what the tint cannot do, rasterised into the texels
    Matrix toOutput;      // texels to output pixels
    Tint tint;
    PixelRect clip;
    bool axis = false; // texel for pixel at the integer offset (ox, oy)
    int ox = 0, oy = 0;
    bool smooth = true;
    bool shown = false;
    size_t firstRun = 0, runCount = 0;
    uint64_t hash = 0; // all that decides its pixels; 0: changes every frame
};

// Adjacent blocks of one row drawn with one blit.
struct Run {
    PixelRect src;
    bool opaque;
};

// Vertex colours can only multiply by 0..1; whatever they cannot do is baked into the texture.
struct ColorSplit {
    ColorTransform baked;
    double r = 1, g = 1, b = 1, a = 1;
};

ColorSplit splitColor(const ColorTransform& ct) {
    auto in01 = [](double v) { return v >= 0 && v <= 1; };
    if (!ct.hasOffsets() && in01(ct.rm) && in01(ct.gm) && in01(ct.bm) && in01(ct.am))
        return {ColorTransform{}, ct.rm, ct.gm, ct.bm, ct.am};
    if (ct.ao == 0 && in01(ct.am)) {
        ColorTransform b = ct;
        b.am = 1;
        return {b, 1, 1, 1, ct.am};
    }
    return {ct, 1, 1, 1, 1};
}

void append(Signature& s, const Matrix& m) {
    s.insert(s.end(), {m.a, m.b, m.c, m.d, m.tx, m.ty});
}
void append(Signature& s, const ColorTransform& c) {
    s.insert(s.end(), {c.rm, c.gm, c.bm, c.am, c.ro, c.go, c.bo, c.ao});
}

void appendItemBitmaps(Signature& s, const Graphics& g, size_t first, size_t last) {
    auto& items = g.items();
    for (size_t i = first; i < last && i < items.size(); ++i)
        if (auto& b = items[i].fill.bitmap) s.insert(s.end(), {double(b->id()), double(b->version())});
}

// Everything a masked subtree's pixels depend on, in the masked node's own space.
void appendTree(Signature& s, const DisplayNode& node, const Matrix& rel, bool top) {
    s.push_back(double(node.id()));
    append(s, rel);
    if (!top) append(s, Rasterizer::localColor(node));
    if (auto* g = node.graphicsIfAny()) {
        s.push_back(double(g->version()));
        appendItemBitmaps(s, *g, 0, g->items().size());
    }
    if (auto* t = dynamic_cast<const TextLabel*>(&node)) s.push_back(double(t->version()));
    if (auto* b = dynamic_cast<const Bitmap*>(&node))
        if (b->bitmapData())
            s.insert(s.end(), {double(b->bitmapData()->id()), double(b->bitmapData()->version()),
                               double(b->smoothing)});
    if (auto* m = node.mask()) {
        s.push_back(-1);
        appendTree(s, *m, rel * node.stageMatrix().inverted() * m->stageMatrix(), false);
    }
    s.push_back(-2);
    for (auto& c : node.children())
        if (c && c->visible() && !c->isMask()) appendTree(s, *c, rel * c->localMatrix(), false);
    s.push_back(-3);
}

Rect polyBounds(const std::vector<Point>& pts, double pad) {
    if (pts.empty()) return {};
    double l = pts[0].x, t = pts[0].y, r = l, b = t;
    for (auto& p : pts)
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    return {l - pad, t - pad, r - l + 2 * pad, b - t + 2 * pad};
}

// Local bounds of each subpath of items [first, last), where the run can have ink; `minScale` turns
// device pixels into local units. Straight edges ink no further than the pixels they cross; curves are
// flattened for this, so they get a pixel more.
void runParts(const Graphics& g, size_t first, size_t last, double minScale, std::vector<Rect>& parts) {
    auto& items = g.items();
    for (size_t i = first; i < last; ++i) {
        auto& it = items[i];
        if (it.mesh) {
            parts.push_back(polyBounds(it.mesh->vertices, 1 / minScale));
            continue;
        }
        double pad = 0;
        if (it.stroke.active())
            pad = it.stroke.hairline ? 1 / minScale : it.stroke.width / 2 * (it.stroke.roundJoins ? 1 : 4);
        const bool curved = std::any_of(it.path.begin(), it.path.end(), [](const PathSeg& s) {
            return s.op == PathSeg::Op::Quad || s.op == PathSeg::Op::Cubic;
        });
        if (curved) pad += 1 / minScale;
        for (auto& poly : Graphics::flatten(it.path))
            parts.push_back(polyBounds(poly, pad));
    }
}

bool drawsNothing(const ColorTransform& ct) {
    return ct.am <= 0 && ct.ao <= 0;
}

// Meshes that are composited as they are; others are rasterised with the drawing around them.
bool directMesh(const GraphicsItem& it) {
    return it.mesh && (it.fill.kind == FillStyle::Kind::None || it.fill.kind == FillStyle::Kind::Solid ||
                       (it.fill.kind == FillStyle::Kind::Bitmap && it.fill.bitmap));
}

struct OutputMapping {
    Matrix m;
    Rect visible;
    std::optional<PixelRect> letterbox;
};

OutputMapping mapOutput(int w, int h) {
    OutputMapping o;
    double dw = Stage::kDesignWidth, dh = Stage::kDesignHeight;
    if (double(w) * dh >= double(h) * dw) {
        double s = h / dh, vw = w / s;
        o.visible = {(dw - vw) / 2, 0, vw, dh};
        o.m = {s, 0, 0, s, -o.visible.x * s, 0};
    } else {
        double s = w / dw, top = (h - dh * s) / 2;
        o.visible = {0, 0, dw, dh};
        o.m = {s, 0, 0, s, 0, top};
        int y0 = int(std::lround(top)), y1 = int(std::lround(top + dh * s));
        o.letterbox = PixelRect{0, y0, w, y1 - y0};
    }
    return o;
}

// Integer box around transformed corners; empty when far out of range.
PixelRect boxOf(const Matrix& m, const PixelRect& r) {
    const Point q[4] = {m.apply({double(r.x), double(r.y)}), m.apply({double(r.right()), double(r.y)}),
                        m.apply({double(r.right()), double(r.bottom())}),
                        m.apply({double(r.x), double(r.bottom())})};
    double l = q[0].x, t = q[0].y, rr = l, b = t;
    for (const Point& p : q)
        l = std::min(l, p.x), t = std::min(t, p.y), rr = std::max(rr, p.x), b = std::max(b, p.y);
    constexpr double kFar = 1e8;
    if (!(l > -kFar && rr < kFar && t > -kFar && b < kFar)) return {};
    const int x0 = int(std::floor(l)), y0 = int(std::floor(t));
    return {x0, y0, int(std::ceil(rr)) - x0, int(std::ceil(b)) - y0};
}

PixelRect united(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

Fill classify(const uint32_t* px, int stride, int w, int h) {
    uint32_t all = 0xFFFFFFFFu, any = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px + size_t(y) * size_t(stride);
        for (int x = 0; x < w; ++x) {
            all &= row[x];
            any |= row[x];
        }
    }
    if (any == 0) return Fill::Empty;
    return (all >> 24) == 0xFF ? Fill::Opaque : Fill::Mixed;
}

uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t mix(uint64_t h, double v) {
    return mix(h, std::bit_cast<uint64_t>(v));
}

uint64_t mix(uint64_t h, const PixelRect& r) {
    return mix(mix(h, uint64_t(uint32_t(r.x)) << 32 | uint32_t(r.y)),
               uint64_t(uint32_t(r.w)) << 32 | uint32_t(r.h));
}

// A run of draws that stayed the same composited once into a texture of its own, drawn as one.
struct Layer {
    Entry entry;
    uint64_t hash = 0;
    PixelRect box; // on the output
    int done = 0;  // rows composed so far
    uint64_t used = 0;
};

// A child's draws this frame, and for how many frames they have been the same.
struct Steady {
    uint64_t hash = 0;
    int frames = 0;
};

} // namespace

struct Renderer::Impl {
    std::unique_ptr<Compositor> out; // before the cache: textures go first
    int outW = 0, outH = 0;
    OutputMapping mapping;
    uint32_t clear = 0x000000;
    uint64_t frame = 0;
    uint64_t rasters = 0;
    uint64_t rasterTexels = 0;
    std::unordered_map<Key, Entry, KeyHash> cache;
    std::vector<Item> items;
    std::vector<Run> runs;
    std::vector<Mesh> meshes;
    size_t meshCount = 0;
    CoverageGrid coverage;
    std::vector<Rect> localParts;
    uint64_t nextSerial = 0;
    // Layers: only the software compositor draws into textures of its own.
    bool layered = false;
    std::unordered_map<uint64_t, Layer> layers;                // by parent and first child
    std::unordered_map<uint64_t, Steady> steady, steadyBefore; // by node id
    uint64_t composedTexels = 0, aheadTexels = 0; // composited into layers, rasterised ahead: this frame
    RasterPool pool{RasterPool::defaultHelpers()};
    std::vector<PixelRect> spans;
    std::vector<PixelRect> covers;                   // an item's opaque spans, joined down the rows
    std::unordered_map<uint64_t, size_t> coverAbove; // x and width of a span -> its cover

    explicit Impl(std::unique_ptr<Compositor> c) : out(std::move(c)) {
        layered = dynamic_cast<PixmanCompositor*>(out.get()) != nullptr;
        int w = 0, h = 0;
        if (out && out->outputSize(w, h)) setOutput(w, h);
    }

    void setOutput(int w, int h) {
        outW = w;
        outH = h;
        mapping = mapOutput(w, h);
    }

    double outputScale() const { return mapping.m.a > 0 ? mapping.m.a : 1; }

    // ---- collecting the frame's draws, back to front --------------------------------------------

    void collectNode(const DisplayNode& n, const Matrix& world, const ColorTransform& ct,
                     const PixelRect& clip) {
        if (!Rasterizer::finite(world)) return;
        if (const DisplayNode* m = n.mask()) {
            collectMasked(n, *m, world, ct, clip);
            return;
        }
        collectBody(n, world, ct, clip);
    }

    void collectBody(const DisplayNode& n, const Matrix& world, const ColorTransform& ct,
                     const PixelRect& clip) {
        collectContent(n, world, ct, clip);
        struct Child {
            uint64_t id;
            size_t first, last; // its draws
            bool settled;
        };
        std::vector<Child> kids;
        for (auto& c : n.children()) {
            if (!c || !c->visible() || c->isMask()) continue;
            ColorTransform cct = ct.concat(Rasterizer::localColor(*c));
            if (drawsNothing(cct)) continue;
            const size_t first = items.size();
            collectNode(*c, world * c->localMatrix(), cct, clip);
            if (layered && items.size() > first)
                kids.push_back({c->id(), first, items.size(), settle(*c, first)});
        }
        // Runs of children whose draws have not changed for a while become one layer each, from the last
        // run back so that the earlier ones keep their places.
        for (size_t end = kids.size(); end > 0;) {
            if (!kids[end - 1].settled) {
                --end;
                continue;
            }
            size_t begin = end - 1;
            while (begin > 0 && kids[begin - 1].settled)
                --begin;
            if (kids[end - 1].last - kids[begin].first >= kLayerDraws)
                layer(n.id(), kids[begin].id, kids[begin].first, kids[end - 1].last);
            end = begin;
        }
    }

    // Rasterises what the draw still lacks where its clip lets it show, within this frame's allowance for
    // work ahead; true while something is still lacking.
    bool rasterAhead(const Item& it) {
        const Entry& e = *it.entry;
        const PixelRect shows = shown(it);
        if (!needsRaster(e, shows)) return false;
        const uint64_t allowance = uint64_t(outW) * uint64_t(outH) / 8;
        for (int ty = shows.y / kTile; ty * kTile < shows.bottom(); ++ty)
            for (int tx = shows.x / kTile; tx * kTile < shows.right(); ++tx) {
                const PixelRect tile = PixelRect{tx * kTile, ty * kTile, kTile, kTile}.intersected(
                    {0, 0, e.window.w, e.window.h});
                if (!needsRaster(e, tile.intersected(shows))) continue;
                if (aheadTexels + uint64_t(tile.w) * uint64_t(tile.h) > allowance) return true;
                aheadTexels += uint64_t(tile.w) * uint64_t(tile.h);
                raster(it, tile);
            }
        return needsRaster(e, shows);
    }

    // The texels of a texture draw that its clip lets show.
    static PixelRect shown(const Item& it) {
        const PixelRect all{0, 0, it.entry->window.w, it.entry->window.h};
        if (it.axis)
            return PixelRect{it.clip.x - it.ox, it.clip.y - it.oy, it.clip.w, it.clip.h}.intersected(all);
        return boxOf(it.toOutput.inverted(), it.clip).intersected(all);
    }

    // Whether the child's draws [first, end) are what they were the last frames.
    bool settle(const DisplayNode& c, size_t first) {
        uint64_t h = 0x51ED;
        for (size_t i = first; i < items.size(); ++i) {
            if (items[i].hash == 0) return false;
            h = mix(h, items[i].hash);
        }
        Steady& now = steady[c.id()];
        auto was = steadyBefore.find(c.id());
        now.hash = h;
        now.frames = was != steadyBefore.end() && was->second.hash == h ? was->second.frames + 1 : 0;
        return now.frames >= kSettledFrames;
    }

    // Draws [first, last) replaced by one: a texture they are composited into once, while they stay the same.
    void layer(uint64_t parent, uint64_t firstChild, size_t first, size_t last) {
        const PixelRect clip = items[first].clip;
        uint64_t h = 0x1A7E;
        PixelRect box;
        for (size_t i = first; i < last; ++i) {
            const Item& it = items[i];
            if (it.clip != clip || it.kind == Item::Kind::Mesh) return;
            h = mix(h, it.hash);
            const int w = it.entry ? it.entry->window.w : it.bitmap->width();
            const int hgt = it.entry ? it.entry->window.h : it.bitmap->height();
            box = united(box, boxOf(it.toOutput, {0, 0, w, hgt}).intersected(clip));
        }
        if (box.empty()) return;
        const uint64_t key = mix(parent, firstChild);
        auto found = layers.find(key);
        if (found == layers.end() || found->second.hash != h || found->second.box != box ||
            found->second.done < box.h) {
            // Three screens held at most, and a quarter of a screen composed a frame, a slice of rows at a
            // time, so that a layer is a saving and never a cost: it is drawn from once it is complete.
            // What its draws still lack (hidden behind others so far) is rasterised ahead first, a little
            // each frame, so that the layer is composed from texels already made.
            const uint64_t screen = uint64_t(outW) * uint64_t(outH);
            uint64_t held = 0;
            for (auto& [k, l] : layers)
                held += k == key ? 0 : uint64_t(l.box.w) * uint64_t(l.box.h);
            if (held + uint64_t(box.w) * uint64_t(box.h) > 3 * screen) return;
            bool lacking = false;
            for (size_t i = first; i < last; ++i)
                if (items[i].entry && rasterAhead(items[i])) lacking = true;
            if (lacking) return;
            Layer& L = layers[key];
            L.used = frame;
            if (L.hash != h || L.box != box) {
                L.hash = h;
                L.box = box;
                L.done = 0;
            }
            const uint64_t allowance = screen / 4;
            if (composedTexels >= allowance) return;
            const int rows =
                std::max(kBlock, int((allowance - composedTexels) / uint64_t(box.w)) / kBlock * kBlock);
            const int to = std::min(box.h, L.done + rows);
            if (!compose(L, first, last, box, L.done, to)) {
                layers.erase(key);
                return;
            }
            composedTexels += uint64_t(box.w) * uint64_t(to - L.done);
            L.done = to;
            if (L.done < box.h) return;
            found = layers.find(key);
        }
        Layer& L = found->second;
        L.used = frame;
        Item li;
        li.kind = Item::Kind::Texture;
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
    bool compose(Layer& L, size_t first, size_t last, const PixelRect& box, int from, int to) {
        Entry& e = L.entry;
        if (!e.tex || e.tex->width() != box.w || e.tex->height() != box.h) {
            e.tex.reset();
            e.tex = out->makeTexture(box.w, box.h);
            if (!e.tex) return false;
        }
        const PixelRect all{0, 0, box.w, box.h};
        const PixelRect slice{0, from, box.w, to - from};
        int stride = 0;
        uint32_t* px = out->lock(*e.tex, all, stride);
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
            std::vector<Item> moved(items.begin() + std::ptrdiff_t(first),
                                    items.begin() + std::ptrdiff_t(last));
            for (Item& it : moved) {
                it.toOutput = Matrix{1, 0, 0, 1, -double(box.x), -double(box.y)} * it.toOutput;
                it.ox -= box.x;
                it.oy -= box.y;
                it.clip =
                    PixelRect{it.clip.x - box.x, it.clip.y - box.y, it.clip.w, it.clip.h}.intersected(slice);
            }
            CoverageGrid outer = std::move(coverage);
            coverage = CoverageGrid();
            coverage.reset(box.w, box.h);
            for (size_t i = moved.size(); i-- > 0;)
                decide(moved[i]);
            coverage = std::move(outer);
            for (const Item& it : moved)
                composite(it, into);
        }
        e.window = all;
        e.full = all;
        e.parts.assign(1, all);
        e.fx = e.fy = 1;
        e.valid = true;
        e.blockCols = (box.w + kBlock - 1) / kBlock;
        e.blocks.resize(size_t(e.blockCols) * size_t((box.h + kBlock - 1) / kBlock), Fill::Empty);
        for (int by = from / kBlock; by * kBlock < to; ++by)
            for (int bx = 0; bx * kBlock < box.w; ++bx) {
                const PixelRect k = PixelRect{bx * kBlock, by * kBlock, kBlock, kBlock}.intersected(all);
                e.blocks[size_t(by) * size_t(e.blockCols) + size_t(bx)] =
                    classify(px + size_t(k.y) * size_t(stride) + size_t(k.x), stride, k.w, k.h);
            }
        out->unlock(*e.tex, all);
        return true;
    }

    void collectContent(const DisplayNode& n, const Matrix& world, const ColorTransform& ct,
                        const PixelRect& clip) {
        if (const Graphics* g = n.graphicsIfAny(); g && !g->empty()) {
            auto& list = g->items();
            size_t i = 0;
            int slot = 0;
            while (i < list.size()) {
                if (directMesh(list[i])) {
                    collectMesh(list[i], world, ct, clip);
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < list.size() && !directMesh(list[j]))
                    ++j;
                Signature sig{double(g->version()), double(i), double(j)};
                appendItemBitmaps(sig, *g, i, j);
                collectCached(n, slot++, world, ct, std::move(sig), clip, {Source::Kind::Drawing, &n, i, j},
                              [g, i, j](double minScale, std::vector<Rect>& parts) {
                                  runParts(*g, i, j, minScale, parts);
                              });
                i = j;
            }
        }
        if (auto* t = dynamic_cast<const TextLabel*>(&n)) {
            if (!t->text().empty())
                collectCached(n, kTextSlot, world, ct, {double(t->version())}, clip, {Source::Kind::Text, &n},
                              [t](double, std::vector<Rect>& parts) {
                                  parts.push_back({0, 0, t->boxWidth(), t->boxHeight()});
                              });
        }
        if (auto* b = dynamic_cast<const Bitmap*>(&n); b && b->bitmapData()) {
            const BitmapData& bmp = *b->bitmapData();
            ColorSplit cs = splitColor(ct);
            if (cs.baked.isIdentity()) {
                collectBitmap(bmp, world, {cs.r, cs.g, cs.b, cs.a}, b->smoothing, clip);
            } else {
                collectCached(n, kBitmapSlot, world, ct,
                              {double(bmp.id()), double(bmp.version()), double(b->smoothing)}, clip,
                              {Source::Kind::Bitmap, &n}, [&bmp](double, std::vector<Rect>& parts) {
                                  parts.push_back({0, 0, double(bmp.width()), double(bmp.height())});
                              });
            }
        }
    }

    void place(Item& it) {
        const Matrix& m = it.toOutput;
        constexpr double eps = 1e-6;
        it.axis = std::fabs(m.a - 1) < eps && std::fabs(m.d - 1) < eps && std::fabs(m.b) < eps &&
                  std::fabs(m.c) < eps && std::fabs(m.tx) < 1e7 && std::fabs(m.ty) < 1e7;
        if (it.axis) {
            it.ox = int(std::floor(m.tx + 0.5));
            it.oy = int(std::floor(m.ty + 0.5));
        }
    }

    static uint64_t drawHash(const Item& it, uint64_t texture, uint64_t version) {
        uint64_t h = mix(mix(uint64_t(it.kind) + 1, texture), version);
        for (double v : {it.toOutput.a, it.toOutput.b, it.toOutput.c, it.toOutput.d, it.toOutput.tx,
                         it.toOutput.ty, it.tint.r, it.tint.g, it.tint.b, it.tint.a})
            h = mix(h, v);
        return mix(mix(h, it.clip), uint64_t(it.smooth));
    }

    void collectBitmap(const BitmapData& bmp, const Matrix& world, Tint tint, bool smooth,
                       const PixelRect& clip) {
        if (bmp.width() <= 0 || bmp.height() <= 0) return;
        const PixelRect box = boxOf(world, {0, 0, bmp.width(), bmp.height()}).intersected(clip);
        if (box.empty()) return;
        CompositorTexture* tex = out->bitmap(bmp);
        if (!tex) return;
        Item it;
        it.kind = Item::Kind::Bitmap;
        it.bitmap = tex;
        it.toOutput = world;
        it.tint = tint;
        it.clip = clip;
        it.smooth = smooth;
        place(it);
        it.hash = drawHash(it, bmp.id() | (uint64_t(1) << 63), bmp.version());
        items.push_back(it);
    }

    void collectMesh(const GraphicsItem& gi, const Matrix& world, const ColorTransform& ct,
                     const PixelRect& clip) {
        const TriangleMesh& m = *gi.mesh;
        CompositorTexture* tex = nullptr;
        Tint tint;
        double bw = 1, bh = 1;
        Matrix toBitmap;
        if (gi.fill.kind == FillStyle::Kind::Bitmap) {
            tex = out->bitmap(*gi.fill.bitmap);
            if (!tex) return;
            ColorSplit cs = splitColor(ct);
            if (!cs.baked.isIdentity())
                Log::warnOnce("Renderer.meshTint",
                              "Renderer: colour offsets on textured triangles are not shown");
            tint = {cs.r, cs.g, cs.b, cs.a};
            bw = gi.fill.bitmap->width();
            bh = gi.fill.bitmap->height();
            toBitmap = gi.fill.bitmapMatrix.inverted();
        } else if (gi.fill.kind == FillStyle::Kind::Solid) {
            const Color& c = gi.fill.color;
            auto ch = [](double v, double mul, double off) {
                return std::clamp(std::isfinite(v) ? (v * 255 * mul + off) / 255 : 0.0, 0.0, 1.0);
            };
            tint = {ch(c.r(), ct.rm, ct.ro), ch(c.g(), ct.gm, ct.go), ch(c.b(), ct.bm, ct.bo),
                    std::clamp(c.alpha * ct.am + ct.ao / 255, 0.0, 1.0)};
        } else {
            return;
        }
        if (meshCount == meshes.size()) meshes.emplace_back();
        Mesh& mesh = meshes[meshCount];
        mesh.tex = tex;
        mesh.tint = tint;
        mesh.vertices.clear();
        mesh.indices.clear();
        const bool useUvs = tex && m.uvs.size() == m.vertices.size();
        double l = 0, t = 0, r = 0, b = 0;
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            Point p = world.apply(m.vertices[i]);
            if (!(std::fabs(p.x) < 1e7) || !(std::fabs(p.y) < 1e7)) return; // also NaN: backends take floats
            Point uv = useUvs ? m.uvs[i] : toBitmap.apply(m.vertices[i]);
            if (!useUvs) uv = {uv.x / bw, uv.y / bh};
            if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) uv = {};
            mesh.vertices.push_back({p, uv});
            if (i == 0) l = r = p.x, t = b = p.y;
            l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
        }
        if (m.indices.empty()) {
            for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3)
                mesh.indices.insert(mesh.indices.end(), {int(i), int(i + 1), int(i + 2)});
        } else {
            for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
                for (size_t k = 0; k < 3; ++k)
                    mesh.indices.push_back(m.indices[i + k]);
            for (int i : mesh.indices)
                if (i < 0 || size_t(i) >= mesh.vertices.size()) {
                    Log::warnOnce("Renderer.meshIndex",
                                  "Renderer: triangles with an index out of range are skipped");
                    return;
                }
        }
        if (mesh.indices.empty()) return;
        const int x0 = int(std::floor(l)), y0 = int(std::floor(t));
        mesh.bounds =
            PixelRect{x0, y0, int(std::ceil(r)) - x0 + 1, int(std::ceil(b)) - y0 + 1}.intersected(clip);
        if (mesh.bounds.empty()) return;
        Item it;
        it.kind = Item::Kind::Mesh;
        it.mesh = meshCount++;
        it.clip = clip;
        items.push_back(it);
    }

    // The texture of one slot of a node. Its scale steps by 2^(1/4) from the output's own scale, so what is
    // drawn at the stage's scale is rasterised at exactly the output's and copied texel for pixel.
    void collectCached(const DisplayNode& n, int slot, const Matrix& world, const ColorTransform& ct,
                       Signature sig, const PixelRect& clip, Source source,
                       const std::function<void(double minScale, std::vector<Rect>& parts)>& inked) {
        const double sx = std::hypot(world.a, world.b), sy = std::hypot(world.c, world.d);
        if (!(sx > 1e-9) || !(sy > 1e-9) || !std::isfinite(sx) || !std::isfinite(sy)) return;
        const double base = outputScale();
        // Steps along each local axis: rotation never changes them.
        const int bx = std::clamp(int(std::lround(4 * std::log2(sx / base))), kMinBucket, kMaxBucket);
        const int by = std::clamp(int(std::lround(4 * std::log2(sy / base))), kMinBucket, kMaxBucket);
        ColorSplit cs = splitColor(ct);
        sig.push_back(bx);
        sig.push_back(by);
        sig.push_back(base);
        append(sig, cs.baked);

        Entry& e = cache[Key{n.id(), slot}];
        e.used = frame;
        if (e.serial == 0) e.serial = ++nextSerial;
        if (!e.valid || e.sig != sig) {
            ++e.version;
            const double fx = base * std::exp2(bx / 4.0), fy = base * std::exp2(by / 4.0);
            localParts.clear();
            inked(std::min(fx, fy), localParts);
            e.sig = std::move(sig);
            e.valid = true;
            e.fx = fx;
            e.fy = fy;
            e.full = e.window = {};
            e.parts.clear();
            e.blocks.clear();
            constexpr double kFar = 1e8; // texel coordinates beyond this would overflow ints
            for (const Rect& b : localParts) {
                if (b.empty() || !std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.width) ||
                    !std::isfinite(b.height) || std::fabs(b.x * fx) > kFar ||
                    std::fabs(b.right() * fx) > kFar || std::fabs(b.y * fy) > kFar ||
                    std::fabs(b.bottom() * fy) > kFar)
                    continue;
                const int x0 = int(std::floor(b.x * fx)), y0 = int(std::floor(b.y * fy));
                const int x1 = int(std::ceil(b.right() * fx)), y1 = int(std::ceil(b.bottom() * fy));
                e.parts.push_back({x0, y0, x1 - x0, y1 - y0});
                e.full = united(e.full, {x0 - kPad, y0 - kPad, x1 - x0 + 2 * kPad, y1 - y0 + 2 * kPad});
            }
            if (e.full.empty()) {
                e.tex.reset();
                return;
            }
        }
        if (e.full.empty()) return;
        const Matrix texelToOut = world * Matrix{1 / e.fx, 0, 0, 1 / e.fy, 0, 0};
        if (std::fabs(texelToOut.determinant()) < 1e-12) return;
        // The texels that show; the rest is rasterised once it comes into view.
        const PixelRect shows = boxOf(texelToOut.inverted(), clip).intersected(e.full);
        if (shows.empty()) return;
        if ((e.window.empty() || !e.window.contains(shows)) && !pickWindow(e, shows)) return;
        Item it;
        it.kind = Item::Kind::Texture;
        it.entry = &e;
        it.source = source;
        it.baked = cs.baked;
        it.toOutput = texelToOut * Matrix{1, 0, 0, 1, double(e.window.x), double(e.window.y)};
        it.tint = {cs.r, cs.g, cs.b, cs.a};
        it.clip = clip;
        place(it);
        it.hash = drawHash(it, e.serial, e.version);
        items.push_back(it);
    }

    // The part of a drawing its texture holds: all of it, unless it is far larger than the output (a
    // panorama, the border), then what shows with a margin, so that moving a little keeps the texture.
    bool pickWindow(Entry& e, const PixelRect& shows) {
        const int maxSide = out->maxTextureSize();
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
            Log::warnOnce("Renderer.huge",
                          "Renderer: a drawing zoomed beyond the largest texture is not shown");
            return false;
        }
        if (!e.tex || e.tex->width() != w.w || e.tex->height() != w.h) {
            e.tex.reset(); // its memory serves the new one
            e.tex = out->makeTexture(w.w, w.h);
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
        e.blocks.assign(size_t(e.blockCols) * size_t(blockRows), Fill::Empty);
        for (const PixelRect& p : e.parts) {
            const PixelRect in = PixelRect{p.x - w.x, p.y - w.y, p.w, p.h}.intersected({0, 0, w.w, w.h});
            if (in.empty()) continue;
            for (int by = in.y / kBlock; by * kBlock < in.bottom(); ++by)
                std::fill_n(&e.blocks[size_t(by) * size_t(e.blockCols) + size_t(in.x / kBlock)],
                            (in.right() - 1) / kBlock - in.x / kBlock + 1, Fill::Unknown);
        }
        return true;
    }

    void collectMasked(const DisplayNode& n, const DisplayNode& mask, const Matrix& world,
                       const ColorTransform& ct, const PixelRect& clip) {
        Matrix maskWorld = Rasterizer::maskMatrix(n, mask, world);
        if (!Rasterizer::finite(maskWorld)) return;
        if (auto r = outputRect(mask, maskWorld)) {
            int x0 = int(std::lround(r->x)), y0 = int(std::lround(r->y));
            const PixelRect inner =
                PixelRect{x0, y0, int(std::lround(r->right())) - x0, int(std::lround(r->bottom())) - y0}
                    .intersected(clip);
            if (!inner.empty()) collectBody(n, world, ct, inner);
            return;
        }
        // Any other shape: the masked subtree and its mask rasterised together in the masked node's space,
        // so moving or turning the pair as a whole keeps the texture.
        Matrix rel = world.inverted() * maskWorld;
        Signature sig;
        appendTree(sig, n, Matrix{}, true);
        sig.push_back(-4);
        appendTree(sig, mask, rel, false);
        collectCached(n, kMaskSlot, world, ct, std::move(sig), clip, {Source::Kind::Masked, &n},
                      [&n, &mask, rel](double, std::vector<Rect>& parts) {
                          Rect mb = rel.transformRect(mask.getBounds(&mask));
                          Rect cb = n.getBounds(&n);
                          double l = std::max(mb.x, cb.x), t = std::max(mb.y, cb.y);
                          double r = std::min(mb.right(), cb.right()), b = std::min(mb.bottom(), cb.bottom());
                          if (r > l && b > t) parts.push_back({l, t, r - l, b - t});
                      });
    }

    // A mask that is one filled axis-aligned rectangle on the output: its rectangle in output pixels.
    static std::optional<Rect> outputRect(const DisplayNode& mask, const Matrix& m) {
        if (mask.numChildren() != 0) return std::nullopt;
        std::vector<Point> pts;
        const Graphics* g = mask.graphicsIfAny();
        bool drawn = g && !g->empty();
        if (auto* t = dynamic_cast<const TextLabel*>(&mask)) {
            if (drawn) return std::nullopt;
            pts = {{0, 0}, {t->boxWidth(), 0}, {t->boxWidth(), t->boxHeight()}, {0, t->boxHeight()}};
        } else if (auto* b = dynamic_cast<const Bitmap*>(&mask)) {
            if (drawn || !b->bitmapData()) return std::nullopt;
            double w = b->bitmapData()->width(), h = b->bitmapData()->height();
            pts = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        } else {
            if (!drawn || g->items().size() != 1) return std::nullopt;
            auto& it = g->items()[0];
            if (it.mesh || it.fill.kind == FillStyle::Kind::None) return std::nullopt;
            auto polys = Graphics::flatten(it.path);
            if (polys.size() != 1) return std::nullopt;
            pts = polys[0];
            if (pts.size() == 5 && pts[4] == pts[0]) pts.pop_back();
        }
        if (pts.size() != 4) return std::nullopt;
        for (auto& p : pts)
            p = m.apply(p);
        constexpr double eps = 1e-3;
        auto horiz = [&](int i) { return std::fabs(pts[i].y - pts[(i + 1) % 4].y) < eps; };
        auto vert = [&](int i) { return std::fabs(pts[i].x - pts[(i + 1) % 4].x) < eps; };
        bool rect =
            (horiz(0) && vert(1) && horiz(2) && vert(3)) || (vert(0) && horiz(1) && vert(2) && horiz(3));
        if (!rect) return std::nullopt;
        return polyBounds(pts, 0);
    }

    // ---- deciding what shows, front to back -----------------------------------------------------------

    void paint(const Item& it, cairo_t* cr, const Matrix& toTexture) {
        const DisplayNode& n = *it.source.node;
        switch (it.source.kind) {
        case Source::Kind::Drawing:
            Rasterizer::drawGraphics(cr, *n.graphicsIfAny(), it.baked, it.source.first, it.source.last);
            break;
        case Source::Kind::Text:
            Rasterizer::drawText(cr, static_cast<const TextLabel&>(n), it.baked);
            break;
        case Source::Kind::Bitmap: {
            const auto& b = static_cast<const Bitmap&>(n);
            Rasterizer::drawBitmap(cr, *b.bitmapData(), b.smoothing, it.baked);
            break;
        }
        case Source::Kind::Masked:
            Rasterizer::drawTree(cr, n, toTexture, it.baked);
            break;
        }
    }

    // Rasterises `r` (texels of the window, whole tiles) straight into the texture and sorts its tiles.
    void raster(const Item& it, const PixelRect& r) {
        Entry& e = *it.entry;
        int stride = 0;
        uint32_t* px = out->lock(*e.tex, r, stride);
        if (!px) return;
        // Large drawings go in bands of tiles shared with the pool. Text and masked subtrees stay on this
        // thread: each thread would load its own fonts.
        const bool split =
            r.h > kTile && uint64_t(r.w) * uint64_t(r.h) >= kSplitTexels &&
            (it.source.kind == Source::Kind::Drawing || it.source.kind == Source::Kind::Bitmap);
        const size_t bands = split ? size_t((r.h + kTile - 1) / kTile) : 1;
        pool.run(bands, [&](size_t band) {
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
                const Matrix toTexture{
                    e.fx, 0, 0, e.fy, -double(e.window.x + b.x), -double(e.window.y + b.y)};
                Rasterizer::setMatrix(cr.get(), toTexture);
                paint(it, cr.get(), toTexture);
                cr.reset();
                cairo_surface_flush(surf.get());
            }
            for (int by = b.y / kBlock; by * kBlock < b.bottom(); ++by)
                for (int bx = b.x / kBlock; bx * kBlock < b.right(); ++bx) {
                    const PixelRect k = PixelRect{bx * kBlock, by * kBlock, kBlock, kBlock}.intersected(b);
                    e.blocks[size_t(by) * size_t(e.blockCols) + size_t(bx)] = classify(
                        at + size_t(k.y - b.y) * size_t(stride) + size_t(k.x - b.x), stride, k.w, k.h);
                }
        });
        out->unlock(*e.tex, r);
        ++rasters;
        rasterTexels += uint64_t(r.w) * uint64_t(r.h);
    }

    // Texels of `r` (window space) not rasterised yet that some part of the drawing reaches: a block at
    // the edge of what shows may hold ink only beyond it.
    static bool needsRaster(const Entry& e, const PixelRect& r) {
        if (r.empty()) return false;
        bool unknown = false;
        for (int by = r.y / kBlock; !unknown && by * kBlock < r.bottom(); ++by)
            for (int bx = r.x / kBlock; !unknown && bx * kBlock < r.right(); ++bx)
                unknown = e.blocks[size_t(by) * size_t(e.blockCols) + size_t(bx)] == Fill::Unknown;
        if (!unknown) return false;
        const PixelRect inWindow{r.x + e.window.x, r.y + e.window.y, r.w, r.h};
        return std::any_of(e.parts.begin(), e.parts.end(),
                           [&](const PixelRect& p) { return !p.intersected(inWindow).empty(); });
    }

    void decide(Item& it) {
        switch (it.kind) {
        case Item::Kind::Texture:
            decideTexture(it);
            return;
        case Item::Kind::Bitmap: {
            const PixelRect box =
                boxOf(it.toOutput, {0, 0, it.bitmap->width(), it.bitmap->height()}).intersected(it.clip);
            it.shown = !coverage.covered(box);
            return;
        }
        case Item::Kind::Mesh:
            it.shown = !coverage.covered(meshes[it.mesh].bounds);
            return;
        }
    }

    void decideTexture(Item& it) {
        Entry& e = *it.entry;
        if (!e.tex) return;
        const PixelRect all{0, 0, e.window.w, e.window.h};
        if (!it.axis) {
            // Turned or scaled: drawn whole, all of it rasterised.
            const PixelRect box = boxOf(it.toOutput, all).intersected(it.clip);
            if (coverage.covered(box)) return;
            if (std::find(e.blocks.begin(), e.blocks.end(), Fill::Unknown) != e.blocks.end()) raster(it, all);
            it.shown = std::any_of(e.blocks.begin(), e.blocks.end(),
                                   [](Fill f) { return f == Fill::Opaque || f == Fill::Mixed; });
            return;
        }
        const PixelRect shows =
            PixelRect{it.clip.x - it.ox, it.clip.y - it.oy, it.clip.w, it.clip.h}.intersected(all);
        if (shows.empty()) return;
        // What to rasterise: per row of tiles the span from the first to the last one needed, and rows
        // with the same span together, so that a drawing is painted a few times at most.
        PixelRect need;
        for (int ty = shows.y / kTile; ty * kTile < shows.bottom(); ++ty) {
            int first = -1, last = -1;
            for (int tx = shows.x / kTile; tx * kTile < shows.right(); ++tx) {
                const PixelRect t = PixelRect{tx * kTile, ty * kTile, kTile, kTile}.intersected(shows);
                if (needsRaster(e, t) && !coverage.covered({t.x + it.ox, t.y + it.oy, t.w, t.h})) {
                    if (first < 0) first = tx;
                    last = tx;
                }
            }
            const PixelRect row =
                first < 0
                    ? PixelRect{}
                    : PixelRect{first * kTile, ty * kTile, (last - first + 1) * kTile, kTile}.intersected(
                          all);
            if (!need.empty() && !row.empty() && row.x == need.x && row.w == need.w &&
                row.y == need.bottom()) {
                need.h += row.h;
                continue;
            }
            if (!need.empty()) raster(it, need);
            need = row;
        }
        if (!need.empty()) raster(it, need);
        // A row of blocks at a time: runs of empty ones are skipped, runs of opaque or mixed ones are drawn
        // where nothing in front hides them.
        it.firstRun = runs.size();
        auto emit = [&](int y, int x0, int x1, Fill f) {
            const PixelRect src = PixelRect{x0, y, x1 - x0, kBlock}.intersected(shows);
            if (src.empty()) return;
            const bool opaque = f == Fill::Opaque;
            const PixelRect onOutput{src.x + it.ox, src.y + it.oy, src.w, src.h};
            spans.clear();
            coverage.uncovered(onOutput, spans);
            for (const PixelRect& sp : spans) {
                const PixelRect from{sp.x - it.ox, sp.y - it.oy, sp.w, sp.h};
                if (runs.size() > it.firstRun) {
                    Run& last = runs.back();
                    if (last.opaque == opaque && last.src.y == from.y && last.src.h == from.h &&
                        last.src.right() == from.x) {
                        last.src.w += from.w;
                        continue;
                    }
                }
                runs.push_back({from, opaque});
            }
            if (!opaque || it.tint.a < 1) return;
            // Covers join the one above them with the same span: cells across two rows of blocks count too.
            const auto key = (uint64_t(uint32_t(onOutput.x)) << 32) | uint32_t(onOutput.w);
            if (auto at = coverAbove.find(key);
                at != coverAbove.end() && covers[at->second].bottom() == onOutput.y) {
                covers[at->second].h += onOutput.h;
                return;
            }
            coverAbove[key] = covers.size();
            covers.push_back(onOutput);
        };
        covers.clear();
        coverAbove.clear();
        const int bx0 = shows.x / kBlock, bx1 = (shows.right() - 1) / kBlock;
        for (int by = shows.y / kBlock; by * kBlock < shows.bottom(); ++by) {
            const Fill* row = &e.blocks[size_t(by) * size_t(e.blockCols)];
            int start = -1;
            Fill kind = Fill::Empty;
            for (int bx = bx0; bx <= bx1 + 1; ++bx) {
                const Fill f = bx <= bx1 ? row[bx] : Fill::Empty;
                const bool drawn = f == Fill::Opaque || f == Fill::Mixed; // unknown ones lie under others
                if (start >= 0 && (!drawn || f != kind)) {
                    emit(by * kBlock, start * kBlock, bx * kBlock, kind);
                    start = -1;
                }
                if (drawn && start < 0) {
                    start = bx;
                    kind = f;
                }
            }
        }
        for (const PixelRect& c : covers)
            coverage.cover(c);
        it.runCount = runs.size() - it.firstRun;
        it.shown = it.runCount > 0;
    }

    // ---- compositing, back to front ------------------------------------------------------------------

    void composite(const Item& it) { composite(it, *out); }

    void composite(const Item& it, Compositor& to) {
        if (!it.shown) return;
        to.setClip(it.clip);
        switch (it.kind) {
        case Item::Kind::Texture: {
            CompositorTexture& tex = *it.entry->tex;
            if (!it.axis) {
                to.draw(tex, it.toOutput, it.tint, true);
                return;
            }
            for (size_t i = it.firstRun; i < it.firstRun + it.runCount; ++i)
                to.blit(tex, runs[i].src, it.ox + runs[i].src.x, it.oy + runs[i].src.y, it.tint,
                        runs[i].opaque);
            return;
        }
        case Item::Kind::Bitmap:
            if (it.axis)
                to.blit(*it.bitmap, {0, 0, it.bitmap->width(), it.bitmap->height()}, it.ox, it.oy, it.tint,
                        false);
            else
                to.draw(*it.bitmap, it.toOutput, it.tint, it.smooth);
            return;
        case Item::Kind::Mesh: {
            const Mesh& m = meshes[it.mesh];
            to.triangles(m.tex, m.vertices, m.indices, m.tint);
            return;
        }
        }
    }

    void render(DisplayNode& root) {
        ++frame;
        out->setFrame(frame);
        out->begin(clear, mapping.letterbox);
        items.clear();
        runs.clear();
        meshCount = 0;
        steadyBefore.swap(steady);
        steady.clear();
        composedTexels = aheadTexels = 0;
        const PixelRect view = mapping.letterbox ? *mapping.letterbox : PixelRect{0, 0, outW, outH};
        collectNode(root, mapping.m, ColorTransform{}, view);
        coverage.reset(outW, outH);
        for (size_t i = items.size(); i-- > 0;)
            decide(items[i]);
        // The background only where nothing opaque is drawn.
        spans.clear();
        coverage.uncovered(view, spans);
        for (const PixelRect& r : spans)
            out->fill(r);
        for (const Item& it : items)
            composite(it);
        out->end();
        collect();
    }

    void collect() {
        for (auto it = cache.begin(); it != cache.end();)
            it = frame - it->second.used > kKeepFrames ? cache.erase(it) : std::next(it);
        for (auto it = layers.begin(); it != layers.end();)
            it = frame - it->second.used > kKeepFrames ? layers.erase(it) : std::next(it);
        out->collect(frame, kKeepFrames);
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
    return impl_->rasters;
}

uint64_t Renderer::rasterTexels() const {
    return impl_->rasterTexels;
}

size_t Renderer::cachedTextureCount() const {
    size_t n = impl_->out->cachedBitmapCount();
    for (auto& [k, e] : impl_->cache)
        n += e.tex ? 1 : 0;
    return n;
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
