#include "runtime/render/CoverageGrid.h"

#include <algorithm>
#include <cstring>

namespace rt {

void CoverageGrid::reset(int width, int height) {
    w_ = std::max(0, width);
    h_ = std::max(0, height);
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
    if (c1 <= c0) return;
    for (int y = r0; y < r1; ++y)
        std::memset(&cells_[size_t(y) * size_t(cols_) + size_t(c0)], 1, size_t(c1 - c0));
}

bool CoverageGrid::covered(const PixelRect& r) const {
    const PixelRect in = r.intersected({0, 0, w_, h_});
    if (in.empty()) return true;
    const int c0 = in.x / kCell, c1 = (in.right() - 1) / kCell;
    const int r0 = in.y / kCell, r1 = (in.bottom() - 1) / kCell;
    for (int y = r0; y <= r1; ++y) {
        const uint8_t* row = &cells_[size_t(y) * size_t(cols_)];
        for (int x = c0; x <= c1; ++x)
            if (!row[x]) return false;
    }
    return true;
}

} // namespace rt
