#include "runtime/render/Culling.h"

#include "runtime/render/TextureCache.h"

#include <algorithm>

namespace rt {

void Culling::decide(DrawItem& it, DrawList& list) {
    switch (it.kind) {
    case DrawItem::Kind::Texture:
        decideTexture(it, list);
        if (it.shown) it.entry->drawn = frame_;
        return;
    case DrawItem::Kind::Bitmap: {
        const PixelRect box =
            boxOf(it.toOutput, {0, 0, it.bitmap->width(), it.bitmap->height()}).intersected(it.clip);
        it.shown = !coverage_.covered(box);
        return;
    }
    case DrawItem::Kind::Mesh:
        it.shown = !coverage_.covered(list.meshes[it.mesh].bounds);
        return;
    }
}

// Turned or scaled: mapped texel by texel, the texels under the clip and one more around them for the
// sampling's rounding (a filtering renderer reads a neighbour too). Those must all hold what the drawing
// gives: tiles with blocks not rasterised yet are rasterised, texels it does not reach are cleared.
void Culling::decideMapped(DrawItem& it) {
    TextureEntry& e = *it.entry;
    const PixelRect all{0, 0, e.window.w, e.window.h};
    const PixelRect box = boxOf(it.toOutput, all).intersected(it.clip);
    if (coverage_.covered(box)) return;
    const PixelRect under = boxOf(it.toOutput.inverted(), box);
    const PixelRect shows = PixelRect{under.x - 1, under.y - 1, under.w + 2, under.h + 2}.intersected(all);
    if (shows.empty()) return;
    auto lacking = [&](const PixelRect& r) {
        for (int by = r.y / kBlock; by * kBlock < r.bottom(); ++by)
            for (int bx = r.x / kBlock; bx * kBlock < r.right(); ++bx)
                if (e.block(bx, by) == BlockFill::Unknown) return true;
        return false;
    };
    tileSpans(shows, all, lacking, [&](const PixelRect& r) {
        cache_.raster(it, r);
        return true;
    });
    cache_.clearBlank(e, shows);
    bool inked = false;
    for (int by = shows.y / kBlock; !inked && by * kBlock < shows.bottom(); ++by)
        for (int bx = shows.x / kBlock; !inked && bx * kBlock < shows.right(); ++bx)
            inked = e.block(bx, by) == BlockFill::Opaque || e.block(bx, by) == BlockFill::Mixed;
    it.shown = inked;
}

void Culling::decideTexture(DrawItem& it, DrawList& list) {
    TextureEntry& e = *it.entry;
    const PixelRect all{0, 0, e.window.w, e.window.h};
    if (!it.axis) {
        decideMapped(it);
        return;
    }
    const PixelRect shows =
        PixelRect{it.clip.x - it.ox, it.clip.y - it.oy, it.clip.w, it.clip.h}.intersected(all);
    if (shows.empty()) return;
    // What to rasterise: the tiles still lacking that nothing in front hides, a few spans at most.
    tileSpans(
        shows, all,
        [&](const PixelRect& t) {
            return e.needsRaster(t) && !coverage_.covered({t.x + it.ox, t.y + it.oy, t.w, t.h});
        },
        [&](const PixelRect& r) {
            cache_.raster(it, r);
            return true;
        });
    // A row of blocks at a time: runs of empty ones are skipped, runs of opaque or mixed ones are drawn
    // where nothing in front hides them.
    auto& runs = list.runs;
    it.firstRun = runs.size();
    auto emit = [&](int y, int x0, int x1, BlockFill f, uint32_t solid) {
        const PixelRect src = PixelRect{x0, y, x1 - x0, kBlock}.intersected(shows);
        if (src.empty()) return;
        const bool opaque = f == BlockFill::Opaque;
        const PixelRect onOutput{src.x + it.ox, src.y + it.oy, src.w, src.h};
        spans_.clear();
        coverage_.uncovered(onOutput, spans_);
        for (const PixelRect& sp : spans_) {
            const PixelRect from{sp.x - it.ox, sp.y - it.oy, sp.w, sp.h};
            if (runs.size() > it.firstRun) {
                DrawRun& last = runs.back();
                if (last.opaque == opaque && last.solid == solid && last.src.y == from.y &&
                    last.src.h == from.h && last.src.right() == from.x) {
                    last.src.w += from.w;
                    continue;
                }
            }
            runs.push_back({from, opaque, solid});
        }
        if (!opaque || it.tint.a < 1) return;
        // Covers join the one above them with the same span: cells across two rows of blocks count too.
        const auto key = (uint64_t(uint32_t(onOutput.x)) << 32) | uint32_t(onOutput.w);
        if (auto at = coverAbove_.find(key);
            at != coverAbove_.end() && covers_[at->second].bottom() == onOutput.y) {
            covers_[at->second].h += onOutput.h;
            return;
        }
        coverAbove_[key] = covers_.size();
        covers_.push_back(onOutput);
    };
    covers_.clear();
    coverAbove_.clear();
    const int bx0 = shows.x / kBlock, bx1 = (shows.right() - 1) / kBlock;
    for (int by = shows.y / kBlock; by * kBlock < shows.bottom(); ++by) {
        int start = -1;
        BlockFill kind = BlockFill::Empty;
        uint32_t solid = 0;
        // Solid blocks alike are filled from kMinSolid of them on; fewer are copied with their neighbours,
        // a run of their own costing more than reading them.
        constexpr int kMinSolid = 4;
        int solidEnd = bx0;
        uint32_t solidRun = 0;
        for (int bx = bx0; bx <= bx1 + 1; ++bx) {
            const BlockFill f = bx <= bx1 ? e.block(bx, by) : BlockFill::Empty;
            if (bx <= bx1 && bx >= solidEnd) {
                solidRun = e.solidOf(bx, by);
                solidEnd = bx + 1;
                while (solidRun && solidEnd <= bx1 && e.solidOf(solidEnd, by) == solidRun)
                    ++solidEnd;
                if (solidEnd - bx < kMinSolid) solidRun = 0;
            }
            const uint32_t s = bx <= bx1 ? solidRun : 0;
            const bool drawn =
                f == BlockFill::Opaque || f == BlockFill::Mixed; // unknown ones lie under others
            if (start >= 0 && (!drawn || f != kind || s != solid)) {
                emit(by * kBlock, start * kBlock, bx * kBlock, kind, solid);
                start = -1;
            }
            if (drawn && start < 0) {
                start = bx;
                kind = f;
                solid = s;
            }
        }
    }
    for (const PixelRect& c : covers_)
        coverage_.cover(c);
    it.runCount = runs.size() - it.firstRun;
    it.shown = it.runCount > 0;
}

} // namespace rt
