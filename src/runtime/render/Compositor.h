#pragma once
// Where the renderer puts its cached textures together into a frame: an SDL_Renderer (the window) or
// the software compositor over a surface (headless, and a window without a GPU renderer). The renderer
// decides what shows and rasterises with Cairo straight into the memory lock() hands out (premultiplied
// ARGB32); the compositor only copies, blends and maps.
#include "runtime/geom/Geom.h"
#include "runtime/render/PixelRect.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct SDL_Surface;

namespace rt {

class BitmapData;

// Straight colour multipliers in 0..1, applied to every texel (vertex colours or modulation).
struct Tint {
    double r = 1, g = 1, b = 1, a = 1;
    bool identity() const { return r == 1 && g == 1 && b == 1 && a == 1; }
    bool alphaOnly() const { return r == 1 && g == 1 && b == 1; }
};

class CompositorTexture {
  public:
    CompositorTexture(int w, int h, uint32_t solid = 0) : w_(w), h_(h), solid_(solid) {}
    virtual ~CompositorTexture() = default;
    CompositorTexture(const CompositorTexture&) = delete;
    CompositorTexture& operator=(const CompositorTexture&) = delete;
    int width() const { return w_; }
    int height() const { return h_; }
    // The one opaque value of all its texels, for a texture that holds none of them; else 0.
    uint32_t solid() const { return solid_; }

  private:
    int w_, h_;
    uint32_t solid_;
};

struct MeshVertex {
    Point position; // output pixels
    Point uv;       // 0..1 over the texture
};

class Compositor {
  public:
    virtual ~Compositor() = default;

    virtual int maxTextureSize() const = 0;
    virtual bool outputSize(int& w, int& h) const = 0;
    // Whether the output still holds the last frame when the next begins, so that a frame may be drawn
    // only where it changes.
    virtual bool keepsFrame() const = 0;
    // Starts a frame cleared to `rgb`, or to black with `rgb` inside the letterbox; `whole`: false when only
    // what changes is drawn, the rest left as it is. A compositor may leave the clearing to fill(), which is
    // then given every part that nothing opaque covers; in a frame not drawn whole, every compositor is.
    virtual void begin(uint32_t rgb, const std::optional<PixelRect>& letterbox, bool whole) = 0;
    virtual void fill(const PixelRect& r) = 0;
    virtual void end() = 0;

    // Null when the backend cannot make it (logged).
    virtual std::unique_ptr<CompositorTexture> makeTexture(int w, int h) = 0;
    // For a window that moved, into which what it still shows is copied at once: memory that is faulted in
    // fast or already in memory serves it best.
    virtual std::unique_ptr<CompositorTexture> makeMovedTexture(int w, int h) { return makeTexture(w, h); }
    // A texture all of whose texels are `argb`, opaque; a backend may hold it without texels, and it is
    // then never locked.
    virtual std::unique_ptr<CompositorTexture> makeSolidTexture(int w, int h, uint32_t argb);
    // Writable premultiplied ARGB32 memory of `r` inside the texture, `stride` in pixels; what it holds is
    // undefined until written. unlock() hands the pixels to the backend.
    virtual uint32_t* lock(CompositorTexture& t, const PixelRect& r, int& stride) = 0;
    virtual void unlock(CompositorTexture& t, const PixelRect& r) = 0;
    // Whether several rectangles of one texture may be locked at once, and written from several threads.
    virtual bool locksApart() const { return false; }
    // Whether lock()'s memory is the process's own, rows `stride` apart, whose pages given back to the
    // system read as zeros again.
    virtual bool pagesGiveBack() const { return false; }
    // Copies texels of `src` in `from` to (x, y) of `to`, both made here; false where the backend cannot read
    // its textures back.
    virtual bool copyTexels(CompositorTexture&, const PixelRect&, CompositorTexture&, int, int) {
        return false;
    }
    // A bitmap's current pixels, kept by the backend while it is used; null when it cannot be shown.
    virtual CompositorTexture* bitmap(const BitmapData& bmp) = 0;

    // Everything drawn next stays inside `r` (output pixels).
    virtual void setClip(const PixelRect& r) = 0;
    // `src` of the texture to the output at (x, y), texel for pixel. `opaque`: every texel of src has full
    // alpha, so with an identity tint the texels may be copied rather than blended.
    virtual void blit(CompositorTexture& t, const PixelRect& src, int x, int y, const Tint& tint,
                      bool opaque) = 0;
    // As blit(), where every texel of src is `argb`, opaque: a backend may fill rather than read them.
    virtual void blitSolid(CompositorTexture& t, const PixelRect& src, int x, int y, const Tint& tint,
                           uint32_t argb) {
        (void)argb;
        blit(t, src, x, y, tint, true);
    }
    // As blit() with an identity tint, or blitSolid() where `solid` is not 0, inside `clip` rather than the
    // clip set. Where blitsApart(), calls for disjoint clips may run on several threads at once.
    virtual void blitWithin(const PixelRect& clip, CompositorTexture& t, const PixelRect& src, int x, int y,
                            bool opaque, uint32_t solid) {
        setClip(clip);
        if (solid)
            blitSolid(t, src, x, y, Tint{}, solid);
        else
            blit(t, src, x, y, Tint{}, opaque);
    }
    virtual bool blitsApart() const { return false; }
    // The whole texture mapped by `toOutput` (texel coordinates to output pixels).
    virtual void draw(CompositorTexture& t, const Matrix& toOutput, const Tint& tint, bool smooth) = 0;
    // Triangles (three indices each) filled with the tint, or with the texture modulated by it.
    virtual void triangles(CompositorTexture* t, const std::vector<MeshVertex>& vertices,
                           const std::vector<int>& indices, const Tint& tint) = 0;

    // Copies the last frame into an ARGB8888 surface of the output's size.
    virtual bool readPixels(SDL_Surface& into) = 0;
    // Frees what the backend kept for bitmaps not used since `frame`.
    virtual void collect(uint64_t frame, uint64_t keepFrames) = 0;
    virtual size_t cachedBitmapCount() const = 0;
    void setFrame(uint64_t f) { frame_ = f; }

  protected:
    uint64_t frame_ = 0;
};

inline std::unique_ptr<CompositorTexture> Compositor::makeSolidTexture(int w, int h, uint32_t argb) {
    std::unique_ptr<CompositorTexture> t = makeTexture(w, h);
    int stride = 0;
    uint32_t* px = t ? lock(*t, {0, 0, w, h}, stride) : nullptr;
    if (!px) return nullptr;
    for (int y = 0; y < h; ++y)
        std::fill_n(px + size_t(y) * size_t(stride), w, argb);
    unlock(*t, {0, 0, w, h});
    return t;
}

} // namespace rt
