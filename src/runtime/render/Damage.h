#pragma once
// The parts of the output a frame changes. Each draw is known by a hash of all that decides its pixels and
// by the box it can reach; a draw of the last frame that is not drawn again the same, in the same order
// among the others, damages its box, and so does a new one. An output that keeps its last frame (the
// software compositor's surface, SDL's software renderer) is drawn again only there, and a window shows
// only those rectangles.
#include "runtime/render/PixelRect.h"

#include <cstdint>
#include <vector>

namespace rt {

class Damage {
  public:
    struct Draw {
        uint64_t hash; // 0: changes every frame
        PixelRect box;
    };

    // This frame's draws, back to front, against the last frame's; `whole`: everything changes. A draw
    // `drawnWhole` says is drawn whole, not in runs of what shows (turned, scaled, meshes, bitmaps), changes
    // all it reaches once it changes any of it: renderers that stretch with their own rounding do not draw
    // the same pixels when clipped otherwise.
    void update(int w, int h, std::vector<Draw>& draws, bool whole, const std::vector<uint8_t>& drawnWhole);
    bool whole() const { return whole_; }
    bool none() const { return !whole_ && rects_.empty(); }
    // What changes, as disjoint rectangles of whole cells (the output's edges aside), top to bottom.
    const std::vector<PixelRect>& rects() const { return rects_; }
    // What does not.
    void unchanged(std::vector<PixelRect>& out) const { spans(false, out); }
    // Every pixel of `r` changes.
    bool changes(const PixelRect& r) const;
    // For this frame's draw i, the last frame's it is the same as, or -1.
    int sameAs(size_t i) const { return i < same_.size() ? same_[i] : -1; }

  private:
    static constexpr int kCell = 8;
    void mark(const PixelRect& r);
    bool touches(const PixelRect& r) const;
    void spans(bool damaged, std::vector<PixelRect>& out) const;

    int w_ = 0, h_ = 0, cols_ = 0, rows_ = 0;
    std::vector<uint8_t> cells_;
    std::vector<Draw> last_;
    std::vector<int> same_;
    bool whole_ = true;
    std::vector<PixelRect> rects_;
};

} // namespace rt
