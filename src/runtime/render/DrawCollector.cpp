/*
 * Turns a display tree into the flat, back-to-front draw lists of a frame. Each node is checked
 * for a mask, then its own content is added ahead of its children's, as bitmaps drawn directly,
 * triangle meshes, or textures looked up in the cache by node and slot. A texture is measured
 * again when its signature changes, and its item carries the source it is to be rasterised from.
 * Nodes expected soon take the same path into a second list. The frame and list pointers are set
 * only while collect runs, and the other methods depend on them.
 */
#include "runtime/render/DrawCollector.h"

#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/TextLabel.h"
#include "runtime/render/DrawHash.h"
#include "runtime/render/LayerCache.h"
#include "runtime/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

constexpr int kPad = TextureCache::kPad;
// Limits of the scale steps in collectCached, four to a doubling: from 1/256 to 64 times the
// output's scale.
constexpr int kMinBucket = -32, kMaxBucket = 24;
constexpr size_t kLayerDraws = 3; // draws worth compositing once into a layer

// Vertex colours can only multiply by 0..1; whatever they cannot do is baked into the texture.
struct ColorSplit {
    ColorTransform baked;
    double r = 1, g = 1, b = 1, a = 1;
};

// Plain multipliers within 0..1 bake nothing. If just the alpha can be left to the vertices, the
// rest is baked with alpha 1: rm = 2, am = 0.5 gives a baked rm of 2 and a vertex alpha of 0.5, so
// a fade leaves the texture's signature alone. Otherwise all of it is baked and the tint stays 1.
// NaN fails the range test and is baked too.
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

void append(TextureSignature& s, const Matrix& m) {
    s.insert(s.end(), {m.a, m.b, m.c, m.d, m.tx, m.ty});
}
void append(TextureSignature& s, const ColorTransform& c) {
    s.insert(s.end(), {c.rm, c.gm, c.bm, c.am, c.ro, c.go, c.bo, c.ao});
}

// The version goes in beside the id, so a bitmap whose pixels change under the same id still
// changes the signature.
void appendItemBitmaps(TextureSignature& s, const Graphics& g, size_t first, size_t last) {
    auto& items = g.items();
    for (size_t i = first; i < last && i < items.size(); ++i)
        if (auto& b = items[i].fill.bitmap) s.insert(s.end(), {double(b->id()), double(b->version())});
}

// Everything a masked subtree's pixels depend on, in the masked node's own space.
void appendTree(TextureSignature& s, const DisplayNode& node, const Matrix& rel, bool top) {
    s.push_back(double(node.id()));
    append(s, rel);
    // The top node's own colour reaches collectCached through its colour transform, which adds the
    // baked part to the signature itself. Adding it here as well would rasterise anew for each
    // step of a fade.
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
        // The negative numbers mark where a mask, the children and the end of a node lie, so the
        // same nodes nested differently give another signature.
        s.push_back(-1);
        appendTree(s, *m, rel * node.stageMatrix().inverted() * m->stageMatrix(), false);
    }
    s.push_back(-2);
    // Hidden children and masks leave no trace here. A mask is followed from the node it masks
    // instead, and a child that is shown or hidden changes the signature by coming or going.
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
        // A stroke reaches half its width past the path, and up to four times that where its joins
        // are not round: a width of 2 pads by 1 or by 4. A hairline pads by one device pixel
        // whatever the scale.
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

// Alpha comes out as alpha * am + ao, which cannot rise above zero when neither term is positive.
bool drawsNothing(const ColorTransform& ct) {
    return ct.am <= 0 && ct.ao <= 0;
}

// Meshes that are composited as they are; others are rasterised with the drawing around them.
bool directMesh(const GraphicsItem& it) {
    // A bitmap fill without a bitmap does not count, which lets collectMesh use the fill's bitmap
    // without a null check.
    return it.mesh && (it.fill.kind == FillStyle::Kind::None || it.fill.kind == FillStyle::Kind::Solid ||
                       (it.fill.kind == FillStyle::Kind::Bitmap && it.fill.bitmap));
}

// A mask that is one filled axis-aligned rectangle on the output: its rectangle in output pixels.
std::optional<Rect> outputRect(const DisplayNode& mask, const Matrix& m) {
    // Children could add to the mask's shape, so a node that has some is never taken for a plain
    // rectangle.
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
        // A closed path may repeat its first point at the end; without the repeat a rectangle has
        // four corners.
        if (pts.size() == 5 && pts[4] == pts[0]) pts.pop_back();
    }
    if (pts.size() != 4) return std::nullopt;
    for (auto& p : pts)
        p = m.apply(p);
    constexpr double eps = 1e-3;
    // Tested after mapping to the output, so a quarter turn still gives a rectangle. The sides
    // must alternate between horizontal and vertical, starting with either, within a thousandth of
    // a pixel.
    auto horiz = [&](int i) { return std::fabs(pts[i].y - pts[(i + 1) % 4].y) < eps; };
    auto vert = [&](int i) { return std::fabs(pts[i].x - pts[(i + 1) % 4].x) < eps; };
    bool rect = (horiz(0) && vert(1) && horiz(2) && vert(3)) || (vert(0) && horiz(1) && vert(2) && horiz(3));
    if (!rect) return std::nullopt;
    return polyBounds(pts, 0);
}

} // namespace

void DrawCollector::collect(const DisplayNode& root, const PixelRect& view, const Frame& frame,
                            DrawList& list, DrawList& coming) {
    // Both lists are added to, not cleared. The pointers are dropped again at the end, since they
    // refer to the caller's objects.
    frame_ = &frame;
    list_ = &list;
    coming_ = &coming;
    collectNode(root, frame.mapping.m, ColorTransform{}, view);
    frame_ = nullptr;
    list_ = nullptr;
    coming_ = nullptr;
}

// Runs `collect` with the draws it makes going to `coming` rather than the frame's list, and none of them
// becoming layers; `marked`: what it collects is marked as coming.
template <class F> void DrawCollector::intoComing(bool marked, const F& collect) {
    // With coming_ null, collectBody starts no further call of this, so calls do not nest: that is
    // why ahead_ can simply go back to false, and why list_ still holds the coming list when
    // coming_ is restored from it. With layers_ null, no child is recorded for layering.
    DrawList* drawn = list_;
    LayerCache* layers = layers_;
    list_ = coming_;
    coming_ = nullptr;
    layers_ = nullptr;
    ahead_ = marked;
    collect();
    ahead_ = false;
    coming_ = list_;
    list_ = drawn;
    layers_ = layers;
}

// What a playing clip places within the next frames, with the transform and colour it will have then, as
// though shown (a scene fades in from nothing): draws made only to rasterise their textures ahead.
void DrawCollector::collectComing(const DisplayNode& n, const Matrix& world, const ColorTransform& ct,
                                  const PixelRect& clip) {
    const auto* c = dynamic_cast<const Clip*>(&n);
    // Frames ahead are known for clips alone; other nodes add nothing here.
    if (!c || c->ahead().empty()) return;
    intoComing(false, [&] {
        for (const Clip::Ahead& a : c->ahead())
            if (a.node->visible()) collectShown(*a.node, world, ct, clip);
    });
}

// A hidden child marked as coming, to `coming` as though shown: no draw of the frame holds its textures.
void DrawCollector::collectMarked(const DisplayNode& child, const Matrix& world, const ColorTransform& ct,
                                  const PixelRect& clip) {
    intoComing(true, [&] { collectShown(child, world, ct, clip); });
}

void DrawCollector::collectShown(const DisplayNode& child, const Matrix& world, const ColorTransform& ct,
                                 const PixelRect& clip) {
    ColorTransform local = Rasterizer::localColor(child);
    // Children inherit this transform, and a multiplier of 0 at the start of a fade would make
    // collectBody take them for drawing nothing. The colour parts are kept, as they may be baked
    // into the texture.
    local.am = 1;
    collectNode(child, world * child.localMatrix(), ct.concat(local), clip);
}

void DrawCollector::collectNode(const DisplayNode& n, const Matrix& world, const ColorTransform& ct,
                                const PixelRect& clip) {
    // A matrix that is not finite drops the node with its whole subtree, before inverses or casts
    // to int are made from it.
    if (!Rasterizer::finite(world)) return;
    if (const DisplayNode* m = n.mask()) {
        collectMasked(n, *m, world, ct, clip);
        return;
    }
    collectBody(n, world, ct, clip);
}

void DrawCollector::collectBody(const DisplayNode& n, const Matrix& world, const ColorTransform& ct,
                                const PixelRect& clip) {
    // The node's own content lies behind its children, so it must go into the list first.
    collectContent(n, world, ct, clip);
    if (coming_) collectComing(n, world, ct, clip);
    auto& items = list_->items;
    // kids_ is one stack shared by the whole recursion: this call owns what lies from base on and
    // cuts it off again before returning, leaving the parent's entries as they were.
    const size_t base = kids_.size();
    for (auto& c : n.children()) {
        if (!c || c->isMask()) continue;
        ColorTransform cct = ct.concat(Rasterizer::localColor(*c));
        if (!c->visible() || drawsNothing(cct)) {
            // A hidden child is collected for the coming list if it is marked. Within a marked
            // subtree, where coming_ is null, the second branch takes children that are visible
            // but fully transparent.
            if (c->coming() && coming_)
                collectMarked(*c, world, ct, clip);
            else if (ahead_ && c->visible())
                collectShown(*c, world, ct, clip); // what is coming fades in from nothing
            continue;
        }
        const size_t first = items.size();
        collectNode(*c, world * c->localMatrix(), cct, clip);
        // The size is read after the child has been collected, when runs inside it may already
        // have become layers. Children that added no draws are not recorded, so they do not break
        // up a run.
        if (layers_ && items.size() > first)
            kids_.push_back({c->id(), first, items.size(), layers_->settle(c->id(), *list_, first),
                             items[first].kind == DrawItem::Kind::Mesh});
    }
    // Runs of children whose draws have not changed for a while become one layer each, from the last
    // run back so that the earlier ones keep their places.
    const Child* kids = kids_.data() + base;
    // With children settled, settled, changing, settled, the runs found are the fourth alone and
    // then the first two. Without layers_ nothing was pushed, so the loop does not run.
    for (size_t end = kids_.size() - base; end > 0;) {
        if (!kids[end - 1].settled) {
            --end;
            continue;
        }
        size_t begin = end - 1;
        while (begin > 0 && kids[begin - 1].settled)
            --begin;
        // What counts is the draws of the run, not its children: one child with three draws is
        // enough. A run that starts with a mesh becomes a layer however short it is.
        if (kids[end - 1].last - kids[begin].first >= kLayerDraws || kids[begin].mesh)
            layers_->layer(*list_, n.id(), kids[begin].id, kids[begin].first, kids[end - 1].last);
        end = begin;
    }
    kids_.resize(base);
}

void DrawCollector::collectContent(const DisplayNode& n, const Matrix& world, const ColorTransform& ct,
                                   const PixelRect& clip) {
    if (const Graphics* g = n.graphicsIfAny(); g && !g->empty()) {
        auto& list = g->items();
        size_t i = 0;
        // Counts the rasterised runs, not the items. With a direct mesh as third of four items,
        // the first two share slot 0, the mesh takes none and the fourth gets slot 1. Splitting
        // there keeps the mesh between the drawings before and after it.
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
            // The range is part of the signature because an edit can move where a run starts or
            // ends while its slot stays the same.
            TextureSignature sig{double(g->version()), double(i), double(j)};
            appendItemBitmaps(sig, *g, i, j);
            collectCached(n, slot++, world, ct, std::move(sig), clip, {DrawSource::Kind::Drawing, &n, i, j},
                          [g, i, j](double minScale, std::vector<Rect>& parts) {
                              runParts(*g, i, j, minScale, parts);
                          });
            i = j;
        }
    }
    if (auto* t = dynamic_cast<const TextLabel*>(&n)) {
        if (!t->text().empty())
            collectCached(n, TextureCache::kTextSlot, world, ct, {double(t->version())}, clip,
                          {DrawSource::Kind::Text, &n}, [t](double, std::vector<Rect>& parts) {
                              parts.push_back({0, 0, t->boxWidth(), t->boxHeight()});
                          });
    }
    if (auto* b = dynamic_cast<const Bitmap*>(&n); b && b->bitmapData()) {
        const BitmapData& bmp = *b->bitmapData();
        ColorSplit cs = splitColor(ct);
        // A colour the vertices can apply leaves the bitmap's own texture usable as it is. One
        // that must be baked, such as a red multiplier of 1.5, needs a cached copy drawn with that
        // colour.
        if (cs.baked.isIdentity()) {
            collectBitmap(bmp, world, {cs.r, cs.g, cs.b, cs.a}, b->smoothing, clip);
        } else {
            collectCached(n, TextureCache::kBitmapSlot, world, ct,
                          {double(bmp.id()), double(bmp.version()), double(b->smoothing)}, clip,
                          {DrawSource::Kind::Bitmap, &n}, [&bmp](double, std::vector<Rect>& parts) {
                              parts.push_back({0, 0, double(bmp.width()), double(bmp.height())});
                          });
        }
    }
}

void DrawCollector::collectBitmap(const BitmapData& bmp, const Matrix& world, Tint tint, bool smooth,
                                  const PixelRect& clip) {
    if (bmp.width() <= 0 || bmp.height() <= 0) return;
    const PixelRect box = boxOf(world, {0, 0, bmp.width(), bmp.height()}).intersected(clip);
    if (box.empty()) return;
    // Asked for only now that the box is known to show, so a bitmap outside the clip is not
    // requested.
    CompositorTexture* tex = out_.bitmap(bmp);
    if (!tex) return;
    DrawItem it;
    it.kind = DrawItem::Kind::Bitmap;
    it.bitmap = tex;
    it.toOutput = world;
    it.tint = tint;
    it.clip = clip;
    it.smooth = smooth;
    it.place();
    // The top bit keeps bitmap ids apart from the texture serials that collectTexture hashes in
    // the same way.
    it.setHash(bmp.id() | (uint64_t(1) << 63), bmp.version());
    list_->items.push_back(it);
}

void DrawCollector::collectMesh(const GraphicsItem& gi, const Matrix& world, const ColorTransform& ct,
                                const PixelRect& clip) {
    const TriangleMesh& m = *gi.mesh;
    const bool textured = gi.fill.kind == FillStyle::Kind::Bitmap;
    Tint tint;
    double bw = 1, bh = 1;
    Matrix toBitmap;
    if (textured) {
        if (gi.fill.bitmap->width() <= 0 || gi.fill.bitmap->height() <= 0) return;
        ColorSplit cs = splitColor(ct);
        // There is no cached copy of a mesh to bake colour into, so what the tint cannot hold is
        // left out and the mesh is still drawn.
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
            // Colours are in 0..1 but offsets in 0..255: 0.5 with multiplier 1 and offset 51 gives
            // (127.5 + 51) / 255 = 0.7.
            return std::clamp(std::isfinite(v) ? (v * 255 * mul + off) / 255 : 0.0, 0.0, 1.0);
        };
        tint = {ch(c.r(), ct.rm, ct.ro), ch(c.g(), ct.gm, ct.go), ch(c.b(), ct.bm, ct.bo),
                std::clamp(c.alpha * ct.am + ct.ao / 255, 0.0, 1.0)};
    } else {
        return;
    }
    // The slot is claimed only by the meshCount increment further down. The returns before it
    // leave it unclaimed, perhaps half filled, hence the clearing here.
    DrawMesh& mesh = list_->nextMesh();
    mesh.tint = tint;
    mesh.vertices.clear();
    mesh.indices.clear();
    // Texture coordinates are used as given if there is one for each vertex. Otherwise the vertex
    // is mapped back through the bitmap's matrix and divided by the bitmap's size: x = 50 on a
    // bitmap 200 wide, with an identity matrix, gives u = 0.25.
    const bool useUvs = textured && m.uvs.size() == m.vertices.size();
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
    // Without indices, each three vertices in turn form a triangle; one or two left over are
    // dropped, as are indices left over below.
    if (m.indices.empty()) {
        for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3)
            mesh.indices.insert(mesh.indices.end(), {int(i), int(i + 1), int(i + 2)});
    } else {
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
            for (size_t k = 0; k < 3; ++k)
                mesh.indices.push_back(m.indices[i + k]);
        // Indices come from the content, and a backend would read past the vertices with a bad
        // one. A single bad index drops the whole mesh.
        for (int i : mesh.indices)
            if (i < 0 || size_t(i) >= mesh.vertices.size()) {
                Log::warnOnce("Renderer.meshIndex",
                              "Renderer: triangles with an index out of range are skipped");
                return;
            }
    }
    if (mesh.indices.empty()) return;
    // Rounded outwards with one pixel more on the right and bottom: from 10.2 to 20.5 the box
    // starts at 10 and is 12 wide.
    const int x0 = int(std::floor(l)), y0 = int(std::floor(t));
    mesh.bounds = PixelRect{x0, y0, int(std::ceil(r)) - x0 + 1, int(std::ceil(b)) - y0 + 1}.intersected(clip);
    if (mesh.bounds.empty()) return;
    // The bitmap is asked for only once the mesh shows, which keeps it.
    mesh.tex = textured ? out_.bitmap(*gi.fill.bitmap) : nullptr;
    if (textured && !mesh.tex) return;
    DrawItem it;
    it.kind = DrawItem::Kind::Mesh;
    it.mesh = list_->meshCount++;
    it.clip = clip;
    // What decides its pixels, so that a mesh whose vertices rest is seen to stay the same.
    uint64_t h = mix(uint64_t(it.kind) + 1, textured ? gi.fill.bitmap->id() : 0);
    h = mix(h, textured ? gi.fill.bitmap->version() : 0);
    for (double v : {tint.r, tint.g, tint.b, tint.a})
        h = mix(h, v);
    // The positions are already in output pixels, so moving the node or any parent changes the
    // hash as much as moving a vertex does.
    for (const MeshVertex& v : mesh.vertices)
        h = mix(mix(mix(mix(h, v.position.x), v.position.y), v.uv.x), v.uv.y);
    for (int i : mesh.indices)
        h = mix(h, uint64_t(i));
    it.hash = mix(h, clip);
    list_->items.push_back(it);
}

// Scale steps along each local axis from the output's own scale, so what is drawn at the stage's scale is
// rasterised at exactly the output's and copied texel for pixel.
void DrawCollector::collectCached(const DisplayNode& n, int slot, const Matrix& world,
                                  const ColorTransform& ct, TextureSignature sig, const PixelRect& clip,
                                  DrawSource source, const Inked& inked) {
    // The lengths of the mapped unit axes: the scale along each, whatever the rotation. The
    // negated comparisons below also turn away NaN.
    const double sx = std::hypot(world.a, world.b), sy = std::hypot(world.c, world.d);
    if (!(sx > 1e-9) || !(sy > 1e-9) || !std::isfinite(sx) || !std::isfinite(sy)) return;
    const double base = frame_->mapping.scale();
    // Steps along each local axis: rotation never changes them.
    const int bx = std::clamp(int(std::lround(4 * std::log2(sx / base))), kMinBucket, kMaxBucket);
    // With a base of 2 and a scale of 3, 4 * log2(1.5) is about 2.3, so the step is 2 and the
    // texture is made at 2 * 2^0.5, about 2.83. The remaining factor of 1.06 is left to
    // texelToOut, so small changes of scale keep the texture.
    const int by = std::clamp(int(std::lround(4 * std::log2(sy / base))), kMinBucket, kMaxBucket);
    ColorSplit cs = splitColor(ct);
    // Steps, base and baked colour decide the texels. The exact scale, the position and the tint
    // do not, and stay out so that moving or fading costs no new texture.
    sig.push_back(bx);
    sig.push_back(by);
    sig.push_back(base);
    append(sig, cs.baked);

    // The reference is used further down while entries for the pieces are being made, so the cache
    // must keep its entries in place.
    TextureEntry& e = cache_.entry(n.id(), slot);
    e.seen = frame_->frame;
    if (!e.valid || e.sig != sig) {
        // The new version changes the hash of the draws and tells the pieces below that they are
        // out of date.
        ++e.version;
        const double fx = base * std::exp2(bx / 4.0), fy = base * std::exp2(by / 4.0);
        localParts_.clear();
        // Given the smaller scale, a pad of one device pixel is at least one texel along both
        // axes.
        inked(std::min(fx, fy), localParts_);
        ++shapes_;
        e.sig = std::move(sig);
        e.valid = true;
        e.fx = fx;
        e.fy = fy;
        e.full = e.window = {};
        e.parts.clear();
        e.blocks.clear();
        constexpr double kFar = 1e8; // texel coordinates beyond this would overflow ints
        for (const Rect& b : localParts_) {
            if (b.empty() || !std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.width) ||
                !std::isfinite(b.height) || std::fabs(b.x * fx) > kFar || std::fabs(b.right() * fx) > kFar ||
                std::fabs(b.y * fy) > kFar || std::fabs(b.bottom() * fy) > kFar)
                continue;
            // Rounded outwards to whole texels: 1.2 to 3.6 at a scale of 2 is 2.4 to 7.2, so
            // texels 2 to 8. The padding goes into full alone; parts keep to where ink can be.
            const int x0 = int(std::floor(b.x * fx)), y0 = int(std::floor(b.y * fy));
            const int x1 = int(std::ceil(b.right() * fx)), y1 = int(std::ceil(b.bottom() * fy));
            e.parts.push_back({x0, y0, x1 - x0, y1 - y0});
            e.full = e.full.united({x0 - kPad, y0 - kPad, x1 - x0 + 2 * kPad, y1 - y0 + 2 * kPad});
        }
        TextureCache::cut(e, int64_t(frame_->outW) * frame_->outH);
        // An entry that is empty or cut into pieces holds no texels of its own, so its texture is
        // let go.
        if (e.full.empty() || !e.pieces.empty()) e.tex.reset();
        if (e.full.empty()) return;
    }
    // An empty entry stays valid, so later frames with the same signature end here without
    // measuring it again.
    if (e.full.empty()) return;
    const Matrix texelToOut = world * Matrix{1 / e.fx, 0, 0, 1 / e.fy, 0, 0};
    // A matrix squashed this flat has no usable inverse, which collectTexture needs to find the
    // texels in view.
    if (std::fabs(texelToOut.determinant()) < 1e-12) return;
    const Tint tint{cs.r, cs.g, cs.b, cs.a};
    if (e.pieces.empty()) {
        collectTexture(e, texelToOut, tint, cs.baked, clip, source);
        return;
    }
    e.used = frame_->frame; // the whole holds no texels: it stays while the node is drawn
    for (size_t k = 0; k < e.pieces.size(); ++k) {
        TextureEntry& p = cache_.entry(n.id(), slot, int(k) + 1);
        p.seen = frame_->frame;
        // A piece has no signature of its own; it follows the version of the whole it was cut
        // from.
        if (!p.valid || p.of != e.version) {
            p.of = e.version;
            p.valid = true;
            ++p.version;
            p.fx = e.fx;
            p.fy = e.fy;
            // Pieces keep the texel coordinates of the whole, so the same matrix places them all.
            p.full = e.pieces[k];
            p.window = {};
            p.blocks.clear();
            p.parts.clear();
            for (const PixelRect& part : e.parts)
                if (auto in = part.intersected(p.full); !in.empty()) p.parts.push_back(in);
        }
        collectTexture(p, texelToOut, tint, cs.baked, clip, source);
    }
}

void DrawCollector::collectTexture(TextureEntry& e, const Matrix& texelToOut, const Tint& tint,
                                   const ColorTransform& baked, const PixelRect& clip,
                                   const DrawSource& source) {
    // The texels that show; the rest is rasterised once it comes into view.
    const PixelRect shows = boxOf(texelToOut.inverted(), clip).intersected(e.full);
    if (shows.empty()) return;
    // Nothing of the drawing reaches them (the middle of a frame): no texture at all. Turned or scaled, a
    // texel more around may be read.
    DrawItem it;
    // Set for now just to learn whether the draw is straight; the final matrix needs the window,
    // which may still change below.
    it.toOutput = texelToOut;
    it.place();
    const int m = it.axis ? 0 : 1;
    const PixelRect near{shows.x - m, shows.y - m, shows.w + 2 * m, shows.h + 2 * m};
    if (std::none_of(e.parts.begin(), e.parts.end(),
                     [&](const PixelRect& p) { return !p.intersected(near).empty(); }))
        return;
    if (!e.window.empty() && !e.window.contains(shows) && e.asleep) {
        it.entry = &e; // what the new window keeps of the old is what it held
        it.source = source;
        it.baked = baked;
        cache_.wake(it);
    }
    // A window that holds all that shows is kept, so scrolling within it needs no new one. If none
    // can be had, the draw is left out.
    if ((e.window.empty() || !e.window.contains(shows)) &&
        !cache_.pickWindow(e, shows, frame_->outW, frame_->outH))
        return;
    e.used = frame_->frame; // in view: what is not stays only a short while
    it.kind = DrawItem::Kind::Texture;
    it.entry = &e;
    it.source = source;
    it.baked = baked;
    // The texture's first texel is the window's corner, not the drawing's origin, so the window's
    // offset is applied before the matrix. place has to run again for the new matrix.
    it.toOutput = texelToOut * Matrix{1, 0, 0, 1, double(e.window.x), double(e.window.y)};
    it.tint = tint;
    it.clip = clip;
    it.place();
    it.setHash(e.serial, e.version);
    list_->items.push_back(it);
}

void DrawCollector::collectMasked(const DisplayNode& n, const DisplayNode& mask, const Matrix& world,
                                  const ColorTransform& ct, const PixelRect& clip) {
    Matrix maskWorld = Rasterizer::maskMatrix(n, mask, world);
    if (!Rasterizer::finite(maskWorld)) return;
    if (auto r = outputRect(mask, maskWorld)) {
        // Each edge is rounded by itself, so masks that share an edge neither overlap nor leave a
        // gap: 10.4 to 20.6 becomes 10 to 21. Such a mask just narrows the clip and needs no
        // texture.
        int x0 = int(std::lround(r->x)), y0 = int(std::lround(r->y));
        const PixelRect inner =
            PixelRect{x0, y0, int(std::lround(r->right())) - x0, int(std::lround(r->bottom())) - y0}
                .intersected(clip);
        // collectBody and not collectNode, which would find the same mask again and never end.
        if (!inner.empty()) collectBody(n, world, ct, inner);
        return;
    }
    // Any other shape: the masked subtree and its mask rasterised together in the masked node's space,
    // so moving or turning the pair as a whole keeps the texture.
    Matrix rel = world.inverted() * maskWorld;
    TextureSignature sig;
    appendTree(sig, n, Matrix{}, true);
    // Separates the two trees. The mask follows with its own colour included, as no transform
    // passed along carries it.
    sig.push_back(-4);
    appendTree(sig, mask, rel, false);
    collectCached(n, TextureCache::kMaskSlot, world, ct, std::move(sig), clip, {DrawSource::Kind::Masked, &n},
                  [&n, &mask, rel](double, std::vector<Rect>& parts) {
                      // Ink can lie only where the mask and the content overlap. If they do not,
                      // no part is added, the entry stays empty and nothing is drawn.
                      Rect mb = rel.transformRect(mask.getBounds(&mask));
                      Rect cb = n.getBounds(&n);
                      double l = std::max(mb.x, cb.x), t = std::max(mb.y, cb.y);
                      double r = std::min(mb.right(), cb.right()), b = std::min(mb.bottom(), cb.bottom());
                      if (r > l && b > t) parts.push_back({l, t, r - l, b - t});
                  });
}

} // namespace rt
