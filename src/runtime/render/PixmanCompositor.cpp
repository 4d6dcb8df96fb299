/*
 * Composites textures, solid colours and triangles into the memory of a 32-bit SDL surface.
 * Unscaled, untinted blits and untinted textured meshes write the output rows directly; the rest
 * goes through pixman. begin() resets the clip and sets the colour fill() clears with, so it comes
 * before a frame's draws. The clip is held twice, in clip_ for the row loops and in the pixman
 * image, and setClip keeps the two alike. Textures take their memory from a pool in the compositor
 * and give it back when destroyed, so they must not outlive it. With an unsupported surface out_
 * stays null and drawing does nothing.
 */
#include "runtime/render/PixmanCompositor.h"

#include "runtime/core/LargeMemory.h"
#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/render/PixelOps.h"

#include <SDL.h>
#include <pixman.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace rt {

namespace {

// Freed texture memory kept for the next textures, half an output's worth within these bounds; beyond it
// the largest buffers go back to the system.
constexpr size_t kPoolMin = size_t(2) << 20, kPoolMax = size_t(16) << 20;

// A colour in pixman's form: 16 bits a channel, already multiplied by alpha. Each product is
// clamped to 0..1 and a value that is not finite counts as 0. Red 1 at alpha 0.5 gives 32768 for
// both.
pixman_color_t premultiplied(double r, double g, double b, double a) {
    auto c = [](double v) {
        return uint16_t(std::lround(std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0) * 65535));
    };
    return {c(r * a), c(g * a), c(b * a), c(a)};
}

// Owns one reference to a pixman image and drops it at the end of the scope, early returns
// included. It cannot be copied, since two owners would drop the same reference twice.
struct ImageRef {
    pixman_image_t* image;
    explicit ImageRef(pixman_image_t* i) : image(i) {}
    ~ImageRef() {
        if (image) pixman_image_unref(image);
    }
    ImageRef(const ImageRef&) = delete;
    ImageRef& operator=(const ImageRef&) = delete;
};

// Matrix holds its columns as (a, b), (c, d) and (tx, ty), while pixman takes rows, hence c in the
// first row and b in the second. Returns false when a value does not fit pixman's 16.16 fixed
// point.
bool toPixman(const Matrix& m, pixman_transform_t& t) {
    pixman_f_transform_t f;
    pixman_f_transform_init_identity(&f);
    f.m[0][0] = m.a;
    f.m[0][1] = m.c;
    f.m[0][2] = m.tx;
    f.m[1][0] = m.b;
    f.m[1][1] = m.d;
    f.m[1][2] = m.ty;
    return pixman_transform_from_pixman_f_transform(&t, &f);
}

bool setTransform(pixman_image_t* image, const Matrix& outputToTexel) {
    pixman_transform_t t;
    return toPixman(outputToTexel, t) && pixman_image_set_transform(image, &t);
}

// Output to texel space for a triangle: its corners' texture coordinates against their positions; none
// for a triangle that is a line or a point on either side.
std::optional<Matrix> outputToTexel(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, double tw,
                                    double th) {
    // Both matrices start from the unit triangle (0,0), (1,0), (0,1): uv takes it to texels, pos
    // to the output. Going back through pos and on through uv maps output to texels. Corners at 0
    // and 128 pixels with texture coordinates 0 and 1 on a 64-texel side give a factor of 0.5, so
    // pixel 100 reads texel 50.
    const Matrix uv{(b.uv.x - a.uv.x) * tw,
                    (b.uv.y - a.uv.y) * th,
                    (c.uv.x - a.uv.x) * tw,
                    (c.uv.y - a.uv.y) * th,
                    a.uv.x * tw,
                    a.uv.y * th};
    const Matrix pos{b.position.x - a.position.x,
                     b.position.y - a.position.y,
                     c.position.x - a.position.x,
                     c.position.y - a.position.y,
                     a.position.x,
                     a.position.y};
    if (std::fabs(uv.determinant()) < 1e-12 || std::fabs(pos.determinant()) < 1e-12) return std::nullopt;
    return uv * pos.inverted();
}

// Output pixels covered by the corners, clipped.
PixelRect boundsOf(const Point* q, int n, const PixelRect& clip) {
    double l = q[0].x, t = q[0].y, r = l, b = t;
    for (int i = 1; i < n; ++i)
        l = std::min(l, q[i].x), t = std::min(t, q[i].y), r = std::max(r, q[i].x), b = std::max(b, q[i].y);
    // A box reaching ten million pixels or more from the origin counts as empty, which keeps the
    // casts to int in range. Otherwise edges round outwards: corners from 1.2 to 3.5 cover pixels
    // 1 to 3.
    if (!(l > -1e7 && r < 1e7 && t > -1e7 && b < 1e7)) return {};
    const int x0 = int(std::floor(l)), y0 = int(std::floor(t)), x1 = int(std::ceil(r)),
              y1 = int(std::ceil(b));
    return PixelRect{x0, y0, x1 - x0, y1 - y0}.intersected(clip);
}

pixman_fixed_t fixed(double v) {
    return pixman_double_to_fixed(v);
}

} // namespace

class PixmanCompositor::Texture : public CompositorTexture {
  public:
    // The texels start undefined, and a pooled buffer still holds those of its last texture, so
    // whoever makes a texture must write what will be drawn. capacity_ may exceed w * h; the image
    // uses the first w * h texels.
    Texture(PixmanCompositor& owner, int w, int h, bool packed) : CompositorTexture(w, h), owner_(owner) {
        bits_ = owner.takeBuffer(size_t(w) * size_t(h), capacity_, packed);
        image_ = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, w, h, bits_.get(), w * 4);
    }
    // The image points into the buffer, so it goes first. The buffer returns under its real
    // capacity, which the pool needs for its lookup and its byte count.
    ~Texture() override {
        if (image_) pixman_image_unref(image_);
        owner_.giveBuffer(std::move(bits_), capacity_);
    }
    pixman_image_t* image() const { return image_; }
    uint32_t* bits() const { return bits_.get(); }

  private:
    PixmanCompositor& owner_;
    Texels bits_;
    size_t capacity_ = 0;
    pixman_image_t* image_ = nullptr;
};

// All of one opaque value: no texels, but those made the first time it is drawn turned or scaled, where its
// edges are sampled as a texture's are, kept while it stays.
class PixmanCompositor::SolidTexture : public CompositorTexture {
  public:
    SolidTexture(int w, int h, uint32_t argb) : CompositorTexture(w, h, argb) {}
    // The image is dropped here, before the member holding the texels it points to is destroyed.
    ~SolidTexture() override {
        if (image_) pixman_image_unref(image_);
    }
    pixman_image_t* image() {
        if (image_) return image_;
        const size_t n = size_t(width()) * size_t(height());
        bits_ = allocateTexels(n);
        std::fill_n(bits_.get(), n, solid());
        image_ =
            pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, width(), height(), bits_.get(), width() * 4);
        return image_;
    }

  private:
    Texels bits_;
    pixman_image_t* image_ = nullptr;
};

// A bitmap's own memory, read in place.
class PixmanCompositor::BitmapTexture : public CompositorTexture {
  public:
    BitmapTexture(const BitmapData& bmp)
        : CompositorTexture(bmp.width(), bmp.height()), data_(bmp.data()),
          // pixman only reads through it: the cast never leads to a write.
          image_(pixman_image_create_bits(PIXMAN_a8r8g8b8, bmp.width(), bmp.height(),
                                          const_cast<uint32_t*>(bmp.data()), bmp.stride())) {}
    ~BitmapTexture() override {
        if (image_) pixman_image_unref(image_);
    }
    // A bitmap whose memory moved or whose size changed needs a new wrapper. Texels changed in the
    // same memory do not, because the image reads them where they lie.
    bool matches(const BitmapData& bmp) const {
        return data_ == bmp.data() && width() == bmp.width() && height() == bmp.height();
    }
    pixman_image_t* image() const { return image_; }
    const uint32_t* texels() const { return data_; }
    uint64_t used = 0;

  private:
    const uint32_t* data_;
    pixman_image_t* image_;
};

// The stride is in texels, not bytes. Anything that is not a bitmap is taken to be a Texture
// without a check, so blitWithin settles solid textures before it asks for texels.
const uint32_t* PixmanCompositor::texelsOf(CompositorTexture& t, int& stride) {
    stride = t.width();
    if (auto* bt = dynamic_cast<BitmapTexture*>(&t)) return bt->texels();
    return static_cast<Texture&>(t).bits();
}

pixman_image_t* PixmanCompositor::imageOf(CompositorTexture& t) {
    // Only this compositor's textures reach it.
    if (auto* bt = dynamic_cast<BitmapTexture*>(&t)) return bt->image();
    return static_cast<Texture&>(t).image();
}

// The pitch must be a multiple of 4 because the row loops step through the output in whole 32-bit
// pixels.
bool PixmanCompositor::supports(const SDL_Surface* s) {
    return s && s->pixels &&
           (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_XRGB8888) &&
           s->pitch % 4 == 0;
}

PixmanCompositor::PixmanCompositor(SDL_Surface* target) : target_(target) {
    if (!supports(target)) {
        Log::warn("PixmanCompositor: the output surface is not 32-bit RGB; nothing is drawn");
        return;
    }
    // The image is a view of the surface's own pixels, so the target has to outlive the
    // compositor. An XRGB surface is treated as ARGB too; its top byte is written but carries no
    // meaning.
    out_ = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, target->w, target->h,
                                             static_cast<uint32_t*>(target->pixels), target->pitch);
    clip_ = {0, 0, target->w, target->h};
    // Two bytes a pixel is half of the output's four. At 1920x1080 that is 4147200 bytes, within
    // the bounds; at 640x480 it would be 614400 and is raised to the 2 MiB minimum.
    poolLimit_ = std::clamp(size_t(target->w) * size_t(target->h) * 2, kPoolMin, kPoolMax);
}

PixmanCompositor::~PixmanCompositor() {
    bitmaps_.clear();
    if (scratch_) pixman_image_unref(scratch_);
    if (out_) pixman_image_unref(out_);
}

bool PixmanCompositor::outputSize(int& w, int& h) const {
    if (!out_) return false;
    w = target_->w;
    h = target_->h;
    return true;
}

// The deleter carries the size of the allocation because largeMemory::release needs it along with
// the pointer.
void PixmanCompositor::TexelFree::operator()(uint32_t* p) const { largeMemory::release(p, bytes); }

PixmanCompositor::Texels PixmanCompositor::allocateTexels(size_t count, bool packed) {
    const size_t bytes = std::max<size_t>(count, 1) * 4;
    return Texels(
        static_cast<uint32_t*>(packed ? largeMemory::allocatePacked(bytes) : largeMemory::allocate(bytes)),
        TexelFree{bytes});
}

// lower_bound finds the smallest pooled buffer that is large enough. A request for 1000 texels
// takes one of 1000 to 2000; if the smallest fit is 2001, new memory is allocated. `packed`
// affects new memory alone, as a pooled buffer is handed out however it was allocated.
PixmanCompositor::Texels PixmanCompositor::takeBuffer(size_t texels, size_t& capacity, bool packed) {
    // A pooled buffer up to twice the size serves; a bigger one would waste more than it saves.
    auto it = pool_.lower_bound(texels);
    if (it != pool_.end() && it->first <= texels * 2) {
        capacity = it->first;
        auto b = std::move(it->second);
        pool_.erase(it);
        pooledBytes_ -= capacity * 4;
        return b;
    }
    capacity = texels;
    return allocateTexels(texels, packed);
}

void PixmanCompositor::giveBuffer(Texels buffer, size_t capacity) {
    // A buffer that could not fit the pool even alone is freed on return, rather than pushing out
    // all the smaller ones first.
    if (!buffer || capacity * 4 > poolLimit_) return;
    pooledBytes_ += capacity * 4;
    pool_.emplace(capacity, std::move(buffer));
    // The pool is ordered by capacity, so its last entry is the largest; dropping from that end
    // frees the most bytes for the fewest buffers lost.
    while (pooledBytes_ > poolLimit_ && !pool_.empty()) {
        auto last = std::prev(pool_.end());
        pooledBytes_ -= last->first * 4;
        pool_.erase(last);
    }
}

// Opens the clip to the whole output and stores the clear colour with full alpha. The bars are
// painted when the whole output is being redrawn; otherwise they keep what they have.
void PixmanCompositor::begin(uint32_t rgb, const std::optional<PixelRect>& letterbox, bool whole) {
    if (!out_) return;
    setClip({0, 0, target_->w, target_->h});
    clear_ = 0xFF000000u | (rgb & 0xFFFFFF);
    if (!letterbox || !whole) return;
    // The bars; inside them fill() clears what nothing covers.
    auto* bits = static_cast<uint32_t*>(target_->pixels);
    const int stride = target_->pitch / 4;
    const PixelRect box = letterbox->intersected(clip_);
    // When the letterbox misses the output there is no picture area, so everything is bar.
    if (box.empty()) {
        pixman_fill(bits, stride, 32, 0, 0, target_->w, target_->h, 0xFF000000u);
        return;
    }
    // Top and bottom bars span the full width, so the side bars need just the box's height. On a
    // 600-row output, a full-width box at y 100 with height 400 leaves rows 0 to 99 and 500 to 599
    // black.
    if (box.y > 0) pixman_fill(bits, stride, 32, 0, 0, target_->w, box.y, 0xFF000000u);
    if (box.bottom() < target_->h)
        pixman_fill(bits, stride, 32, 0, box.bottom(), target_->w, target_->h - box.bottom(), 0xFF000000u);
    if (box.x > 0) pixman_fill(bits, stride, 32, 0, box.y, box.x, box.h, 0xFF000000u);
    if (box.right() < target_->w)
        pixman_fill(bits, stride, 32, box.right(), box.y, target_->w - box.right(), box.h, 0xFF000000u);
}

// Limited by the output but not by the current clip, and written without blending.
void PixmanCompositor::fill(const PixelRect& r) {
    if (!out_) return;
    const PixelRect c = r.intersected({0, 0, target_->w, target_->h});
    if (c.empty()) return;
    pixman_fill(static_cast<uint32_t*>(target_->pixels), target_->pitch / 4, 32, c.x, c.y, c.w, c.h, clear_);
}

std::unique_ptr<CompositorTexture> PixmanCompositor::makeTexture(int w, int h) {
    return textureOf(w, h, false);
}

std::unique_ptr<CompositorTexture> PixmanCompositor::makeMovedTexture(int w, int h) {
    return textureOf(w, h, true);
}

// Returns null for a side that is not positive or is above the limit. If pixman cannot make the
// image, the half-built texture is destroyed on return and its buffer goes back to the pool.
std::unique_ptr<CompositorTexture> PixmanCompositor::textureOf(int w, int h, bool packed) {
    if (w <= 0 || h <= 0 || w > maxTextureSize() || h > maxTextureSize()) return nullptr;
    auto t = std::make_unique<Texture>(*this, w, h, packed);
    if (!t->image()) {
        Log::warnOnce("PixmanCompositor.texture", "PixmanCompositor: cannot make a texture");
        return nullptr;
    }
    return t;
}

// Full alpha is required because blitWithin writes the value without blending, and because a
// solid() of zero is read as "not solid".
std::unique_ptr<CompositorTexture> PixmanCompositor::makeSolidTexture(int w, int h, uint32_t argb) {
    if (w <= 0 || h <= 0 || w > maxTextureSize() || h > maxTextureSize() || (argb >> 24) != 0xFF)
        return nullptr;
    return std::make_unique<SolidTexture>(w, h, argb);
}

// Gives a pointer to the first texel of `r` in the texture's live memory, so writes need no upload
// afterwards. With a stride of 64, a rectangle at (3, 2) starts at texel 131. Null for bitmap and
// solid textures, and for a rectangle that is empty or not wholly inside.
uint32_t* PixmanCompositor::lock(CompositorTexture& t, const PixelRect& r, int& stride) {
    auto* tex = dynamic_cast<Texture*>(&t);
    if (!tex || r.empty() || !PixelRect{0, 0, t.width(), t.height()}.contains(r)) return nullptr;
    stride = t.width();
    return tex->bits() + size_t(r.y) * size_t(stride) + size_t(r.x);
}

// Both rectangles must lie wholly inside their textures; a copy that would stick out is refused,
// not trimmed, and nothing is written.
bool PixmanCompositor::copyTexels(CompositorTexture& from, const PixelRect& src, CompositorTexture& to, int x,
                                  int y) {
    auto* a = dynamic_cast<Texture*>(&from);
    auto* b = dynamic_cast<Texture*>(&to);
    if (!a || !b || !PixelRect{0, 0, from.width(), from.height()}.contains(src) ||
        !PixelRect{0, 0, to.width(), to.height()}.contains({x, y, src.w, src.h}))
        return false;
    for (int row = 0; row < src.h; ++row)
        std::memcpy(b->bits() + size_t(y + row) * size_t(to.width()) + size_t(x),
                    a->bits() + size_t(src.y + row) * size_t(from.width()) + size_t(src.x),
                    size_t(src.w) * 4);
    return true;
}

// One wrapper is kept per bitmap id and replaced when the bitmap's memory or size changes. The
// compositor owns the result: the pointer holds until that replacement or until collect() drops
// it.
CompositorTexture* PixmanCompositor::bitmap(const BitmapData& bmp) {
    if (bmp.width() <= 0 || bmp.height() <= 0) return nullptr;
    auto& slot = bitmaps_[bmp.id()];
    if (!slot || !slot->matches(bmp)) slot = std::make_unique<BitmapTexture>(bmp);
    if (!slot->image()) return nullptr;
    slot->used = frame_;
    return slot.get();
}

// With keepFrames 2, a bitmap last asked for in frame 10 is still kept in frame 12 and goes in
// frame 13.
void PixmanCompositor::collect(uint64_t frame, uint64_t keepFrames) {
    for (auto it = bitmaps_.begin(); it != bitmaps_.end();)
        it = frame - it->second->used > keepFrames ? bitmaps_.erase(it) : std::next(it);
}

// Pixman clips its own calls by the region set here, while the row loops go by clip_. The early
// return relies on the two agreeing, so neither may be changed alone.
void PixmanCompositor::setClip(const PixelRect& r) {
    if (!out_) return;
    const PixelRect c = r.intersected({0, 0, target_->w, target_->h});
    if (c == clip_) return;
    clip_ = c;
    pixman_region32_t region;
    pixman_region32_init_rect(&region, c.x, c.y, unsigned(std::max(0, c.w)), unsigned(std::max(0, c.h)));
    pixman_image_set_clip_region32(out_, &region);
    pixman_region32_fini(&region);
}

// The memory grows to the largest size asked for and is reused; the image around it is made anew
// for each size. The next call drops the image returned before, and the contents are undefined, so
// callers overwrite the area before blending it.
pixman_image_t* PixmanCompositor::scratch(int w, int h) {
    const size_t need = size_t(w) * size_t(h);
    if (need > scratchCapacity_) {
        scratchBits_ = std::make_unique_for_overwrite<uint32_t[]>(need);
        scratchCapacity_ = need;
    }
    if (scratch_) pixman_image_unref(scratch_);
    scratch_ = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, w, h, scratchBits_.get(), w * 4);
    return scratch_;
}

// Gives a solid texture's tinted blit real pixels to pass through the same pixman arithmetic as
// texels, without a full-size buffer. One band of up to 32 rows is drawn repeatedly: a height of
// 70 takes bands of 32, 32 and 6.
void PixmanCompositor::compositeSolid(uint32_t argb, const PixelRect& dst, const Tint& tint) {
    constexpr int kRows = 32;
    const int rows = std::min(kRows, dst.h);
    solidBand_.assign(size_t(dst.w) * size_t(rows), argb);
    ImageRef band(
        pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, dst.w, rows, solidBand_.data(), dst.w * 4));
    if (!band.image) return;
    for (int y = 0; y < dst.h; y += rows)
        composite(band.image, {dst.x, dst.y + y, dst.w, std::min(rows, dst.h - y)}, 0, 0, tint, true);
}

// srcX and srcY are the source position that lands on the top left of `dst`. `copy` replaces the
// output instead of blending, and applies just to the untinted case, since a tint may bring in
// transparency.
void PixmanCompositor::composite(pixman_image_t* src, const PixelRect& dst, int srcX, int srcY,
                                 const Tint& tint, bool copy) {
    if (dst.empty() || tint.a <= 0) return;

    if (tint.identity()) {
        pixman_image_composite32(copy ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, src, nullptr, out_, srcX, srcY, 0, 0,
                                 dst.x, dst.y, dst.w, dst.h);
        return;
    }
    if (tint.alphaOnly()) {
        // A one-colour mask scales coverage and colour by the same factor, so no scratch image is
        // needed.
        const pixman_color_t c = premultiplied(1, 1, 1, tint.a);
        ImageRef mask(pixman_image_create_solid_fill(&c));
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask.image, out_, srcX, srcY, 0, 0, dst.x, dst.y, dst.w,
                                 dst.h);
        return;
    }
    // Per-channel multipliers: tint into a scratch image (each channel times its component mask), then
    // blend that, so the result keeps the texel's own coverage.
    const pixman_color_t c = premultiplied(tint.r, tint.g, tint.b, tint.a);
    ImageRef mask(pixman_image_create_solid_fill(&c));
    // Without component alpha pixman would use the mask's alpha for all channels and lose the
    // colour. Applied directly in the OVER, such a mask would also weigh the output by a different
    // alpha per channel: red at half strength would let half of the output's red through an opaque
    // texel.
    pixman_image_set_component_alpha(mask.image, 1);
    pixman_image_t* tmp = scratch(dst.w, dst.h);
    pixman_image_composite32(PIXMAN_OP_SRC, src, mask.image, tmp, srcX, srcY, 0, 0, 0, 0, dst.w, dst.h);
    pixman_image_composite32(PIXMAN_OP_OVER, tmp, nullptr, out_, 0, 0, 0, 0, dst.x, dst.y, dst.w, dst.h);
}

void PixmanCompositor::blit(CompositorTexture& t, const PixelRect& src, int x, int y, const Tint& tint,
                            bool opaque) {
    if (!out_) return;
    if (tint.identity()) {
        blitWithin(clip_, t, src, x, y, opaque, 0);
        return;
    }
    const PixelRect s = src.intersected({0, 0, t.width(), t.height()});
    // The destination moves by as much as trimming to the texture took off the source's left and
    // top.
    const PixelRect d = PixelRect{x + s.x - src.x, y + s.y - src.y, s.w, s.h}.intersected(clip_);
    if (d.empty()) return;
    if (t.solid()) {
        compositeSolid(t.solid(), d, tint);
        return;
    }
    // What the clip cut off the destination is skipped in the source as well. With src.x 10 drawn
    // at x 100 and a clip starting at 104, reading starts at texel 10 + 104 - 100 = 14.
    const int sx = s.x + d.x - (x + s.x - src.x), sy = s.y + d.y - (y + s.y - src.y);
    composite(imageOf(t), d, sx, sy, tint, opaque);
}

// `argb` serves the untinted path, where it is filled in place of reading texels. A tinted call
// ignores it and goes through blit with the texture itself, treated as opaque.
void PixmanCompositor::blitSolid(CompositorTexture& t, const PixelRect& src, int x, int y, const Tint& tint,
                                 uint32_t argb) {
    if (!out_) return;
    if (!tint.identity()) {
        blit(t, src, x, y, tint, true);
        return;
    }
    blitWithin(clip_, t, src, x, y, true, argb);
}

// Straight over the rows: the common case, without a compositing call's setup, and touching nothing but the
// output's rows within the clip.
void PixmanCompositor::blitWithin(const PixelRect& clip, CompositorTexture& t, const PixelRect& src, int x,
                                  int y, bool opaque, uint32_t solid) {
    if (!out_) return;
    const PixelRect s = src.intersected({0, 0, t.width(), t.height()});
    // These loops write raw memory, so the clip passed in is cut to the output as well; without
    // that a larger one would write outside the surface.
    const PixelRect d = PixelRect{x + s.x - src.x, y + s.y - src.y, s.w, s.h}.intersected(clip).intersected(
        {0, 0, target_->w, target_->h});
    if (d.empty()) return;
    const int outStride = target_->pitch / 4;
    uint32_t* to = static_cast<uint32_t*>(target_->pixels) + size_t(d.y) * size_t(outStride) + size_t(d.x);
    // A solid texture's own value takes precedence over the one passed in. Zero means there is no
    // solid value and the texels are read.
    if (t.solid()) solid = t.solid();
    if (solid) {
        for (int row = 0; row < d.h; ++row, to += outStride)
            PixelOps::fill(to, solid, d.w);
        return;
    }
    const int sx = s.x + d.x - (x + s.x - src.x), sy = s.y + d.y - (y + s.y - src.y);
    int stride = 0;
    const uint32_t* from = texelsOf(t, stride) + size_t(sy) * size_t(stride) + size_t(sx);
    for (int row = 0; row < d.h; ++row, from += stride, to += outStride) {
        if (opaque)
            PixelOps::copy(to, from, d.w);
        else
            PixelOps::over(to, from, d.w);
    }
}

void PixmanCompositor::draw(CompositorTexture& t, const Matrix& toOutput, const Tint& tint, bool smooth) {
    // A matrix that flattens the texture to a line or a point covers nothing and has no inverse to
    // sample with.
    if (!out_ || std::fabs(toOutput.determinant()) < 1e-12) return;
    const double w = t.width(), h = t.height();
    const Point q[4] = {toOutput.apply({0, 0}), toOutput.apply({w, 0}), toOutput.apply({w, h}),
                        toOutput.apply({0, h})};
    const PixelRect d = boundsOf(q, 4, clip_);
    if (d.empty()) return;
    auto* solid = dynamic_cast<SolidTexture*>(&t);
    pixman_image_t* src = solid ? solid->image() : imageOf(t);
    // Pixman asks where in the source an output pixel lies, hence the inverse. A transform too
    // large for fixed point draws nothing.
    if (!src || !setTransform(src, toOutput.inverted())) return;
    // Nearest sampling, as SDL's software renderer does it; the caller rasterised at the drawn scale.
    (void)smooth;
    pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    // The box around a turned texture includes pixels outside it. With no repeat they read as
    // transparent, and blending leaves the output there as it was.
    pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
    // The source position is given in output coordinates, since the image's transform starts from
    // those.
    composite(src, d, d.x, d.y, tint, false);
    // The image belongs to the texture and is used again by blits, which expect texel positions
    // without a transform.
    pixman_image_set_transform(src, nullptr);
}

// Each three indices form a triangle, and one or two left over at the end are ignored. Without a
// texture the tint itself is the colour; an untinted mesh goes to texturedTriangles; a tinted one
// is composited a triangle at a time.
void PixmanCompositor::triangles(CompositorTexture* t, const std::vector<MeshVertex>& v,
                                 const std::vector<int>& idx, const Tint& tint) {
    if (!out_ || tint.a <= 0) return;
    auto tri = [&](size_t i) {
        const Point &a = v[size_t(idx[i])].position, &b = v[size_t(idx[i + 1])].position,
                    &c = v[size_t(idx[i + 2])].position;
        return pixman_triangle_t{
            {fixed(a.x), fixed(a.y)}, {fixed(b.x), fixed(b.y)}, {fixed(c.x), fixed(c.y)}};
    };
    if (!t) {
        const pixman_color_t c = premultiplied(tint.r, tint.g, tint.b, tint.a);
        ImageRef solid(pixman_image_create_solid_fill(&c));
        std::vector<pixman_triangle_t> tris;
        for (size_t i = 0; i + 2 < idx.size(); i += 3)
            tris.push_back(tri(i));
        // Aliased edges, as the window's renderers draw triangles.
        pixman_composite_triangles(PIXMAN_OP_OVER, solid.image, out_, PIXMAN_a1, 0, 0, 0, 0, int(tris.size()),
                                   tris.data());
        return;
    }
    if (tint.identity()) {
        texturedTriangles(*t, v, idx);
        return;
    }
    pixman_image_t* src = imageOf(*t);
    const double tw = t->width(), th = t->height();
    pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    // Rounding at a triangle's edge can sample just past the texture. Padding repeats the border
    // texel there, where no repeat would leave transparent specks.
    pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const MeshVertex &a = v[size_t(idx[i])], &b = v[size_t(idx[i + 1])], &c = v[size_t(idx[i + 2])];
        const auto toTexel = outputToTexel(a, b, c, tw, th);
        if (!toTexel || !setTransform(src, *toTexel)) continue;
        const pixman_triangle_t one = tri(i);
        // Tinted: the texels tinted over the triangle's box, then blended through its coverage.
        const Point q[3] = {a.position, b.position, c.position};
        const PixelRect d = boundsOf(q, 3, clip_);
        if (d.empty()) continue;
        // Created without memory of our own, the image is allocated and cleared by pixman, so
        // coverage starts at zero.
        ImageRef coverage(pixman_image_create_bits(PIXMAN_a8, d.w, d.h, nullptr, 0));
        if (!coverage.image) continue;
        // The offset shifts the triangle from output coordinates into the mask, whose top left is
        // the box's corner.
        pixman_add_triangles(coverage.image, -d.x, -d.y, 1, &one);
        const pixman_color_t col = premultiplied(tint.r, tint.g, tint.b, tint.a);
        ImageRef mask(pixman_image_create_solid_fill(&col));
        pixman_image_set_component_alpha(mask.image, 1);
        pixman_image_t* tmp = scratch(d.w, d.h);
        // The tinted texels fill the whole box and the coverage cuts the triangle out of them in
        // the next call. As in composite, tinting apart from blending keeps a single alpha per
        // pixel.
        pixman_image_composite32(PIXMAN_OP_SRC, src, mask.image, tmp, d.x, d.y, 0, 0, 0, 0, d.w, d.h);
        pixman_image_composite32(PIXMAN_OP_OVER, tmp, coverage.image, out_, 0, 0, 0, 0, d.x, d.y, d.w, d.h);
    }
    // Later draws share this image, so its transform and repeat are put back.
    pixman_image_set_transform(src, nullptr);
    pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
}

namespace {

// False for a flat triangle or a mapping beyond fixed point; the caller skips that triangle and
// goes on with the rest.
bool triangleTransform(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, double tw, double th,
                       pixman_transform_t& t) {
    const auto m = outputToTexel(a, b, c, tw, th);
    return m && toPixman(*m, t);
}

} // namespace

// All the triangles in one pass: each one's coverage rasterised by pixman into a one-bit mask over the
// mesh, its texels fetched and blended here, as pixman's own nearest, padded, one-bit-masked OVER does it,
// so that the pixels are the very same without a compositing call per triangle.
void PixmanCompositor::texturedTriangles(CompositorTexture& t, const std::vector<MeshVertex>& v,
                                         const std::vector<int>& idx) {
    PixelRect all;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Point q[3] = {v[size_t(idx[i])].position, v[size_t(idx[i + 1])].position,
                            v[size_t(idx[i + 2])].position};
        // Each box is already clipped, so their union lies within the clip. This is what keeps the
        // direct row writes below inside it, as pixman's clip region does not apply to them.
        all = all.united(boundsOf(q, 3, clip_));
    }
    if (all.empty()) return;
    // The mask: one bit a pixel, the first pixel of each 32 in the lowest bit, rows of whole words.
    const int words = (all.w + 31) / 32;
    // A mesh 70 pixels wide needs (70 + 31) / 32 = 3 words a row. The vector keeps its memory from
    // one mesh to the next, and assign clears it.
    maskBits_.assign(size_t(words) * size_t(all.h), 0);
    ImageRef mask(pixman_image_create_bits(PIXMAN_a1, all.w, all.h, maskBits_.data(), words * 4));
    if (!mask.image) return;
    int texStride = 0;
    const uint32_t* texels = texelsOf(t, texStride);
    const int tw = t.width(), th = t.height();
    const int outStride = target_->pitch / 4;
    auto* out = static_cast<uint32_t*>(target_->pixels);
    // Runs are taken from one mask word at a time, so none is longer than 32 pixels.
    uint32_t span[32];
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const MeshVertex &a = v[size_t(idx[i])], &b = v[size_t(idx[i + 1])], &c = v[size_t(idx[i + 2])];
        pixman_transform_t toTexel;
        if (!triangleTransform(a, b, c, tw, th, toTexel)) continue;
        const Point q[3] = {a.position, b.position, c.position};
        // A pixel around the box, in case pixman's sampling reaches a pixel past the corners' bounds.
        const PixelRect box = boundsOf(q, 3, clip_);
        if (box.empty()) continue;
        const PixelRect d = PixelRect{box.x - 1, box.y - 1, box.w + 2, box.h + 2}.intersected(all);
        const pixman_triangle_t one{{fixed(a.position.x), fixed(a.position.y)},
                                    {fixed(b.position.x), fixed(b.position.y)},
                                    {fixed(c.position.x), fixed(c.position.y)}};
        pixman_add_triangles(mask.image, -all.x, -all.y, 1, &one);
        // How far the texel position moves for one pixel to the right, in 16.16 fixed point. A row
        // needs one full transform and then additions.
        const pixman_fixed_t ux = toTexel.matrix[0][0], uy = toTexel.matrix[1][0];
        for (int y = d.y; y < d.bottom(); ++y) {
            uint32_t* bits = &maskBits_[size_t(y - all.y) * size_t(words)];
            // The texel under the centre of the row's first pixel, then a step a pixel.
            pixman_vector_t p{{pixman_int_to_fixed(d.x) + pixman_fixed_1 / 2,
                               pixman_int_to_fixed(y) + pixman_fixed_1 / 2, pixman_fixed_1}};
            if (!pixman_transform_point_3d(&toTexel, &p)) continue;
            // Kept unsigned because unsigned products and sums wrap by definition, while overflow
            // of signed ones is undefined.
            const uint32_t tx0 = uint32_t(p.vector[0]), ty0 = uint32_t(p.vector[1]);
            uint32_t* row = out + size_t(y) * size_t(outStride);
            // Runs of set bits a word at a time; pixman steps its fixed-point texel position a pixel at a
            // time, which wraps as these products do.
            const int m0 = d.x - all.x, m1 = d.right() - all.x;
            // m0 and m1 bound the row's bits, and the outer words are trimmed to them. For bits 5
            // to 39, word 0 loses its lowest five bits and word 1 keeps its lowest eight. The
            // comparison with 32 avoids a shift by the full width of a word.
            for (int wi = m0 >> 5; wi <= (m1 - 1) >> 5; ++wi) {
                uint32_t word = bits[wi];
                const int base = wi << 5;
                if (base < m0) word &= ~0u << (m0 - base);
                if (m1 - base < 32) word &= (1u << (m1 - base)) - 1;
                while (word) {
                    // Finds the lowest run of set bits: for 0x70 it starts at bit 4, the rest is 7
                    // and the length 3. The run is cleared from the word after drawing, so the
                    // loop ends when none is left.
                    const int at = std::countr_zero(word);
                    const uint32_t rest = word >> at;
                    const int len = rest == ~0u ? 32 : std::countr_zero(~rest);
                    const int x = all.x + base + at;
                    uint32_t fx = tx0 + uint32_t(x - d.x) * uint32_t(ux),
                             fy = ty0 + uint32_t(x - d.x) * uint32_t(uy);
                    for (int k = 0; k < len; ++k, fx += uint32_t(ux), fy += uint32_t(uy)) {
                        // Taking one off before the shift gives a position exactly on a texel
                        // boundary to the lower texel: 0x20000 reads texel 1, not 2. The clamp
                        // repeats the border texel, as PIXMAN_REPEAT_PAD does.
                        const int x0 = std::clamp(int32_t(fx - 1) >> 16, 0, tw - 1);
                        const int y0 = std::clamp(int32_t(fy - 1) >> 16, 0, th - 1);
                        span[k] = texels[size_t(y0) * size_t(texStride) + size_t(x0)];
                    }
                    PixelOps::over(row + x, span, len);
                    // A full run of 32 is handled apart because shifting a 32-bit value by 32 is
                    // undefined.
                    word &= len == 32 ? 0u : ~(((1u << len) - 1) << at);
                }
            }
            // The mask is left clear for the next triangle.
            const int w0 = (d.x - all.x) >> 5, w1 = (d.right() - 1 - all.x) >> 5;
            // Clears just the words this triangle's box touches, which costs less than wiping the
            // mesh's whole mask each time.
            std::fill(bits + w0, bits + w1 + 1, 0u);
        }
    }
}

// Copies the output into `into`, converting to its pixel format. Sizes must match exactly, as
// nothing is scaled or cropped; false is also returned when SDL cannot convert.
bool PixmanCompositor::readPixels(SDL_Surface& into) {
    if (!out_ || into.w != target_->w || into.h != target_->h) return false;
    return SDL_ConvertPixels(target_->w, target_->h, target_->format->format, target_->pixels, target_->pitch,
                             into.format->format, into.pixels, into.pitch) == 0;
}

} // namespace rt
