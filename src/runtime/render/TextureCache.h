#pragma once
// The textures of drawings, text labels and masked subtrees, keyed by node and slot, rasterised by Cairo
// straight into the compositor's texture memory, a tile at a time as they come into view. Each texture
// sorts its blocks of kBlock texels into empty, opaque and mixed as they are rasterised, so that empty
// ones cost nothing, opaque ones are copied and opaque ones of a single colour filled.
#include "runtime/render/Compositor.h"
#include "runtime/render/RasterPool.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rt {

struct DrawItem;

constexpr int kTile = 64;  // texels rasterised together as they come into view
constexpr int kBlock = 16; // texels known to be empty, opaque or mixed once rasterised

// The tiles of `shows` that `needs` asks for (each tile clipped to `shows`), as rectangles rasterised in
// one go: per row of tiles the span from the first to the last tile needed, rows with the same span
// joined, each clipped to `all`. `paint` may return false to stop, and tileSpans then does.
template <class Needs, class Paint>
bool tileSpans(const PixelRect& shows, const PixelRect& all, Needs&& needs, Paint&& paint) {
    PixelRect need;
    for (int ty = shows.y / kTile; ty * kTile < shows.bottom(); ++ty) {
        int first = -1, last = -1;
        for (int tx = shows.x / kTile; tx * kTile < shows.right(); ++tx)
            if (needs(PixelRect{tx * kTile, ty * kTile, kTile, kTile}.intersected(shows))) {
                if (first < 0) first = tx;
                last = tx;
            }
        const PixelRect row =
            first < 0
                ? PixelRect{}
                : PixelRect{first * kTile, ty * kTile, (last - first + 1) * kTile, kTile}.intersected(all);
        if (!need.empty() && !row.empty() && row.x == need.x && row.w == need.w && row.y == need.bottom()) {
            need.h += row.h;
            continue;
        }
        if (!need.empty() && !paint(need)) return false;
        need = row;
    }
    return need.empty() || paint(need);
}

// Texels `r` of the window of a draw's texture, to be rasterised.
struct RasterJob {
    const DrawItem* item;
    PixelRect r;
};

// What decides a texture's pixels; a change means rasterising again.
using TextureSignature = std::vector<double>;

// Unknown: the drawing may reach it, not rasterised yet. Blank: the drawing does not reach it and its texels
// were never written. The others were rasterised.
enum class BlockFill : uint8_t { Unknown, Blank, Empty, Opaque, Mixed };

// A block of a texture: how it is filled, and the one texel value of an opaque block whose texels are all
// alike, else 0 (flat art is mostly such blocks, filled with that value rather than copied).
struct Block {
    BlockFill fill = BlockFill::Unknown;
    uint32_t solid = 0;
};

// A texture of one drawing, text or masked subtree. Texel space is the node's local space times (fx, fy);
// the texture holds `window` of it, all of `full` unless that is much larger than what the output shows.
struct TextureEntry {
    std::unique_ptr<CompositorTexture> tex;
    TextureSignature sig;
    bool valid = false; // sig describes full (an empty drawing is valid without a texture)
    double fx = 1, fy = 1;
    PixelRect full, window;
    std::vector<PixelRect> parts; // where the drawing can have ink; blocks elsewhere are empty unrasterised
    int blockCols = 0;
    std::vector<Block> blocks;        // row by row over the window
    uint64_t used = 0;                // the last frame it was in view
    uint64_t seen = 0;                // the last frame its node was walked, in view or not
    uint64_t drawn = 0;               // the last frame its texels were drawn (or composed into a layer)
    uint64_t held = 0;                // the last frame a layer composed from it was drawn in its place
    uint64_t coming = 0;              // the last frame it was made ready to show soon
    uint64_t painted = 0;             // the last frame something was rasterised into it
    bool bare = false;                // the pages of its empty texels were given back since
    uint64_t serial = 0, version = 0; // which texture this is, and how often its texels were redone
    // A sparse drawing (the border around the stage) is kept in separate textures, one for each of these
    // disjoint texel rectangles, and holds none itself; a piece knows the version of the whole it is of.
    std::vector<PixelRect> pieces;
    uint64_t of = 0;
    bool moving = false; // its window had to follow what shows: it keeps a margin around that
    // The texel rectangles rasterised into it, in the order they were (none inside a later one): Cairo's
    // edges and gradients depend on the rectangle drawn, so its texels come back the same only painted in
    // these again. Unknown once a window moved off part of one.
    std::vector<PixelRect> paints;
    bool repaintable = true;
    // Its texels were given up while a complete layer drawn in its place shows them; its blocks stay as they
    // were, and its texels come back as they were before anything reads them (TextureCache::wake).
    bool asleep = false;

    Block& blockAt(int bx, int by) { return blocks[size_t(by) * size_t(blockCols) + size_t(bx)]; }
    const Block& blockAt(int bx, int by) const { return blocks[size_t(by) * size_t(blockCols) + size_t(bx)]; }
    BlockFill block(int bx, int by) const { return blockAt(bx, by).fill; }
    // Bytes of texels it holds.
    size_t bytes() const {
        return tex && !tex->solid() ? size_t(tex->width()) * size_t(tex->height()) * 4 : 0;
    }
    // What it counts for in the budget: asleep, the texels it gets back when woken.
    size_t countedBytes() const { return asleep ? size_t(window.w) * size_t(window.h) * 4 : bytes(); }
    uint32_t solidOf(int bx, int by) const { return blockAt(bx, by).solid; }
    // Texels of `r` (window space) not rasterised yet that some part of the drawing reaches: a block at
    // the edge of what shows may hold ink only beyond it.
    bool needsRaster(const PixelRect& r) const;
    // Sorts the blocks over `r` (window space) by the texels at `at`, the first of r, rows `stride` apart,
    // and notes the solid ones.
    void sortBlocks(const uint32_t* at, int stride, const PixelRect& r);
};

class TextureCache {
  public:
    // Cache slots besides the drawing runs (which count up from 0).
    static constexpr int kTextSlot = -1;
    static constexpr int kBitmapSlot = -2;
    static constexpr int kMaskSlot = -3;
    static constexpr uint64_t kKeepFrames = 3; // frames an unused texture survives
    static constexpr int kPad = 1;             // texels around the content, so filtered edges fade out inside

    explicit TextureCache(Compositor& out) : out_(out) {}
    ~TextureCache() { settle(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // `piece`: 0 for the whole drawing, from 1 for its pieces.
    TextureEntry& entry(uint64_t node, int slot, int piece = 0);
    // Sets the pieces of a drawing whose parts leave much of its box empty, or of one larger than the output
    // of `outputTexels`, in a few rectangles of tiles.
    static void cut(TextureEntry& e, int64_t outputTexels);
    // Sets the part of the drawing the texture holds around `shows`: all of it, unless it is larger than
    // what shows and a tile around it (a panorama, the border), and of one that moves, half the output of
    // `outW` x `outH` around it. Texels it held that the new window holds too are kept. The texture itself
    // is made when something is first rasterised into it. False when it cannot be held.
    bool pickWindow(TextureEntry& e, const PixelRect& shows, int outW, int outH);
    // Rasterises `r` (texels of the window, whole tiles) of the draw's texture and sorts its blocks.
    void raster(const DrawItem& it, const PixelRect& r);
    // Rasterises all of `jobs` at once, shared across the pool. Two jobs of one texture hold disjoint tiles.
    void rasterAll(const std::vector<RasterJob>& jobs);
    // Rasterises, tile by tile, what the draw's texture still lacks where its clip lets it show, while
    // `spent` stays within `allowance` texels; true while something is still lacking. With `later`, the
    // spans are appended to it rather than rasterised.
    bool rasterAhead(const DrawItem& it, uint64_t& spent, uint64_t allowance,
                     std::vector<RasterJob>* later = nullptr);
    // Rasterises `jobs` (of textures no draw of this frame uses, their items kept as they are until
    // settle()) on the helpers, behind the frame.
    void rasterBehind(const std::vector<RasterJob>& jobs);
    // Waits for what rasterBehind() started, so that its texels and blocks may be read.
    void settle();
    // Clears the texels of the blocks over `r` (window space) that were never written.
    void clearBlank(TextureEntry& e, const PixelRect& r);
    // Drops the entries whose nodes were not walked for kKeepFrames frames, and the texels of those neither
    // drawn nor held by a layer for as long (out of view or hidden behind others), or made ready to show and
    // no longer walked for two frames: they are rasterised again when they show. An entry out of view keeps
    // what it knows of its drawing's shape, which costs far less than working it out again every frame.
    void collect(uint64_t frame);
    // Once a frame's draws are collected and before anything is rasterised: beyond the budget, which the
    // textures due this frame share with `otherBytes` (the layers), the texels of what is out of view go at
    // once, the longest gone first, so that a screen just closed does not stay beside the one that replaces
    // it. Then, while what is held is still beyond it, textures that a complete layer drawn this frame
    // shows in their place fall asleep, the longest not drawn themselves first (see wake()).
    void trim(uint64_t frame, size_t otherBytes = 0);
    // The bytes the textures hold, asleep ones counted as awake, and those in view this frame not made yet
    // will: a screen's first frame makes all of its textures at once.
    size_t dueBytes(uint64_t frame) const;
    // Before anything reads or paints the texels of the draw's texture (its blocks stay known asleep):
    // asleep, they are painted again in the rectangles they were, so that they come back the same.
    void wake(const DrawItem& it);
    // wake() for the textures of all of `items`, at once across the pool.
    void wakeAll(const std::vector<const DrawItem*>& items);
    void setBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }

    size_t textureCount() const;
    size_t textureBytes() const;
    uint64_t rasters() const { return rasters_; }
    // The threads rasterisations are shared across; compositing shares them too.
    RasterPool& pool() { return pool_; }
    uint64_t rasterTexels() const { return rasterTexels_; }

  private:
    // A rectangle of a texture locked for rasterising.
    struct Locked {
        const DrawItem* item;
        PixelRect r;
        uint32_t* px;
        int stride;
    };
    // A band of a locked rectangle painted as one job.
    struct Band {
        size_t locked;
        PixelRect b;
    };
    bool lock(const RasterJob& j, Locked& out);
    void unlock(const Locked& l);
    // The bands the locked rectangles are painted in, in the order they are best taken.
    static void bandsOf(const std::vector<Locked>& locked, std::vector<Band>& bands);
    static void paintBand(const Locked& l, const PixelRect& b);
    // Gives back the pages of the texture that lie wholly in empty blocks or blocks never written: they read
    // as zeros, as empty texels are, and hold no memory. A drawing's box is often mostly empty (a path
    // across the map).
    void giveBackEmpty(TextureEntry& e);
    bool ensureTexture(TextureEntry& e);
    // A drawing that is one opaque rectangle of a single colour over all of its window gets a solid texture,
    // which may hold no texels, with its blocks known: nothing of it is rasterised. False for any other.
    bool makeSolid(const DrawItem& it, TextureEntry& e);
    void release(TextureEntry& e);
    // Gives up the texels of a texture whose blocks and painted rectangles stay, without a new version: the
    // layers composed from it stay as they are.
    void sleep(TextureEntry& e);
    static void resetBlocks(TextureEntry& e);

    struct Key {
        uint64_t id;
        int slot, piece;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()((k.id * 16 + uint64_t(k.slot + 4)) * 32 + uint64_t(k.piece));
        }
    };

    Compositor& out_;
    std::unordered_map<Key, TextureEntry, KeyHash> entries_;
    uint64_t nextSerial_ = 0;
    uint64_t rasters_ = 0, rasterTexels_ = 0;
    size_t budget_ = SIZE_MAX;
    uint64_t frame_ = 0;         // the frame being drawn
    std::vector<Locked> behind_; // rasterised behind the frame, unlocked once settled
    std::vector<Band> behindBands_;
    RasterPool pool_{RasterPool::defaultHelpers()};
};

} // namespace rt
