#pragma once
// The software compositor: pixman over the cached textures, drawing into an ARGB8888 or XRGB8888
// surface. Textures are plain premultiplied memory that Cairo rasterises into and pixman reads, so
// nothing is converted or uploaded; opaque texels are copied (filled where all alike), the rest blended;
// bitmaps are read where they live. Texture memory is pooled, so a texture made again reuses pages
// already faulted in.
#include "runtime/render/Compositor.h"

#include <map>
#include <memory>
#include <unordered_map>

struct SDL_Surface;
typedef union pixman_image pixman_image_t;

namespace rt {

class PixmanCompositor : public Compositor {
  public:
    // The surface must outlive the compositor and keep its size; other pixel formats draw nothing.
    explicit PixmanCompositor(SDL_Surface* target);
    ~PixmanCompositor() override;
    PixmanCompositor(const PixmanCompositor&) = delete;
    PixmanCompositor& operator=(const PixmanCompositor&) = delete;

    static bool supports(const SDL_Surface* surface);

    int maxTextureSize() const override { return 16384; }
    bool outputSize(int& w, int& h) const override;
    bool keepsFrame() const override { return true; }
    void begin(uint32_t rgb, const std::optional<PixelRect>& letterbox, bool whole) override;
    void fill(const PixelRect& r) override;
    void end() override {}
    std::unique_ptr<CompositorTexture> makeTexture(int w, int h) override;
    std::unique_ptr<CompositorTexture> makeMovedTexture(int w, int h) override;
    std::unique_ptr<CompositorTexture> makeSolidTexture(int w, int h, uint32_t argb) override;
    uint32_t* lock(CompositorTexture& t, const PixelRect& r, int& stride) override;
    void unlock(CompositorTexture&, const PixelRect&) override {}
    bool locksApart() const override { return true; }
    bool pagesGiveBack() const override { return true; }
    bool copyTexels(CompositorTexture& from, const PixelRect& src, CompositorTexture& to, int x,
                    int y) override;
    CompositorTexture* bitmap(const BitmapData& bmp) override;
    void setClip(const PixelRect& r) override;
    void blit(CompositorTexture& t, const PixelRect& src, int x, int y, const Tint& tint,
              bool opaque) override;
    void blitSolid(CompositorTexture& t, const PixelRect& src, int x, int y, const Tint& tint,
                   uint32_t argb) override;
    void blitWithin(const PixelRect& clip, CompositorTexture& t, const PixelRect& src, int x, int y,
                    bool opaque, uint32_t solid) override;
    bool blitsApart() const override { return true; }
    void draw(CompositorTexture& t, const Matrix& toOutput, const Tint& tint, bool smooth) override;
    void triangles(CompositorTexture* t, const std::vector<MeshVertex>& vertices,
                   const std::vector<int>& indices, const Tint& tint) override;
    bool readPixels(SDL_Surface& into) override;
    void collect(uint64_t frame, uint64_t keepFrames) override;
    size_t cachedBitmapCount() const override { return bitmaps_.size(); }

    // Bytes of texture memory kept for reuse (tests).
    size_t pooledBytes() const { return pooledBytes_; }

    // Texture memory, large buffers in huge pages: the first time a texture is written is what a first frame
    // waits for.
    struct TexelFree {
        size_t bytes = 0;
        void operator()(uint32_t* p) const;
    };
    using Texels = std::unique_ptr<uint32_t[], TexelFree>;
    // Packed: carved from huge pages shared with other textures, for one written whole at once.
    static Texels allocateTexels(size_t count, bool packed = false);

  private:
    class Texture;
    class SolidTexture;
    class BitmapTexture;

    Texels takeBuffer(size_t texels, size_t& capacity, bool packed);
    std::unique_ptr<CompositorTexture> textureOf(int w, int h, bool packed);
    void giveBuffer(Texels buffer, size_t capacity);
    // Composites `src` (already placed by its transform, if any) over the output with the tint; colour
    // tints go through a scratch image.
    void composite(pixman_image_t* src, const PixelRect& dst, int srcX, int srcY, const Tint& tint,
                   bool copy);
    pixman_image_t* scratch(int w, int h);
    // Composites `dst` of a solid texture of `argb` with a tint, a band of rows of that value at a time.
    void compositeSolid(uint32_t argb, const PixelRect& dst, const Tint& tint);
    void texturedTriangles(CompositorTexture& t, const std::vector<MeshVertex>& vertices,
                           const std::vector<int>& indices);
    static pixman_image_t* imageOf(CompositorTexture& t);
    // The texels of a texture made here, and the stride between their rows in pixels.
    static const uint32_t* texelsOf(CompositorTexture& t, int& stride);

    SDL_Surface* target_;
    pixman_image_t* out_ = nullptr;
    uint32_t clear_ = 0xFF000000u;
    PixelRect clip_;
    std::multimap<size_t, Texels> pool_; // by capacity in texels
    size_t pooledBytes_ = 0, poolLimit_ = 0;
    pixman_image_t* scratch_ = nullptr;
    std::unique_ptr<uint32_t[]> scratchBits_;
    size_t scratchCapacity_ = 0;
    std::unordered_map<uint64_t, std::unique_ptr<BitmapTexture>> bitmaps_;
    std::vector<uint32_t> maskBits_;
    std::vector<uint32_t> solidBand_;
};

} // namespace rt
