/*
 * Draws the compositor's textures, quads and triangles through an SDL_Renderer. Pixels reach a
 * texture between lock() and unlock(), which turns them into the alpha form the renderer can
 * blend; blit(), draw() and triangles() then put the texture on the output under the current clip.
 * The constructor settles which alpha form that is, and texture blending and tint colours follow
 * its choice. A frame runs from begin() through fill() and the draws to end(). Bitmaps get
 * textures of their own, uploaded again when their version changes and dropped by collect() once
 * unused.
 */
#include "runtime/render/SdlCompositor.h"

#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/render/PixelOps.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace rt {

namespace {

// Runs while the renderer is still alive: SDL frees a renderer's textures along with it, so a
// later destroy would touch freed memory.
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// Maps 0..1 to a byte, rounding to nearest: 0.5 gives 127.5 and so 128. NaN and infinities become
// 0 before the clamp, since converting them to an integer has no defined result.
uint8_t channel(double v) {
    return uint8_t(std::lround(std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0) * 255));
}

SDL_Rect sdlRect(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

} // namespace

// `locked` is set between a successful lock() and its unlock(), and null otherwise; `lockedStride`
// counts 32-bit words, not bytes.
class SdlCompositor::Texture : public CompositorTexture {
  public:
    Texture(TexturePtr t, int w, int h) : CompositorTexture(w, h), tex(std::move(t)) {}
    TexturePtr tex;
    uint32_t* locked = nullptr;
    int lockedStride = 0;
};

SdlCompositor::SdlCompositor(SDL_Renderer* sdl) : sdl_(sdl) {
    blend_ = SDL_BLENDMODE_BLEND;
    if (!sdl_) return;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // The smallest of the three bounds both sides: a limit of 16384 x 4096 gives 4096. A
        // renderer that reports 0 leaves the member's initial value.
        if (info.max_texture_width > 0 && info.max_texture_height > 0)
            maxTexture_ = std::min({info.max_texture_width, info.max_texture_height, 8192});
    }
    // Premultiplied "over": source + destination * (1 - source alpha), for colour and alpha alike.
    // A half-covered white texel, stored as 128, over white gives 128 + 127 = 255.
    const SDL_BlendMode pm = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Whether a renderer takes a composed mode shows only when it is set on a texture, so a 1 x 1
    // one is tried. If it is refused, standard blending stays and unlock() converts the pixels.
    TexturePtr probe(SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1));
    if (probe && SDL_SetTextureBlendMode(probe.get(), pm) == 0) {
        premultiplied_ = true;
        blend_ = pm;
    }
}

// Defined here, where Texture is a complete type, because destroying the bitmap entries destroys
// their textures.
SdlCompositor::~SdlCompositor() = default;

bool SdlCompositor::outputSize(int& w, int& h) const {
    return sdl_ && SDL_GetRendererOutputSize(sdl_, &w, &h) == 0 && w > 0 && h > 0;
}

// A whole frame is cleared here; a partial one keeps the last frame's pixels and leaves the
// background to fill(), which uses the colour stored in clear_. The clip goes first, as one left
// from earlier draws would cut the letterbox fill.
void SdlCompositor::begin(uint32_t rgb, const std::optional<PixelRect>& letterbox, bool whole) {
    if (!sdl_) return;
    SDL_RenderSetClipRect(sdl_, nullptr);
    const uint8_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    clear_[0] = r, clear_[1] = g, clear_[2] = b;
    partial_ = !whole;
    if (partial_) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        return;
    }
    if (letterbox) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, r, g, b, 255);
        const SDL_Rect box = sdlRect(*letterbox);
        SDL_RenderFillRect(sdl_, &box);
    } else {
        SDL_SetRenderDrawColor(sdl_, r, g, b, 255);
        SDL_RenderClear(sdl_);
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

// Does nothing in a whole frame, where begin() has already laid the background. It removes the
// clip, so a draw that needs one sets it afterwards, and it restores the blending draw mode that
// untextured triangles depend on.
void SdlCompositor::fill(const PixelRect& r) {
    if (!sdl_ || !partial_) return;
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, clear_[0], clear_[1], clear_[2], 255);
    const SDL_Rect box = sdlRect(r);
    SDL_RenderFillRect(sdl_, &box);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

// Flushing hands SDL's batched commands to the renderer; presenting the result is left to the
// caller.
void SdlCompositor::end() {
    if (!sdl_) return;
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderFlush(sdl_);
}

std::unique_ptr<CompositorTexture> SdlCompositor::makeTexture(int w, int h) {
    if (!sdl_ || w <= 0 || h <= 0 || w > maxTexture_ || h > maxTexture_) return nullptr;
    // Streaming access is what allows SDL_LockTexture later.
    TexturePtr t(SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (!t) {
        Log::warnOnce("Renderer.texture",
                      std::string("Renderer: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.get(), SDL_BlendMode(blend_));
    return std::make_unique<Texture>(std::move(t), w, h);
}

// The returned pointer is the top left pixel of `r`, and `stride` is in words: a pitch of 1024
// bytes gives 256. SDL does not promise that the old texels can be read there, so the caller
// writes all of `r`. Null means there is nothing to write to.
uint32_t* SdlCompositor::lock(CompositorTexture& t, const PixelRect& r, int& stride) {
    auto& tex = static_cast<Texture&>(t);
    if (!tex.tex || r.empty() || !PixelRect{0, 0, t.width(), t.height()}.contains(r)) return nullptr;
    const SDL_Rect rect = sdlRect(r);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex.tex.get(), &rect, &pixels, &pitch) != 0 || pitch % 4 != 0) {
        Log::warnOnce("Renderer.lock", std::string("Renderer: cannot write a texture: ") + SDL_GetError());
        return nullptr;
    }
    tex.locked = static_cast<uint32_t*>(pixels);
    tex.lockedStride = stride = pitch / 4;
    return tex.locked;
}

// `r` has to be the rectangle given to lock(), since the conversion walks its size from the locked
// pointer. After a failed lock() this does nothing.
void SdlCompositor::unlock(CompositorTexture& t, const PixelRect& r) {
    auto& tex = static_cast<Texture&>(t);
    if (!tex.locked) return;
    // Cairo's premultiplied words to straight alpha, which SDL's standard blending expects.
    if (!premultiplied_)
        for (int y = 0; y < r.h; ++y) {
            uint32_t* row = tex.locked + size_t(y) * size_t(tex.lockedStride);
            PixelOps::unpremultiply(row, row, r.w);
        }
    SDL_UnlockTexture(tex.tex.get());
    tex.locked = nullptr;
}

// The texture stays owned by the cache, so the pointer holds only until collect() drops the entry
// or a change of size replaces it. Null when it cannot be made.
CompositorTexture* SdlCompositor::bitmap(const BitmapData& bmp) {
    if (bmp.width() <= 0 || bmp.height() <= 0) return nullptr;
    if (bmp.width() > maxTexture_ || bmp.height() > maxTexture_) {
        Log::warnOnce("Renderer.bigBitmap",
                      "Renderer: a bitmap larger than the largest texture is not shown");
        return nullptr;
    }
    Bitmap& b = bitmaps_[bmp.id()];
    b.used = frame_;
    if (!b.texture || b.texture->width() != bmp.width() || b.texture->height() != bmp.height()) {
        auto t = makeTexture(bmp.width(), bmp.height());
        b.texture.reset(static_cast<Texture*>(t.release()));
        // Nothing has been uploaded to the new texture, so any bitmap version other than 0 is
        // copied below.
        b.version = 0;
    }
    if (b.texture && b.version != bmp.version()) {
        const PixelRect all{0, 0, bmp.width(), bmp.height()};
        int stride = 0;
        if (uint32_t* px = lock(*b.texture, all, stride)) {
            // Row by row, because the bitmap's rows are packed while the texture's stride may be
            // wider.
            for (int y = 0; y < bmp.height(); ++y)
                std::memcpy(px + size_t(y) * size_t(stride), bmp.data() + size_t(y) * size_t(bmp.width()),
                            size_t(bmp.width()) * 4);
            unlock(*b.texture, all);
            // Recorded only after a successful upload, so a failed lock is tried again at the next
            // call.
            b.version = bmp.version();
        }
    }
    return b.texture.get();
}

// With keepFrames 3, a bitmap last used in frame 10 stays through frame 13 and goes in frame 14.
void SdlCompositor::collect(uint64_t frame, uint64_t keepFrames) {
    for (auto it = bitmaps_.begin(); it != bitmaps_.end();)
        it = frame - it->second.used > keepFrames ? bitmaps_.erase(it) : std::next(it);
}

// Holds for the draws that follow, until the next setClip() or until begin(), fill() or end()
// removes it.
void SdlCompositor::setClip(const PixelRect& r) {
    if (!sdl_) return;
    const SDL_Rect c = sdlRect(r);
    SDL_RenderSetClipRect(sdl_, &c);
}

// Premultiplied texels need their colour scaled by the tint's alpha too: a tint of (1, 0.5, 0) at
// alpha 0.5 becomes (128, 64, 0, 128). With straight alpha the blending does that scaling.
SdlCompositor::Color SdlCompositor::vertexColor(const Tint& t) const {
    if (premultiplied_) return {channel(t.r * t.a), channel(t.g * t.a), channel(t.b * t.a), channel(t.a)};
    return {channel(t.r), channel(t.g), channel(t.b), channel(t.a)};
}

void SdlCompositor::blit(CompositorTexture& t, const PixelRect& src, int x, int y, const Tint& tint,
                         bool opaque) {
    auto& tex = static_cast<Texture&>(t);
    if (!sdl_ || !tex.tex) return;
    const Color c = vertexColor(tint);
    // A tint could make opaque texels translucent, so blending is skipped only when it changes
    // nothing.
    const bool copy = opaque && tint.identity();
    SDL_SetTextureBlendMode(tex.tex.get(), copy ? SDL_BLENDMODE_NONE : SDL_BlendMode(blend_));
    SDL_SetTextureScaleMode(tex.tex.get(), SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(tex.tex.get(), c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex.tex.get(), c.a);
    const SDL_Rect s = sdlRect(src), d{x, y, src.w, src.h};
    SDL_RenderCopy(sdl_, tex.tex.get(), &s, &d);
    // draw() and triangles() do not set the texture's blend mode, so it must not stay at NONE.
    if (copy) SDL_SetTextureBlendMode(tex.tex.get(), SDL_BlendMode(blend_));
}

// The software renderer maps general triangles pixel by pixel through a slow generic path; a turned
// rectangle goes much faster through its rotate-and-blit path. Skewed quads still take triangles.
bool SdlCompositor::tryCopyEx(SDL_Texture* tex, const Point q[4], Color c) {
    // Corners run from the texture's origin along its width, then round. False, returned before
    // any state is touched, sends the quad to the triangles in draw().
    const Point ex = q[1] - q[0], ey = q[3] - q[0];
    const double w = ex.length(), h = ey.length();
    if (w < 1e-6 || h < 1e-6) return false;
    // Compares the cosine between the edges with 1e-6, whatever their lengths: a skewed quad is no
    // turned rectangle.
    if (std::fabs(ex.x * ey.x + ex.y * ey.y) > 1e-6 * w * h) return false;
    if (std::fabs(ex.y) < 1e-9 && std::fabs(ey.x) < 1e-9 && ex.x > 0 && ey.y > 0) return false; // plain blit
    // Negative when the quad is mirrored; a flip before the turn then reproduces it. Edges (10, 0)
    // and (0, -5) give -50, so angle 0 and a vertical flip.
    const double cross = ex.x * ey.y - ex.y * ey.x;
    const double angle = radToDeg(std::atan2(ex.y, ex.x));
    const Point centre = (q[0] + q[2]) * 0.5;
    // SDL turns the rectangle about its centre, so it is laid unturned around the quad's centre. A
    // 20 x 10 texture turned 90 degrees about (0, 0) has its centre at (-5, 10) and goes in at
    // (-15, 5).
    const SDL_FRect d{float(centre.x - w / 2), float(centre.y - h / 2), float(w), float(h)};
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyExF(sdl_, tex, nullptr, &d, angle, nullptr, cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return true;
}

void SdlCompositor::draw(CompositorTexture& t, const Matrix& toOutput, const Tint& tint, bool smooth) {
    auto& tex = static_cast<Texture&>(t);
    if (!sdl_ || !tex.tex) return;
    const double w = t.width(), h = t.height();
    const Point q[4] = {toOutput.apply({0, 0}), toOutput.apply({w, 0}), toOutput.apply({w, h}),
                        toOutput.apply({0, h})};
    // Written as a negated "less than" so that NaN, for which every comparison is false, is
    // rejected too.
    for (const Point& p : q)
        if (!(std::fabs(p.x) < 1e7) || !(std::fabs(p.y) < 1e7)) {
            Log::warnOnce("Renderer.farQuad", "Renderer: a node zoomed beyond a million pixels is not shown");
            return;
        }
    // The software renderer's filtered stretch costs several times its plain one, and textures are drawn
    // within 2^(1/8) of their own size.
    SDL_SetTextureScaleMode(tex.tex.get(), smooth && !software_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const Color c = vertexColor(tint);
    if (software_ && tryCopyEx(tex.tex.get(), q, c)) return;
    static const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_Vertex vs[4];
    for (int i = 0; i < 4; ++i)
        vs[i] = {{float(q[i].x), float(q[i].y)}, {c.r, c.g, c.b, c.a}, {u[i], v[i]}};
    // The tint travels in the vertices, so the texture's own modulation, perhaps left by a blit,
    // goes back to neutral.
    SDL_SetTextureColorMod(tex.tex.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.tex.get(), 255);
    SDL_RenderGeometry(sdl_, tex.tex.get(), vs, 4, idx, 6);
}

// Positions are taken as output pixels and uv as fractions of the texture; one tint colours all
// vertices. A null texture draws plain coloured triangles.
void SdlCompositor::triangles(CompositorTexture* t, const std::vector<MeshVertex>& vertices,
                              const std::vector<int>& indices, const Tint& tint) {
    if (!sdl_) return;
    auto* tex = static_cast<Texture*>(t);
    // Untextured triangles blend with the renderer's straight-alpha draw mode.
    const Color c =
        tex ? vertexColor(tint) : Color{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
    std::vector<SDL_Vertex> vs;
    vs.reserve(vertices.size());
    for (const auto& v : vertices)
        vs.push_back({{float(v.position.x), float(v.position.y)},
                      {c.r, c.g, c.b, c.a},
                      {float(v.uv.x), float(v.uv.y)}});
    if (tex) {
        SDL_SetTextureScaleMode(tex->tex.get(), software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(tex->tex.get(), 255, 255, 255);
        SDL_SetTextureAlphaMod(tex->tex.get(), 255);
    }
    SDL_RenderGeometry(sdl_, tex ? tex->tex.get() : nullptr, vs.data(), int(vs.size()), indices.data(),
                       int(indices.size()));
}

// Reads the whole output, converted by SDL to the surface's format, so `into` must be at least as
// large as the output.
bool SdlCompositor::readPixels(SDL_Surface& into) {
    return sdl_ && SDL_RenderReadPixels(sdl_, nullptr, into.format->format, into.pixels, into.pitch) == 0;
}

} // namespace rt
