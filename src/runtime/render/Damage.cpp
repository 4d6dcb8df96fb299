/*
 * Finds what changed on the output by matching this frame's draws with the last frame's through
 * their hashes and marking the boxes of the unmatched ones in a grid of kCell-sized cells. The
 * grid is then read back as rectangles, of what changes or of what does not. All queries answer
 * for the latest update, which must run first in a frame: it sizes the grid, and it keeps the
 * frame's draws for the next comparison.
 */
#include "runtime/render/Damage.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace rt {

void Damage::update(int w, int h, std::vector<Draw>& draws, bool whole,
                    const std::vector<uint8_t>& drawnWhole) {
    whole_ = whole || w != w_ || h != h_;
    w_ = w;
    h_ = h;
    // Rounded up, so a partial cell at the right or bottom edge is counted: a width of 20 gives 3
    // columns, the last of them 4 pixels wide.
    cols_ = (w + kCell - 1) / kCell;
    rows_ = (h + kCell - 1) / kCell;
    cells_.assign(size_t(cols_) * size_t(rows_), 0);
    rects_.clear();
    same_.assign(draws.size(), -1);
    if (!whole_) {
        // The last frame's draws by hash, in order; each of this frame's takes the first of its hash that
        // comes after the one matched before it, so that what is matched keeps its order.
        std::unordered_map<uint64_t, std::vector<size_t>> before;
        // Draws with hash 0 stay out of the lists and are never looked up, so their boxes are
        // marked in both frames.
        for (size_t i = 0; i < last_.size(); ++i)
            if (last_[i].hash) before[last_[i].hash].push_back(i);
        std::unordered_map<uint64_t, size_t> next; // hash -> how many of its list are used up
        std::vector<uint8_t> matched(last_.size(), 0);
        size_t after = 0; // matched draws lie at or beyond this in the last frame
        for (size_t i = 0; i < draws.size(); ++i) {
            const Draw& d = draws[i];
            auto found = d.hash ? before.find(d.hash) : before.end();
            bool hit = false;
            if (found != before.end()) {
                const std::vector<size_t>& at = found->second;
                size_t& k = next[d.hash];
                // Going from A B C to B A C, B takes place 1 and sets after to 2; A at place 0 is
                // then passed over, so A is marked and C still matches.
                while (k < at.size() && at[k] < after)
                    ++k;
                if (k < at.size()) {
                    matched[at[k]] = 1;
                    same_[i] = int(at[k]);
                    after = at[k] + 1;
                    ++k;
                    hit = true;
                }
            }
            if (!hit) mark(d.box);
        }
        for (size_t i = 0; i < last_.size(); ++i)
            if (!matched[i]) mark(last_[i].box);
        // Marking one box can reach into another draw that is drawn whole, so this repeats until
        // nothing grows. It ends because a box is marked here only while one of its cells is still
        // clear.
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t i = 0; i < draws.size(); ++i)
                if (drawnWhole[i] && touches(draws[i].box) && !changes(draws[i].box)) {
                    mark(draws[i].box);
                    grew = true;
                }
        }
        spans(true, rects_);
    } else {
        rects_.push_back({0, 0, w, h});
    }
    // The caller gets the last frame's draws back in its vector, which is what the places in same_
    // refer to.
    last_.swap(draws);
}

bool Damage::changes(const PixelRect& r) const {
    if (whole_) return true;
    const PixelRect in = r.intersected({0, 0, w_, h_});
    // Nothing of it lies on the output, so no pixel contradicts the answer; touches says false for
    // the same box.
    if (in.empty()) return true;
    for (int y = in.y / kCell; y <= (in.bottom() - 1) / kCell; ++y)
        for (int x = in.x / kCell; x <= (in.right() - 1) / kCell; ++x)
            if (!cells_[size_t(y) * size_t(cols_) + size_t(x)]) return false;
    return true;
}

bool Damage::touches(const PixelRect& r) const {
    const PixelRect in = r.intersected({0, 0, w_, h_});
    if (in.empty()) return false;
    for (int y = in.y / kCell; y <= (in.bottom() - 1) / kCell; ++y)
        for (int x = in.x / kCell; x <= (in.right() - 1) / kCell; ++x)
            if (cells_[size_t(y) * size_t(cols_) + size_t(x)]) return true;
    return false;
}

void Damage::mark(const PixelRect& r) {
    const PixelRect in = r.intersected({0, 0, w_, h_});
    if (in.empty()) return;
    const int c0 = in.x / kCell, c1 = (in.right() - 1) / kCell;
    for (int y = in.y / kCell; y <= (in.bottom() - 1) / kCell; ++y)
        std::memset(&cells_[size_t(y) * size_t(cols_) + size_t(c0)], 1, size_t(c1 - c0 + 1));
}

// Runs of equal cells in a row become one rectangle, trimmed to the output; prevFirst and
// prevCount carry the row above along for joining.
void Damage::spans(bool damaged, std::vector<PixelRect>& out) const {
    if (whole_) {
        if (damaged) out.push_back({0, 0, w_, h_});
        return;
    }
    const uint8_t want = damaged ? 1 : 0;
    size_t prevFirst = out.size(), prevCount = 0;
    for (int y = 0; y < rows_; ++y) {
        const int top = y * kCell, bottom = std::min(h_, top + kCell);
        const uint8_t* row = &cells_[size_t(y) * size_t(cols_)];
        const size_t first = out.size();
        for (int x = 0; x < cols_;) {
            if (row[x] != want) {
                ++x;
                continue;
            }
            int end = x;
            while (end + 1 < cols_ && row[end + 1] == want)
                ++end;
            const int left = x * kCell, right = std::min(w_, (end + 1) * kCell);
            out.push_back({left, top, right - left, bottom - top});
            x = end + 1;
        }
        joinRowAbove(out, first, prevFirst, prevCount);
    }
}

} // namespace rt
