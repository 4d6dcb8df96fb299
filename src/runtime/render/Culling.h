#pragma once
// Decides, front to back, what each draw of a frame contributes: a draw that lies off the output, outside
// its clip or under opaque pixels drawn in front of it is skipped; of a texture drawn texel for pixel only
// the runs of blocks that hold something and show are kept, and its opaque blocks hide what lies behind.
// What a texture still lacks where it shows is rasterised here. A draw that lacks little is rasterised as
// it is decided; from one that lacks more, in waves of draws whose lacking tiles do not lie where others
// of the wave may cover them, all of a wave at once across the raster pool. A wave rasterises just what
// deciding its draws one by one would, unless it is large: then it takes every draw behind it too, tiles
// that turn out hidden included.
#include "runtime/render/CoverageGrid.h"
#include "runtime/render/DrawList.h"

#include "runtime/render/TextureCache.h"

#include <algorithm>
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
        waking_.clear();
        frame_ = frame;
        speculate_ = std::min<uint64_t>(uint64_t(w) * uint64_t(h) / 4, 256 * 1024);
    }
    // Takes `r` as covered already: nothing behind it is drawn.
    void cover(const PixelRect& r) { coverage_.cover(r); }
    // Called for the draws from the front one back.
    void decide(DrawItem& it, DrawList& list);
    // Decides all of the list's draws, from the front one back, and wakes what they show (wakeShown).
    void decideAll(DrawList& list);
    // Once draws are decided and before they are composited: the asleep textures of those that show are
    // painted again, all at once across the pool.
    void wakeShown();
    // The parts of `r` nothing opaque covers, appended to `spans`.
    void uncovered(const PixelRect& r, std::vector<PixelRect>& spans) const { coverage_.uncovered(r, spans); }
    // How often a frame has waited for a wave across the pool.
    uint64_t waves() const { return waves_; }

  private:
    // How a texture's lacking tiles are met while deciding.
    enum class Mode {
        Raster, // rasterised there and then
        Stop,   // not at all: what they cost is added to `lacking_`, and the draw is left undecided
        Plan,   // added to plan_, the draw decided as though they stayed lacking
    };
    void decideTexture(DrawItem& it, DrawList& list);
    void decideMapped(DrawItem& it);
    void need(const DrawItem& it, const PixelRect& r);
    // Plans the wave of draws from `front` back and rasterises it; returns the first draw behind it.
    size_t wave(DrawList& list, size_t front);

    TextureCache& cache_;
    CoverageGrid coverage_, kept_;
    Mode mode_ = Mode::Raster;
    uint64_t lacking_ = 0;
    uint64_t speculate_ = 0; // texels a wave plans before it takes what may lie hidden too
    std::vector<RasterJob> plan_;
    std::vector<const DrawItem*> waking_; // shown, their textures asleep
    std::vector<PixelRect> pending_;      // where the wave's planned tiles may cover once rasterised
    uint64_t frame_ = 0;
    uint64_t waves_ = 0;
    std::vector<PixelRect> spans_;
    std::vector<PixelRect> covers_;                   // a draw's opaque spans, joined down the rows
    std::unordered_map<uint64_t, size_t> coverAbove_; // x and width of a span -> its cover
};

} // namespace rt
