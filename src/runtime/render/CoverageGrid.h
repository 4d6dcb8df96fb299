#pragma once
// Which parts of the output are already hidden behind opaque pixels drawn in front, in cells of
// kCell x kCell pixels. The renderer walks its draws front to back: a draw whose pixels all lie in
// covered cells is skipped, and an opaque one covers the cells wholly inside it.
#include "runtime/render/Compositor.h"

#include <cstdint>
#include <vector>

namespace rt {

class CoverageGrid {
  public:
    static constexpr int kCell = 8;

    void reset(int width, int height);
    // Marks the cells that lie wholly inside `r`.
    void cover(const PixelRect& r);
    // Every cell `r` touches is covered (an empty `r` is).
    bool covered(const PixelRect& r) const;
    // The pixels of `r` in cells not covered, as rectangles (a row of cells at a time, rows that show the
    // same spans joined); appended to `spans`.
    void uncovered(const PixelRect& r, std::vector<PixelRect>& spans) const;

  private:
    int w_ = 0, h_ = 0, cols_ = 0, rows_ = 0;
    std::vector<uint8_t> cells_;
};

} // namespace rt
