#pragma once
// Decides, front to back, what each draw of a frame contributes: a draw that lies off the output, outside
// its clip or under opaque pixels drawn in front of it is skipped; of a texture drawn texel for pixel only
// the runs of blocks that hold something and show are kept, and its opaque blocks hide what lies behind.
// What a texture still lacks where it shows is rasterised here.
#include "runtime/render/CoverageGrid.h"
#include "runtime/render/DrawList.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rt {

class TextureCache;

class Culling {
  public:
    explicit Culling(TextureCache& cache) : cache_(cache) {}

    // Nothing covered yet, on an output of w x h, for frame `frame` (which the textures drawn are marked
    // with).
    void reset(int w, int h, uint64_t frame) {
        coverage_.reset(w, h);
        frame_ = frame;
    }
    // Takes `r` as covered already: nothing behind it is drawn.
    void cover(const PixelRect& r) { coverage_.cover(r); }
    // Called for the draws from the front one back.
    void decide(DrawItem& it, DrawList& list);
    // The parts of `r` nothing opaque covers, appended to `spans`.
    void uncovered(const PixelRect& r, std::vector<PixelRect>& spans) const { coverage_.uncovered(r, spans); }

  private:
    void decideTexture(DrawItem& it, DrawList& list);
    void decideMapped(DrawItem& it);

    TextureCache& cache_;
    CoverageGrid coverage_;
    uint64_t frame_ = 0;
    std::vector<PixelRect> spans_;
    std::vector<PixelRect> covers_;                   // a draw's opaque spans, joined down the rows
    std::unordered_map<uint64_t, size_t> coverAbove_; // x and width of a span -> its cover
};

} // namespace rt
