#include "runtime/render/Culling.h"

#include "runtime/render/TextureCache.h"

#include <algorithm>

namespace rt {

namespace {

constexpr uint64_t kLabelTexels = 64 * 1024;   // about what a label's layout costs, in texels rasterised
constexpr uint64_t kWaveTexels = kLabelTexels; // a draw lacking less is rasterised as it is decided

// What rasterising `r` of the draw costs, in texels: a label costs its layout however few it has.
uint64_t cost(const DrawItem& it, const PixelRect& r) {
    const uint64_t texels = uint64_t(r.w) * uint64_t(r.h);
    const bool laidOut =
        it.source.kind == DrawSource::Kind::Text || it.source.kind == DrawSource::Kind::Masked;
    return laidOut ? std::max(texels, kLabelTexels) : texels;
}

} // namespace

void Culling::need(const DrawItem& it, const PixelRect& r) {
    switch (mode_) {
    case Mode::Raster:
        cache_.raster(it, r);
        return;
    case Mode::Stop:
        lacking_ += cost(it, r);
        return;
    case Mode::Plan:
        plan_.push_back({&it, r});
        return;
    }
}

void Culling::decideAll(DrawList& list) {
    for (size_t i = list.items.size(); i-- > 0;) {
        mode_ = Mode::Stop;
        lacking_ = 0;
        decide(list.items[i], list);
        if (lacking_ == 0) continue;
        // Undecided and untouched: decided now, or the first of a wave.
        if (lacking_ < kWaveTexels) {
            mode_ = Mode::Raster;
            decide(list.items[i], list);
        } else {
            i = wave(list, i);
        }
    }
    mode_ = Mode::Raster;
    wakeShown();
}

void Culling::wakeShown() {
    cache_.wakeAll(waking_);
    waking_.clear();
}

// Each draw of the wave is planned by what covers it so far, its own lacking tiles as if they stayed
// lacking (so covering nothing). That is what deciding it in turn would find, unless a lacking tile of
// one in front, once rasterised, could cover it: there the wave ends, and the draw starts the next one.
size_t Culling::wave(DrawList& list, size_t front) {
    kept_ = coverage_;
    const size_t runs = list.runs.size();
    plan_.clear();
    pending_.clear();
    mode_ = Mode::Plan;
    size_t back = front + 1; // the wave is [back, front]
    std::vector<const TextureEntry*> entries;
    uint64_t planned = 0;
    while (back > 0) {
        DrawItem& it = list.items[back - 1];
        const size_t from = plan_.size();
        decide(it, list);
        bool clash = false;
        if (plan_.size() > from) {
            if (std::find(entries.begin(), entries.end(), it.entry) != entries.end()) {
                // Two draws of one texture could plan the same tiles.
                it.shown = false;
                it.runCount = 0;
                plan_.resize(from);
                break;
            }
            // A turned or scaled draw is decided by its whole box; a straight one tile by tile.
            const PixelRect box = boxOf(it.toOutput, {0, 0, it.entry->window.w, it.entry->window.h});
            for (size_t j = from; !clash && j < plan_.size(); ++j) {
                const PixelRect r = plan_[j].r;
                const PixelRect at =
                    (it.axis ? PixelRect{r.x + it.ox, r.y + it.oy, r.w, r.h} : box).intersected(it.clip);
                for (const PixelRect& p : pending_)
                    clash = clash || !p.intersected(at).empty();
            }
        }
        it.shown = false;
        it.runCount = 0;
        // A frame that rasterises much (a screen shown for the first time) takes the rest in its wave
        // as well: what is hidden behind what it rasterises costs less than rasterising one wave after
        // another.
        if (clash && planned < speculate_) {
            plan_.resize(from);
            break;
        }
        for (size_t j = from; j < plan_.size(); ++j)
            planned += cost(it, plan_[j].r);
        if (plan_.size() > from) {
            entries.push_back(it.entry);
            // Only straight draws at full alpha cover what lies behind them, in whole cells, which a
            // cover joined with one beside it may reach past the tiles by: the labels of a pop-up
            // fading in are one wave.
            constexpr int c = CoverageGrid::kCell;
            if (it.axis && it.tint.a >= 1)
                for (size_t j = from; j < plan_.size(); ++j) {
                    const PixelRect r = plan_[j].r;
                    pending_.push_back(PixelRect{r.x + it.ox - c, r.y + it.oy - c, r.w + 2 * c, r.h + 2 * c});
                }
        }
        --back;
    }
    coverage_ = kept_;
    list.runs.resize(runs);
    ++waves_;
    cache_.rasterAll(plan_);
    mode_ = Mode::Raster;
    for (size_t i = front + 1; i-- > back;)
        decide(list.items[i], list);
    return back;
}

void Culling::decide(DrawItem& it, DrawList& list) {
    switch (it.kind) {
    case DrawItem::Kind::Texture:
        decideTexture(it, list);
        if (it.shown && mode_ != Mode::Plan) {
            if (it.entry->asleep) waking_.push_back(&it); // its blocks are known asleep, its texels are not
            it.entry->drawn = frame_;
        }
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
        need(it, r);
        return true;
    });
    if (mode_ == Mode::Plan || (mode_ == Mode::Stop && lacking_ > 0)) return;
    cache_.wake(it);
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
    // Wholly behind what is drawn in front (a layer over the whole scene): nothing to rasterise or draw,
    // without walking its blocks.
    if (coverage_.covered({shows.x + it.ox, shows.y + it.oy, shows.w, shows.h})) return;
    // What to rasterise: the tiles still lacking that nothing in front hides, a few spans at most.
    tileSpans(
        shows, all,
        [&](const PixelRect& t) {
            return e.needsRaster(t) && !coverage_.covered({t.x + it.ox, t.y + it.oy, t.w, t.h});
        },
        [&](const PixelRect& r) {
            need(it, r);
            return true;
        });
    if (mode_ == Mode::Stop && lacking_ > 0) return;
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
