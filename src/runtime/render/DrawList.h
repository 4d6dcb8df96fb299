#pragma once
// One frame's draws, collected back to front, and how each is put onto a compositor once it is decided
// what of it shows (Culling).
#include "runtime/display/DisplayNode.h"
#include "runtime/render/Compositor.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

struct TextureEntry;

// What a cached texture is painted from.
struct DrawSource {
    enum class Kind { Drawing, Text, Bitmap, Masked } kind = Kind::Drawing;
    const DisplayNode* node = nullptr;
    size_t first = 0, last = 0; // drawing items
};

struct DrawMesh {
    CompositorTexture* tex = nullptr;
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    Tint tint;
    PixelRect bounds;
};

struct DrawItem {
    enum class Kind { Texture, Bitmap, Mesh } kind = Kind::Texture;
    TextureEntry* entry = nullptr;
    CompositorTexture* bitmap = nullptr;
    size_t mesh = 0;
    DrawSource source;
    ColorTransform baked; // what the tint cannot do, rasterised into the texels
    Matrix toOutput;      // texels to output pixels
    Tint tint;
    PixelRect clip;
    bool axis = false; // texel for pixel at the integer offset (ox, oy)
    int ox = 0, oy = 0;
    bool smooth = true;
    bool shown = false;
    size_t firstRun = 0, runCount = 0;
    uint64_t hash = 0; // all that decides its pixels; 0: changes every frame

    // Sets axis, ox and oy from toOutput.
    void place();
    void setHash(uint64_t texture, uint64_t version);
};

// Adjacent blocks of one row drawn with one blit.
struct DrawRun {
    PixelRect src;
    bool opaque;
    uint32_t solid = 0; // the one texel value of them all, when they are solid blocks alike
};

struct DrawList {
    std::vector<DrawItem> items;
    std::vector<DrawRun> runs;
    std::vector<DrawMesh> meshes; // reused from frame to frame; the first meshCount are this frame's
    size_t meshCount = 0;

    void clear();
    DrawMesh& nextMesh();
    // Puts a decided draw onto `to`.
    void composite(const DrawItem& it, Compositor& to) const;
    // Placed texel for pixel with no tint (or not shown), so that compositing it a band of rows at a time,
    // on any thread, gives the same pixels.
    static bool plain(const DrawItem& it);
    // Puts the part of a decided plain draw within `band` (output pixels) onto `to`.
    void composite(const DrawItem& it, Compositor& to, const PixelRect& band) const;
    // Output pixels a decided plain draw covers.
    uint64_t texels(const DrawItem& it) const;
};

} // namespace rt
