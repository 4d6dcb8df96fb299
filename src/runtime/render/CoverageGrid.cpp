/*
 * Keeps one byte per cell, set once opaque pixels hide all of it. cover() rounds inwards while
 * covered() and uncovered() round outwards, so a partly hidden cell still counts as visible. Marks
 * are only ever added until reset() clears them, so each new pass has to start there.
 */
#include "runtime/render/CoverageGrid.h"

#include <algorithm>
#include <cstring>

namespace rt {

void CoverageGrid::reset(int width, int height) {
    w_ = std::max(0, width);
    h_ = std::max(0, height);
    // Rounded up: 20 pixels take 3 cells, the last only 4 pixels wide.
    cols_ = (w_ + kCell - 1) / kCell;
    rows_ = (h_ + kCell - 1) / kCell;
    cells_.assign(size_t(cols_) * size_t(rows_), 0);
}

void CoverageGrid::cover(const PixelRect& r) {
    if (r.empty()) return;
    // Only cells the rectangle fills, where the cells on the output's edges end at the edge.
    const int c0 = r.x <= 0 ? 0 : (r.x + kCell - 1) / kCell, c1 = r.right() >= w_ ? cols_ : r.right() / kCell;
    const int r0 = r.y <= 0 ? 0 : (r.y + kCell - 1) / kCell,
              r1 = r.bottom() >= h_ ? rows_ : r.bottom() / kCell;
    // A rectangle from 3 to 7 fills no cell (c0 = 1, c1 = 0), and the negative count would wrap to
    // a huge size in memset.
    if (c1 <= c0) return;
    for (int y = r0; y < r1; ++y)
        std::memset(&cells_[size_t(y) * size_t(cols_) + size_t(c0)], 1, size_t(c1 - c0));
}

bool CoverageGrid::covered(const PixelRect& r) const {
    const PixelRect in = r.intersected({0, 0, w_, h_});
    // What lies wholly off the output counts as covered.
    if (in.empty()) return true;
    // right() is exclusive: 8 to 16 touches only cell 1, as 15 / 8 = 1.
    const int c0 = in.x / kCell, c1 = (in.right() - 1) / kCell;
    const int r0 = in.y / kCell, r1 = (in.bottom() - 1) / kCell;
    for (int y = r0; y <= r1; ++y) {
        const uint8_t* row = &cells_[size_t(y) * size_t(cols_)];
        for (int x = c0; x <= c1; ++x)
            if (!row[x]) return false;
    }
    return true;
}

void CoverageGrid::uncovered(const PixelRect& r, std::vector<PixelRect>& spans) const {
    const PixelRect in = r.intersected({0, 0, w_, h_});
    if (in.empty()) return;
    const int c0 = in.x / kCell, c1 = (in.right() - 1) / kCell;
    size_t prevFirst = spans.size(), prevCount = 0;
    for (int y = in.y / kCell; y * kCell < in.bottom(); ++y) {
        const int top = std::max(in.y, y * kCell), bottom = std::min(in.bottom(), (y + 1) * kCell);
        const uint8_t* row = &cells_[size_t(y) * size_t(cols_)];
        const size_t first = spans.size();
        for (int x = c0; x <= c1;) {
            if (row[x]) {
                ++x;
                continue;
            }
            int end = x;
            while (end + 1 <= c1 && !row[end + 1])
                ++end;
            // Cuts the run of open cells back to `in`: for pixels 5 to 20, cells 0 to 2 give 5 to
            // 20, not 0 to 24.
            const int left = std::max(in.x, x * kCell), right = std::min(in.right(), (end + 1) * kCell);
            spans.push_back({left, top, right - left, bottom - top});
            x = end + 1;
        }
        joinRowAbove(spans, first, prevFirst, prevCount);
    }
}

} // namespace rt
