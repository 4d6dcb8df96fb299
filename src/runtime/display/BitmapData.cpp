/*
 * Stores pixels with colour already multiplied by alpha, while callers pass and receive straight
 * colour, so reads and writes convert at the edge. Pixel changes made here raise version_, and
 * each newly constructed buffer draws its id from a shared atomic counter. Bitmap takes its bounds
 * and hit area from the buffer's size.
 */
#include "runtime/display/BitmapData.h"

#include <array>
#include <atomic>
#include <cmath>

namespace rt {

namespace {
std::atomic<uint64_t> nextBitmapId{1};

// Rounds to the nearest step, which loses detail at low alpha: colour 200 at alpha 128 is stored
// as 100 and read back by unpremultiply as 199.
uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul((argb >> 16) & 0xFF) << 16) | (mul((argb >> 8) & 0xFF) << 8) | mul(argb & 0xFF);
}

uint32_t unpremultiply(uint32_t px) {
    uint32_t a = px >> 24;
    if (a == 255) return px;
    // A fully transparent pixel has no colour left to recover, and dividing by its alpha would be
    // a division by zero.
    if (a == 0) return 0;
    auto div = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (div((px >> 16) & 0xFF) << 16) | (div((px >> 8) & 0xFF) << 8) | div(px & 0xFF);
}

uint32_t channel(double v) {
    if (!(v > 0)) return 0; // also NaN
    if (v >= 255) return 255;
    return static_cast<uint32_t>(std::lround(v));
}
} // namespace

// Negative sizes become 0, giving an empty buffer. The sizes are widened before multiplying so
// that the product does not overflow an int.
BitmapData::BitmapData(int width, int height, uint32_t fillArgb)
    : w_(std::max(0, width)), h_(std::max(0, height)),
      px_(static_cast<size_t>(w_) * static_cast<size_t>(h_), premultiply(fillArgb)), id_(nextBitmapId++) {}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return unpremultiply(px_[static_cast<size_t>(y) * w_ + x]);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[static_cast<size_t>(y) * w_ + x] = premultiply(argb);
    ++version_;
}

void BitmapData::colorTransform(Rect r, const ColorTransform& ct) {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return;
    // Pixels touched in part are included: a left edge of 1.5 and a right edge of 3.5 cover
    // columns 1 to 3.
    int x0 = std::max(0, static_cast<int>(std::floor(std::max(r.x, -1.0))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::max(r.y, -1.0))));
    int x1 = static_cast<int>(std::min<double>(w_, std::ceil(r.right())));
    int y1 = static_cast<int>(std::min<double>(h_, std::ceil(r.bottom())));
    if (x0 >= x1 || y0 >= y1) return;
    bool keepAlpha = ct.am == 1 && ct.ao == 0;
    // A channel takes one of 256 values, so each is mapped through a table of them.
    std::array<uint8_t, 256> mr, mg, mb, ma;
    for (uint32_t v = 0; v < 256; ++v) {
        mr[v] = uint8_t(channel(v * ct.rm + ct.ro));
        mg[v] = uint8_t(channel(v * ct.gm + ct.go));
        mb[v] = uint8_t(channel(v * ct.bm + ct.bo));
        ma[v] = keepAlpha ? uint8_t(v) : uint8_t(channel(v * ct.am + ct.ao));
    }
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            uint32_t& px = px_[static_cast<size_t>(y) * w_ + x];
            // The transform works on straight colour. A fully transparent pixel enters as black,
            // so if its alpha is raised its colour comes from the offsets alone.
            uint32_t s = unpremultiply(px);
            uint32_t a = ma[s >> 24];
            uint32_t rr = mr[(s >> 16) & 0xFF], gg = mg[(s >> 8) & 0xFF], bb = mb[s & 0xFF];
            px = premultiply((a << 24) | (rr << 16) | (gg << 8) | bb);
        }
    }
    ++version_;
}

Rect Bitmap::contentBounds() const {
    if (!data_) return {};
    return {0, 0, static_cast<double>(data_->width()), static_cast<double>(data_->height())};
}

// The right and bottom edges are outside, and transparent pixels count as hit.
bool Bitmap::contentHit(Point p) const {
    return data_ && p.x >= 0 && p.y >= 0 && p.x < data_->width() && p.y < data_->height();
}

} // namespace rt
