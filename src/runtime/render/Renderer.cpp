#include "runtime/render/Renderer.h"

#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/TextLabel.h"
#include "runtime/render/Rasterizer.h"

#include <SDL.h>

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

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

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

struct Entry {
    TexturePtr tex;
    int w = 0, h = 0;
    Point origin;          // local position of texel (0, 0)
    double sx = 1, sy = 1; // texels per local unit
    Signature sig;
    bool valid = false; // sig describes tex (an empty drawing is valid without a texture)
    uint64_t used = 0;
};

struct BitmapTexture {
    TexturePtr tex;
    uint64_t version = 0;
    uint64_t used = 0;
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

// Local bounds of items [first, last); `minScale` turns device-pixel hairlines into local units.
Rect runBounds(const Graphics& g, size_t first, size_t last, double minScale) {
    Rect r;
    auto& items = g.items();
    for (size_t i = first; i < last; ++i) {
        auto& it = items[i];
        if (it.mesh) {
            r = r.united(polyBounds(it.mesh->vertices, 0));
            continue;
        }
        double pad = 0;
        if (it.stroke.active())
            pad = it.stroke.hairline ? 1 / minScale : it.stroke.width / 2 * (it.stroke.roundJoins ? 1 : 4);
        for (auto& poly : Graphics::flatten(it.path))
            r = r.united(polyBounds(poly, pad));
    }
    return r;
}

bool drawsNothing(const ColorTransform& ct) {
    return ct.am <= 0 && ct.ao <= 0;
}

// Meshes that go to SDL_RenderGeometry as they are; others are rasterised with the drawing around them.
bool directMesh(const GraphicsItem& it) {
    return it.mesh && (it.fill.kind == FillStyle::Kind::None || it.fill.kind == FillStyle::Kind::Solid ||
                       (it.fill.kind == FillStyle::Kind::Bitmap && it.fill.bitmap));
}

uint8_t channel(double v) {
    return uint8_t(std::lround(std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0) * 255));
}

// Cairo's premultiplied words to straight alpha, which SDL's standard blending expects.
void unpremultiply(const uint32_t* src, uint32_t* dst, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t p = src[i], a = p >> 24;
        if (a == 255 || a == 0) {
            dst[i] = a ? p : 0;
            continue;
        }
        auto un = [&](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        dst[i] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
}

void premultiply(const uint32_t* src, uint32_t* dst, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t p = src[i], a = p >> 24;
        auto pm = [&](uint32_t c) { return (c * a + 127) / 255; };
        dst[i] = (a << 24) | (pm((p >> 16) & 0xFF) << 16) | (pm((p >> 8) & 0xFF) << 8) | pm(p & 0xFF);
    }
}

struct OutputMapping {
    Matrix m;
    Rect visible;
    std::optional<SDL_Rect> letterbox;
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
        o.letterbox = SDL_Rect{0, y0, w, y1 - y0};
    }
    return o;
}

} // namespace

struct Renderer::Impl {
    SDL_Renderer* sdl = nullptr;
    bool premultiplied = false;
    bool software = false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int maxTexture = 4096;
    int outW = 0, outH = 0;
    OutputMapping mapping;
    uint32_t clear = 0x000000;
    uint64_t frame = 0;
    uint64_t rasters = 0;
    uint64_t rasterTexels = 0;
    std::unordered_map<Key, Entry, KeyHash> cache;
    std::unordered_map<uint64_t, BitmapTexture> bitmaps; // bitmap id * 2 + smoothing
    std::vector<SDL_Rect> clips;
    std::vector<uint32_t> scratch;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;

    explicit Impl(SDL_Renderer* r) : sdl(r) {
        if (!sdl) return;
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(sdl, &info) == 0) {
            software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
            if (info.max_texture_width > 0 && info.max_texture_height > 0)
                maxTexture = std::min({info.max_texture_width, info.max_texture_height, 8192});
        }
        // Cairo's pixels are premultiplied. Renderers that take a custom blend mode composite them as they
        // are; the software renderer does not, so textures are converted to straight alpha for it.
        SDL_BlendMode pm = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        TexturePtr probe(SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1));
        if (probe && SDL_SetTextureBlendMode(probe.get(), pm) == 0) {
            premultiplied = true;
            blend = pm;
        }
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(sdl, &w, &h) == 0 && w > 0 && h > 0) setOutput(w, h);
    }

    void setOutput(int w, int h) {
        outW = w;
        outH = h;
        mapping = mapOutput(w, h);
    }

    TexturePtr makeTexture(int w, int h, bool smooth) {
        TexturePtr t(SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
        if (!t) {
            Log::warnOnce("Renderer.texture",
                          std::string("Renderer: cannot create a texture: ") + SDL_GetError());
            return t;
        }
        SDL_SetTextureBlendMode(t.get(), blend);
        // The software renderer's filtered stretch costs several times its plain one, and textures are
        // drawn within 2^(1/8) of their own size.
        SDL_SetTextureScaleMode(t.get(), smooth && !software ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        return t;
    }

    void upload(SDL_Texture* t, const uint32_t* px, int w, int h, int stridePx) {
        if (premultiplied) {
            SDL_UpdateTexture(t, nullptr, px, stridePx * 4);
            return;
        }
        scratch.resize(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            unpremultiply(px + size_t(y) * size_t(stridePx), scratch.data() + size_t(y) * size_t(w),
                          size_t(w));
        SDL_UpdateTexture(t, nullptr, scratch.data(), w * 4);
    }

    SDL_Color vertexColor(double r, double g, double b, double a) const {
        if (premultiplied) return {channel(r * a), channel(g * a), channel(b * a), channel(a)};
        return {channel(r), channel(g), channel(b), channel(a)};
    }

    // The software renderer maps general triangles pixel by pixel through a slow generic path; a turned
    // rectangle goes much faster through its rotate-and-blit path. Skewed quads still take triangles.
    bool tryCopyEx(SDL_Texture* tex, const Point q[4], SDL_Color c) {
        Point ex = q[1] - q[0], ey = q[3] - q[0];
        double w = ex.length(), h = ey.length();
        if (w < 1e-6 || h < 1e-6) return false;
        if (std::fabs(ex.x * ey.x + ex.y * ey.y) > 1e-6 * w * h) return false;
        if (std::fabs(ex.y) < 1e-9 && std::fabs(ey.x) < 1e-9 && ex.x > 0 && ey.y > 0)
            return false; // plain blit
        double cross = ex.x * ey.y - ex.y * ey.x;
        double angle = radToDeg(std::atan2(ex.y, ex.x));
        Point centre = (q[0] + q[2]) * 0.5;
        SDL_FRect d{float(centre.x - w / 2), float(centre.y - h / 2), float(w), float(h)};
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_RenderCopyExF(sdl, tex, nullptr, &d, angle, nullptr,
                          cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return true;
    }

    SDL_Rect viewport() const { return clips.empty() ? SDL_Rect{0, 0, outW, outH} : clips.back(); }

    bool onScreen(const Point* q, int n) const {
        double l = q[0].x, t = q[0].y, r = l, b = t;
        for (int i = 1; i < n; ++i)
            l = std::min(l, q[i].x), t = std::min(t, q[i].y), r = std::max(r, q[i].x),
            b = std::max(b, q[i].y);
        SDL_Rect v = viewport();
        return r >= v.x && l <= v.x + v.w && b >= v.y && t <= v.y + v.h;
    }

    void drawQuad(SDL_Texture* tex, const Point q[4], SDL_Color c) {
        for (int i = 0; i < 4; ++i)
            if (!(std::fabs(q[i].x) < 1e7) || !(std::fabs(q[i].y) < 1e7)) {
                Log::warnOnce("Renderer.farQuad",
                              "Renderer: a node zoomed beyond a million pixels is not shown");
                return;
            }
        if (software && tryCopyEx(tex, q, c)) return;
        static const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_Vertex vs[4];
        for (int i = 0; i < 4; ++i)
            vs[i] = {{float(q[i].x), float(q[i].y)}, c, {u[i], v[i]}};
        SDL_RenderGeometry(sdl, tex, vs, 4, idx, 6);
    }

    // The cached texture of one slot of a node, rasterised again when its signature or scale bucket
    // changes; `bounds` (local) is asked only when it is rasterised.
    void drawCached(const DisplayNode& n, int slot, const Matrix& world, const ColorTransform& ct,
                    Signature sig, const std::function<Rect(double minScale)>& bounds,
                    const std::function<void(cairo_t*, const Matrix&, const ColorTransform&)>& paint) {
        double sx = std::hypot(world.a, world.b), sy = std::hypot(world.c, world.d);
        if (!(sx > 1e-9) || !(sy > 1e-9) || !std::isfinite(sx) || !std::isfinite(sy)) return;
        // Buckets in steps of 2^(1/4) of the scale along each local axis: rotation never changes them.
        int bx = std::clamp(int(std::lround(4 * std::log2(sx))), kMinBucket, kMaxBucket);
        int by = std::clamp(int(std::lround(4 * std::log2(sy))), kMinBucket, kMaxBucket);
        ColorSplit cs = splitColor(ct);
        sig.push_back(bx);
        sig.push_back(by);
        append(sig, cs.baked);

        Entry& e = cache[Key{n.id(), slot}];
        e.used = frame;
        if (!e.valid || e.sig != sig) {
            double fx = std::exp2(bx / 4.0), fy = std::exp2(by / 4.0);
            Rect b = bounds(std::min(fx, fy));
            if (b.empty() || !std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.width) ||
                !std::isfinite(b.height)) {
                e.tex.reset();
                e.w = e.h = 0;
                e.sig = std::move(sig);
                e.valid = true;
                return;
            }
            Point q[4] = {world.apply({b.x, b.y}), world.apply({b.right(), b.y}),
                          world.apply({b.right(), b.bottom()}), world.apply({b.x, b.bottom()})};
            if (!onScreen(q, 4)) return; // rasterised once it comes into view
            // Too large for a texture: rasterise coarser rather than not at all.
            while (b.width * fx + 2 * kPad + 2 > maxTexture && fx > 1e-6)
                fx /= 2;
            while (b.height * fy + 2 * kPad + 2 > maxTexture && fy > 1e-6)
                fy /= 2;
            constexpr double kFar = 1e8; // texel coordinates beyond this would overflow ints
            if (std::fabs(b.x * fx) > kFar || std::fabs(b.right() * fx) > kFar ||
                std::fabs(b.y * fy) > kFar || std::fabs(b.bottom() * fy) > kFar)
                return;
            int x0 = int(std::floor(b.x * fx)) - kPad, y0 = int(std::floor(b.y * fy)) - kPad;
            int x1 = int(std::ceil(b.right() * fx)) + kPad, y1 = int(std::ceil(b.bottom() * fy)) + kPad;
            int w = std::clamp(x1 - x0, 1, maxTexture), h = std::clamp(y1 - y0, 1, maxTexture);
            CairoSurfacePtr surf(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
            {
                CairoPtr cr(cairo_create(surf.get()));
                Matrix toTexture{fx, 0, 0, fy, double(-x0), double(-y0)};
                Rasterizer::setMatrix(cr.get(), toTexture);
                paint(cr.get(), toTexture, cs.baked);
            }
            cairo_surface_flush(surf.get());
            if (!e.tex || e.w != w || e.h != h) e.tex = makeTexture(w, h, true);
            if (e.tex)
                upload(e.tex.get(),
                       reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surf.get())), w, h,
                       cairo_image_surface_get_stride(surf.get()) / 4);
            e.w = w;
            e.h = h;
            e.origin = {x0 / fx, y0 / fy};
            e.sx = fx;
            e.sy = fy;
            e.sig = std::move(sig);
            e.valid = true;
            ++rasters;
            rasterTexels += uint64_t(w) * uint64_t(h);
        }
        if (!e.tex) return;
        double lw = e.w / e.sx, lh = e.h / e.sy;
        Point q[4] = {world.apply(e.origin), world.apply({e.origin.x + lw, e.origin.y}),
                      world.apply({e.origin.x + lw, e.origin.y + lh}),
                      world.apply({e.origin.x, e.origin.y + lh})};
        if (!onScreen(q, 4)) return;
        drawQuad(e.tex.get(), q, vertexColor(cs.r, cs.g, cs.b, cs.a));
    }

    SDL_Texture* bitmapTexture(const BitmapData& bmp, bool smooth) {
        if (bmp.width() <= 0 || bmp.height() <= 0) return nullptr;
        if (bmp.width() > maxTexture || bmp.height() > maxTexture) {
            Log::warnOnce("Renderer.bigBitmap",
                          "Renderer: a bitmap larger than the largest texture is not shown");
            return nullptr;
        }
        BitmapTexture& t = bitmaps[bmp.id() * 2 + (smooth ? 1 : 0)];
        t.used = frame;
        if (!t.tex) {
            t.tex = makeTexture(bmp.width(), bmp.height(), smooth);
            t.version = 0;
        }
        if (t.tex && t.version != bmp.version()) {
            upload(t.tex.get(), bmp.data(), bmp.width(), bmp.height(), bmp.width());
            t.version = bmp.version();
        }
        return t.tex.get();
    }

    void drawMesh(const GraphicsItem& it, const Matrix& world, const ColorTransform& ct) {
        const TriangleMesh& m = *it.mesh;
        SDL_Texture* tex = nullptr;
        SDL_Color col;
        double bw = 1, bh = 1;
        Matrix toBitmap;
        if (it.fill.kind == FillStyle::Kind::Bitmap) {
            tex = bitmapTexture(*it.fill.bitmap, it.fill.smooth);
            if (!tex) return;
            ColorSplit cs = splitColor(ct);
            if (!cs.baked.isIdentity())
                Log::warnOnce("Renderer.meshTint",
                              "Renderer: colour offsets on textured triangles are not shown");
            col = vertexColor(cs.r, cs.g, cs.b, cs.a);
            bw = it.fill.bitmap->width();
            bh = it.fill.bitmap->height();
            toBitmap = it.fill.bitmapMatrix.inverted();
        } else if (it.fill.kind == FillStyle::Kind::Solid) {
            const Color& c = it.fill.color;
            auto ch = [](double v, double mul, double off) { return (v * 255 * mul + off) / 255; };
            col = {channel(ch(c.r(), ct.rm, ct.ro)), channel(ch(c.g(), ct.gm, ct.go)),
                   channel(ch(c.b(), ct.bm, ct.bo)), channel(c.alpha * ct.am + ct.ao / 255)};
        } else {
            return;
        }
        bool useUvs = tex && m.uvs.size() == m.vertices.size();
        verts.clear();
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            Point p = world.apply(m.vertices[i]);
            if (!(std::fabs(p.x) < 1e7) || !(std::fabs(p.y) < 1e7)) return; // also NaN: SDL takes floats
            Point uv = useUvs ? m.uvs[i] : toBitmap.apply(m.vertices[i]);
            if (!useUvs) uv = {uv.x / bw, uv.y / bh};
            if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) uv = {};
            verts.push_back({{float(p.x), float(p.y)}, col, {float(uv.x), float(uv.y)}});
        }
        indices.clear();
        if (m.indices.empty()) {
            for (size_t i = 0; i + 2 < verts.size(); i += 3)
                indices.insert(indices.end(), {int(i), int(i + 1), int(i + 2)});
        } else {
            for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
                for (size_t k = 0; k < 3; ++k)
                    indices.push_back(m.indices[i + k]);
            for (int i : indices)
                if (i < 0 || size_t(i) >= verts.size()) {
                    Log::warnOnce("Renderer.meshIndex",
                                  "Renderer: triangles with an index out of range are skipped");
                    return;
                }
        }
        if (indices.empty()) return;
        double l = verts[0].position.x, t = verts[0].position.y, r = l, b = t;
        for (auto& v : verts)
            l = std::min<double>(l, v.position.x), t = std::min<double>(t, v.position.y),
            r = std::max<double>(r, v.position.x), b = std::max<double>(b, v.position.y);
        Point box[2] = {{l, t}, {r, b}};
        if (!onScreen(box, 2)) return;
        SDL_RenderGeometry(sdl, tex, verts.data(), int(verts.size()), indices.data(), int(indices.size()));
    }

    void drawContent(const DisplayNode& n, const Matrix& world, const ColorTransform& ct) {
        if (const Graphics* g = n.graphicsIfAny(); g && !g->empty()) {
            auto& items = g->items();
            size_t i = 0;
            int slot = 0;
            while (i < items.size()) {
                if (directMesh(items[i])) {
                    drawMesh(items[i], world, ct);
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < items.size() && !directMesh(items[j]))
                    ++j;
                Signature sig{double(g->version()), double(i), double(j)};
                appendItemBitmaps(sig, *g, i, j);
                drawCached(
                    n, slot++, world, ct, std::move(sig),
                    [g, i, j](double minScale) { return runBounds(*g, i, j, minScale); },
                    [g, i, j](cairo_t* cr, const Matrix&, const ColorTransform& baked) {
                        Rasterizer::drawGraphics(cr, *g, baked, i, j);
                    });
                i = j;
            }
        }
        if (auto* t = dynamic_cast<const TextLabel*>(&n)) {
            if (!t->text().empty())
                drawCached(
                    n, kTextSlot, world, ct, {double(t->version())},
                    [t](double) {
                        return Rect{0, 0, t->boxWidth(), t->boxHeight()};
                    },
                    [t](cairo_t* cr, const Matrix&, const ColorTransform& baked) {
                        Rasterizer::drawText(cr, *t, baked);
                    });
        }
        if (auto* b = dynamic_cast<const Bitmap*>(&n); b && b->bitmapData()) {
            const BitmapData& bmp = *b->bitmapData();
            ColorSplit cs = splitColor(ct);
            if (cs.baked.isIdentity()) {
                if (SDL_Texture* tex = bitmapTexture(bmp, b->smoothing)) {
                    double w = bmp.width(), h = bmp.height();
                    Point q[4] = {world.apply({0, 0}), world.apply({w, 0}), world.apply({w, h}),
                                  world.apply({0, h})};
                    if (onScreen(q, 4)) drawQuad(tex, q, vertexColor(cs.r, cs.g, cs.b, cs.a));
                }
            } else {
                bool smooth = b->smoothing;
                drawCached(
                    n, kBitmapSlot, world, ct, {double(bmp.id()), double(bmp.version()), double(smooth)},
                    [&bmp](double) {
                        return Rect{0, 0, double(bmp.width()), double(bmp.height())};
                    },
                    [&bmp, smooth](cairo_t* cr, const Matrix&, const ColorTransform& baked) {
                        Rasterizer::drawBitmap(cr, bmp, smooth, baked);
                    });
            }
        }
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

    void setClip() {
        if (clips.empty())
            SDL_RenderSetClipRect(sdl, nullptr);
        else
            SDL_RenderSetClipRect(sdl, &clips.back());
    }

    void drawMasked(const DisplayNode& n, const DisplayNode& mask, const Matrix& world,
                    const ColorTransform& ct) {
        Matrix maskWorld = Rasterizer::maskMatrix(n, mask, world);
        if (!Rasterizer::finite(maskWorld)) return;
        if (auto r = outputRect(mask, maskWorld)) {
            int x0 = int(std::lround(r->x)), y0 = int(std::lround(r->y));
            SDL_Rect want{x0, y0, int(std::lround(r->right())) - x0, int(std::lround(r->bottom())) - y0};
            SDL_Rect view = viewport(), clip;
            if (!SDL_IntersectRect(&want, &view, &clip)) return;
            clips.push_back(clip);
            setClip();
            drawBody(n, world, ct);
            clips.pop_back();
            setClip();
            return;
        }
        // Any other shape: the masked subtree and its mask rasterised together in the masked node's space,
        // so moving or turning the pair as a whole keeps the texture.
        Matrix rel = world.inverted() * maskWorld;
        Signature sig;
        appendTree(sig, n, Matrix{}, true);
        sig.push_back(-4);
        appendTree(sig, mask, rel, false);
        drawCached(
            n, kMaskSlot, world, ct, std::move(sig),
            [&n, &mask, rel](double) {
                Rect mb = rel.transformRect(mask.getBounds(&mask));
                Rect cb = n.getBounds(&n);
                double l = std::max(mb.x, cb.x), t = std::max(mb.y, cb.y);
                double r = std::min(mb.right(), cb.right()), b = std::min(mb.bottom(), cb.bottom());
                return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{};
            },
            [&n](cairo_t* cr, const Matrix& toTexture, const ColorTransform& baked) {
                Rasterizer::drawTree(cr, n, toTexture, baked);
            });
    }

    void drawNode(const DisplayNode& n, const Matrix& world, const ColorTransform& ct) {
        if (!Rasterizer::finite(world)) return;
        if (const DisplayNode* m = n.mask()) {
            drawMasked(n, *m, world, ct);
            return;
        }
        drawBody(n, world, ct);
    }

    void drawBody(const DisplayNode& n, const Matrix& world, const ColorTransform& ct) {
        drawContent(n, world, ct);
        for (auto& c : n.children()) {
            if (!c || !c->visible() || c->isMask()) continue;
            ColorTransform cct = ct.concat(Rasterizer::localColor(*c));
            if (drawsNothing(cct)) continue;
            drawNode(*c, world * c->localMatrix(), cct);
        }
    }

    void collect() {
        for (auto it = cache.begin(); it != cache.end();)
            it = frame - it->second.used > kKeepFrames ? cache.erase(it) : std::next(it);
        for (auto it = bitmaps.begin(); it != bitmaps.end();)
            it = frame - it->second.used > kKeepFrames ? bitmaps.erase(it) : std::next(it);
    }
};

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl), impl_(std::make_unique<Impl>(sdl)) {}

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
    size_t n = impl_->bitmaps.size();
    for (auto& [k, e] : impl_->cache)
        n += e.tex ? 1 : 0;
    return n;
}

void Renderer::render(DisplayNode& root) {
    if (!sdl_) return;
    Impl& im = *impl_;
    ++im.frame;
    im.clips.clear();
    SDL_RenderSetClipRect(sdl_, nullptr);
    uint8_t r = (im.clear >> 16) & 0xFF, g = (im.clear >> 8) & 0xFF, b = im.clear & 0xFF;
    if (im.mapping.letterbox) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, r, g, b, 255);
        SDL_RenderFillRect(sdl_, &*im.mapping.letterbox);
        im.clips.push_back(*im.mapping.letterbox);
        im.setClip();
    } else {
        SDL_SetRenderDrawColor(sdl_, r, g, b, 255);
        SDL_RenderClear(sdl_);
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    im.drawNode(root, im.mapping.m, ColorTransform{});
    im.clips.clear();
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderFlush(sdl_);
    im.collect();
}

void Renderer::collect() {
    impl_->collect();
}

void Renderer::renderLiveCairo(DisplayNode& root, SDL_Surface* target, double scale) {
    if (!target || !std::isfinite(scale) || scale <= 0) return;
    bool direct = target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                  target->format->format == SDL_PIXELFORMAT_XRGB8888;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    CairoSurfacePtr surf(
        direct ? cairo_image_surface_create_for_data(static_cast<unsigned char*>(target->pixels),
                                                     CAIRO_FORMAT_ARGB32, target->w, target->h, target->pitch)
               : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, target->w, target->h));
    {
        CairoPtr cr(cairo_create(surf.get()));
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        cairo_paint(cr.get());
        Rasterizer::drawTree(cr.get(), root, Matrix{scale, 0, 0, scale, 0, 0}, ColorTransform{});
    }
    cairo_surface_flush(surf.get());
    if (!direct)
        SDL_ConvertPixels(target->w, target->h, SDL_PIXELFORMAT_ARGB8888,
                          cairo_image_surface_get_data(surf.get()),
                          cairo_image_surface_get_stride(surf.get()), target->format->format, target->pixels,
                          target->pitch);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

std::shared_ptr<SDL_Surface> Renderer::rasterizeNode(DisplayNode& node, int width, int height,
                                                     const Matrix& m) {
    constexpr int kMaxSide = 16384;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !Rasterizer::finite(m)) {
        Log::warn("Renderer: cannot rasterise a node at " + std::to_string(width) + "x" +
                  std::to_string(height));
        return nullptr;
    }
    CairoSurfacePtr surf(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    {
        CairoPtr cr(cairo_create(surf.get()));
        Rasterizer::drawTree(cr.get(), node, m, ColorTransform{});
    }
    cairo_surface_flush(surf.get());
    std::shared_ptr<SDL_Surface> out(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!out) return nullptr;
    auto* src = cairo_image_surface_get_data(surf.get());
    int stride = cairo_image_surface_get_stride(surf.get());
    for (int y = 0; y < height; ++y)
        unpremultiply(
            reinterpret_cast<const uint32_t*>(src + size_t(y) * stride),
            reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(out->pixels) + size_t(y) * out->pitch),
            size_t(width));
    return out;
}

bool Renderer::savePNG(SDL_Surface* surface, const std::string& path) {
    if (!surface) return false;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> argb(
        SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!argb) {
        Log::warn(std::string("Renderer: cannot convert a surface for ") + path + ": " + SDL_GetError());
        return false;
    }
    int w = argb->w, h = argb->h;
    CairoSurfacePtr img(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(img.get()) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_flush(img.get());
    auto* dst = cairo_image_surface_get_data(img.get());
    int stride = cairo_image_surface_get_stride(img.get());
    if (SDL_MUSTLOCK(argb.get())) SDL_LockSurface(argb.get());
    for (int y = 0; y < h; ++y)
        premultiply(reinterpret_cast<const uint32_t*>(static_cast<unsigned char*>(argb->pixels) +
                                                      size_t(y) * argb->pitch),
                    reinterpret_cast<uint32_t*>(dst + size_t(y) * stride), size_t(w));
    if (SDL_MUSTLOCK(argb.get())) SDL_UnlockSurface(argb.get());
    cairo_surface_mark_dirty(img.get());
    cairo_status_t st = cairo_surface_write_to_png(img.get(), path.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        Log::warn("Renderer: cannot write " + path + ": " + cairo_status_to_string(st));
        return false;
    }
    return true;
}

} // namespace rt
