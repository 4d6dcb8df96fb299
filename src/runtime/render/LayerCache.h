#pragma once
// Layers: a run of sibling nodes whose draws have not changed for a few frames is composited once into a
// texture of its own and drawn as one draw while it stays the same. Only the software compositor draws
// into textures of its own, so only it has layers.
#include "runtime/render/DrawList.h"
#include "runtime/render/TextureCache.h"

#include <cstdint>
#include <unordered_map>

namespace rt {

class LayerCache {
  public:
    LayerCache(Compositor& out, TextureCache& cache) : out_(out), cache_(cache) {}

    void beginFrame(uint64_t frame, int outW, int outH);
    // Whether the child's draws [first, end of the list) are what they were the last frames.
    bool settle(uint64_t node, const DrawList& list, size_t first);
    // Draws [first, last) of the list replaced by one: a texture they are composited into once, while they
    // stay the same.
    void layer(DrawList& list, uint64_t parent, uint64_t firstChild, size_t first, size_t last);
    // Drops the layers not drawn for a few frames.
    void collect(uint64_t frame);
    // Once a frame's draws are collected: while the layers and `otherBytes` (the textures) hold more than
    // `budget`, the complete layers not drawn for two frames go at once, the longest gone first, so that a
    // screen just closed or a run of draws just split does not stay beside what replaces it. One frame is
    // not enough: a run split for a frame (a view turning) comes back to its layer.
    void trim(size_t budget, size_t otherBytes);
    // Layers composed whole, which their draws are drawn from.
    size_t complete() const;
    size_t bytes() const;
    uint64_t composedTexels() const { return composedTotal_; } // composited into layers so far

  private:
    struct Layer {
        TextureEntry entry;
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

    bool compose(Layer& L, DrawList& list, size_t first, size_t last, const PixelRect& box, int from, int to);

    Compositor& out_;
    TextureCache& cache_;
    uint64_t frame_ = 0;
    int outW_ = 0, outH_ = 0;
    std::unordered_map<uint64_t, Layer> layers_;                 // by parent and first child
    std::unordered_map<uint64_t, Steady> steady_, steadyBefore_; // by node id
    uint64_t composedTexels_ = 0, aheadTexels_ = 0; // composited into layers, rasterised ahead: this frame
    uint64_t composedTotal_ = 0;
};

} // namespace rt
