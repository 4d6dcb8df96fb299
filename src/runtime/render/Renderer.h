#pragma once
// Draws the display tree. Cairo and Pango rasterise each drawing, text label and bitmap once into a
// cached texture at its display scale; SDL_Renderer composites the tree as textured quads with each
// node's full affine transform and colour/alpha modulation. The same code serves the window and the
// headless host (SDL's software renderer on a surface).
//
// Textures are keyed by node and kept while the node's drawing, text and scale bucket (steps of 2^(1/4)
// along each local axis, so turning never re-rasterises) stay the same. Colour multipliers go into vertex
// colours; offsets are rasterised into the texture. Renderers that accept a custom premultiplied blend
// mode get Cairo's pixels as they are; the software renderer, which does not, gets straight alpha.
//
// The Renderer owns SDL textures of the SDL_Renderer it is given: destroy it before that renderer.
#include "runtime/display/Stage.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace rt {

class Renderer {
  public:
    explicit Renderer(SDL_Renderer* sdl);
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

    SDL_Renderer* sdl() const { return sdl_; }
    // Design coordinates to output pixels.
    Matrix outputMatrix() const;
    // Shown where nothing is drawn (letterbox bars stay black).
    void setClearColor(uint32_t rgb);

    // For tests and profiling: how many textures were rasterised so far, and how many are cached.
    uint64_t rasterCount() const;
    uint64_t rasterTexels() const; // texels of all those rasterisations
    size_t cachedTextureCount() const;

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
