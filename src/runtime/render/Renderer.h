#pragma once
// Draws the display tree. Cairo and Pango rasterise each drawing, text label and masked subtree into a
// cached texture at its display scale; a compositor puts the textures together with each node's full
// affine transform and colour/alpha modulation: an SDL_Renderer (the window) or the software compositor
// over a surface (headless).
//
// Textures are keyed by node and kept while the node's drawing, text and scale step stay the same. Scale
// steps are 2^(1/4) along each local axis from the output's own scale, so turning never re-rasterises
// and what stands at the stage's scale is copied texel for pixel. Colour multipliers are applied while
// compositing; offsets are rasterised into the texture.
//
// Only what shows is drawn: each frame the draws are walked front to back in tiles of 64 texels, and a
// tile that lies off the output, outside its clip, under opaque tiles drawn in front of it, or holds
// nothing, is neither rasterised nor composited; opaque tiles are copied without blending. A drawing
// much larger than the output (the border, a panorama) keeps only the part that shows and a margin.
//
// A frame: DrawCollector walks the tree into a DrawList, back to front, making draws of TextureCache's
// textures; LayerCache turns runs of draws that stay the same into one; Culling decides front to back
// what of each draw shows, rasterising what is missing; the DrawList puts the rest onto the compositor.
//
// The Renderer owns textures of the SDL_Renderer it is given: destroy it before that renderer.
#include "runtime/display/Stage.h"
#include "runtime/render/PixelRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace rt {

class Renderer {
  public:
    explicit Renderer(SDL_Renderer* sdl);
    // Draws into the surface (ARGB8888 or XRGB8888) with the software compositor; the surface must outlive
    // the Renderer and keep its size.
    explicit Renderer(SDL_Surface* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Design-stage to output pixels: the stage is scaled to the output height and centred, so wide
    // outputs show extra design width at both sides. Also updates stage.visibleRect(). Outputs narrower
    // than 3:2 are scaled to the width and letterboxed.
    void setOutputSize(int width, int height, Stage& stage);
    // Clears and draws the whole tree rooted at `root` (usually the stage).
    void render(DisplayNode& root);
    // Drops cached textures that were not used for a few frames.
    void collect();

    SDL_Renderer* sdl() const { return sdl_; } // null for the software compositor
    bool outputSize(int& width, int& height) const;
    // The last frame drawn, into an ARGB8888 surface of the output's size (screenshots).
    bool readPixels(SDL_Surface& into) const;
    // Design coordinates to output pixels.
    Matrix outputMatrix() const;
    // Shown where nothing is drawn (letterbox bars stay black).
    void setClearColor(uint32_t rgb);
    // Where an output keeps its last frame (the software compositor's surface, SDL's software renderer),
    // a frame is drawn only where it differs from the last. invalidate() has the next drawn whole, after
    // something else has drawn on the output. changedRects(): where the last frame differs from the one
    // before, in output pixels (the whole output for a frame drawn whole); nothing else needs showing.
    void invalidate();
    const std::vector<PixelRect>& changedRects() const;

    // For tests and profiling: how many textures were rasterised so far, and how many are cached.
    uint64_t rasterCount() const;
    uint64_t rasterTexels() const; // texels of all those rasterisations
    uint64_t rasterWaves() const;  // how often a frame waited for rasterisations shared across the pool
    uint64_t layerTexels() const;  // texels composited into layers so far
    uint64_t shapeCount() const;   // how often a drawing's parts were worked out (its shape or scale changed)
    size_t cachedTextureCount() const;
    // Layers held whole, each drawn in place of a run of draws that stayed the same.
    size_t layerCount() const;
    // Draws the last frame was made of, a layer counting as one.
    size_t drawCount() const;
    // Bytes of the textures of drawings, text and layers held.
    size_t textureBytes() const;
    // The bytes they hold before what is out of view goes at once (tests: the default suits any output).
    void setCacheBudget(size_t bytes);

    // Live drawing without caches, every node rasterised by Cairo each call (benchmarks compare it).
    static void renderLiveCairo(DisplayNode& root, SDL_Surface* target, double scale);
    // Renders a node (and its subtree) into a new surface of the given pixel size; `m` maps node-local
    // coordinates to pixels. Used by bitmaps made from art and by the art sheet tool.
    static std::shared_ptr<SDL_Surface> rasterizeNode(DisplayNode& node, int width, int height,
                                                      const Matrix& m);
    static bool savePNG(SDL_Surface* surface, const std::string& path);

  private:
    struct Impl;
    SDL_Renderer* sdl_;
    std::unique_ptr<Impl> impl_;
};

} // namespace rt
