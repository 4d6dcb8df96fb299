#pragma once
// Walks the display tree into the frame's draws, back to front: each drawing (a run of its items between
// meshes), text label, bitmap and masked subtree becomes a draw of its cached texture, a bitmap or a mesh,
// with the full transform to the output, the colour tint and the clip of the rectangular masks above it.
// Texture scales step by 2^(1/4) along each local axis from the output's own scale, so that turning never
// re-rasterises and what stands at the stage's scale is copied texel for pixel.
#include "runtime/display/Graphics.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/OutputMapping.h"
#include "runtime/render/TextureCache.h"

#include <optional>
#include <type_traits>
#include <vector>

namespace rt {

class LayerCache;

class DrawCollector {
  public:
    // `layers`: where runs of draws that stay the same become layers; null for none.
    DrawCollector(Compositor& out, TextureCache& cache, LayerCache* layers)
        : out_(out), cache_(cache), layers_(layers) {}

    struct Frame {
        const OutputMapping& mapping;
        int outW, outH;
        uint64_t frame;
    };
    // The draws of the tree at `root` within `view` (output pixels), appended to `list`; the draws of what
    // clips are about to place (Clip::ahead), as they will be when placed, and of what is marked as coming
    // (DisplayNode::coming), as though shown, to `coming`.
    void collect(const DisplayNode& root, const PixelRect& view, const Frame& frame, DrawList& list,
                 DrawList& coming);
    // How often a drawing's parts (where it can have ink) were worked out.
    uint64_t shapes() const { return shapes_; }

  private:
    // Where a drawing can have ink: (minScale, parts) -> void, borrowed for the call, so that the walk of
    // every drawing every frame allocates nothing for it.
    class Inked {
      public:
        template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Inked>) Inked(const F& f)
            : fn_(&f), call_([](const void* fn, double minScale, std::vector<Rect>& parts) {
                  (*static_cast<const F*>(fn))(minScale, parts);
              }) {}
        void operator()(double minScale, std::vector<Rect>& parts) const { call_(fn_, minScale, parts); }

      private:
        const void* fn_;
        void (*call_)(const void*, double, std::vector<Rect>&);
    };
    // A child walked by collectBody and its draws, which may become part of a layer.
    struct Child {
        uint64_t id;
        size_t first, last;
        bool settled;
        bool mesh; // a mesh alone is worth a layer of its own
    };

    void collectNode(const DisplayNode& n, const Matrix& world, const ColorTransform& ct,
                     const PixelRect& clip);
    void collectBody(const DisplayNode& n, const Matrix& world, const ColorTransform& ct,
                     const PixelRect& clip);
    void collectContent(const DisplayNode& n, const Matrix& world, const ColorTransform& ct,
                        const PixelRect& clip);
    void collectBitmap(const BitmapData& bmp, const Matrix& world, Tint tint, bool smooth,
                       const PixelRect& clip);
    void collectMesh(const GraphicsItem& gi, const Matrix& world, const ColorTransform& ct,
                     const PixelRect& clip);
    // The texture of one slot of a node.
    void collectCached(const DisplayNode& n, int slot, const Matrix& world, const ColorTransform& ct,
                       TextureSignature sig, const PixelRect& clip, DrawSource source, const Inked& inked);
    // A draw of one texture (a drawing's, or a piece of it) where it shows.
    void collectTexture(TextureEntry& e, const Matrix& texelToOut, const Tint& tint,
                        const ColorTransform& baked, const PixelRect& clip, const DrawSource& source);
    void collectComing(const DisplayNode& n, const Matrix& world, const ColorTransform& ct,
                       const PixelRect& clip);
    template <class F> void intoComing(bool marked, const F& collect);
    void collectMarked(const DisplayNode& child, const Matrix& world, const ColorTransform& ct,
                       const PixelRect& clip);
    void collectShown(const DisplayNode& child, const Matrix& world, const ColorTransform& ct,
                      const PixelRect& clip);
    void collectMasked(const DisplayNode& n, const DisplayNode& mask, const Matrix& world,
                       const ColorTransform& ct, const PixelRect& clip);

    Compositor& out_;
    TextureCache& cache_;
    LayerCache* layers_;
    const Frame* frame_ = nullptr;
    DrawList* list_ = nullptr;
    DrawList* coming_ = nullptr; // null while collecting what is coming
    bool ahead_ = false;         // collecting what is marked as coming
    std::vector<Rect> localParts_;
    std::vector<Child> kids_; // of the nodes being walked, innermost last
    uint64_t shapes_ = 0;
};

} // namespace rt
