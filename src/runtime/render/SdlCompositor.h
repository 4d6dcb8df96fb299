#pragma once
// Compositing through an SDL_Renderer (the window's GPU renderer, or SDL's software one). Renderers that
// take a custom premultiplied blend mode get Cairo's pixels as they are; the software renderer, which
// does not, gets them converted to straight alpha in place when a texture is unlocked.
//
// Holds SDL textures of the SDL_Renderer it is given: destroy it before that renderer.
#include "runtime/render/Compositor.h"

#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

class SdlCompositor : public Compositor {
  public:
    explicit SdlCompositor(SDL_Renderer* sdl);
    ~SdlCompositor() override;
    SdlCompositor(const SdlCompositor&) = delete;
    SdlCompositor& operator=(const SdlCompositor&) = delete;

    int maxTextureSize() const override { return maxTexture_; }
    bool outputSize(int& w, int& h) const override;
    // SDL's software renderer draws into a surface that stays; a GPU's back buffer does not.
    bool keepsFrame() const override { return software_; }
    void begin(uint32_t rgb, const std::optional<PixelRect>& letterbox, bool whole) override;
    // A frame drawn whole is cleared whole by begin(): GPUs clear for nothing.
    void fill(const PixelRect& r) override;
    void end() override;
    std::unique_ptr<CompositorTexture> makeTexture(int w, int h) override;
    uint32_t* lock(CompositorTexture& t, const PixelRect& r, int& stride) override;
    void unlock(CompositorTexture& t, const PixelRect& r) override;
    CompositorTexture* bitmap(const BitmapData& bmp) override;
    void setClip(const PixelRect& r) override;
    void blit(CompositorTexture& t, const PixelRect& src, int x, int y, const Tint& tint,
              bool opaque) override;
    void draw(CompositorTexture& t, const Matrix& toOutput, const Tint& tint, bool smooth) override;
    void triangles(CompositorTexture* t, const std::vector<MeshVertex>& vertices,
                   const std::vector<int>& indices, const Tint& tint) override;
    bool readPixels(SDL_Surface& into) override;
    void collect(uint64_t frame, uint64_t keepFrames) override;
    size_t cachedBitmapCount() const override { return bitmaps_.size(); }

    bool software() const { return software_; }

  private:
    class Texture;
    struct Bitmap {
        std::unique_ptr<Texture> texture;
        uint64_t version = 0;
        uint64_t used = 0;
    };
    struct Color {
        uint8_t r, g, b, a;
    };
    Color vertexColor(const Tint& t) const;
    bool tryCopyEx(SDL_Texture* tex, const Point q[4], Color c);

    SDL_Renderer* sdl_;
    bool premultiplied_ = false;
    bool software_ = false;
    int blend_ = 1; // SDL_BlendMode
    bool partial_ = false;
    uint8_t clear_[3] = {0, 0, 0};
    int maxTexture_ = 4096;
    std::unordered_map<uint64_t, Bitmap> bitmaps_;
};

} // namespace rt
