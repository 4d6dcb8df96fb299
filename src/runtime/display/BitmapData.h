#pragma once
// A pixel buffer in Cairo's ARGB32 layout (premultiplied, native-endian 32-bit words), so the renderer
// can draw into it and upload it directly.
#include "runtime/display/DisplayNode.h"
#include "runtime/geom/Geom.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

class BitmapData {
public:
    BitmapData(int width, int height, uint32_t fillArgb = 0x00000000);
    int width() const { return w_; }
    int height() const { return h_; }
    int stride() const { return w_ * 4; }
    uint32_t* data() { return px_.data(); }
    const uint32_t* data() const { return px_.data(); }
    // Straight (non-premultiplied) 0xAARRGGBB.
    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);
    // Applies a colour transform to the pixels inside `r` (clipped to the bitmap), clamping each channel.
    void colorTransform(Rect r, const ColorTransform& ct);
    // Call after writing pixels directly.
    void markChanged() { ++version_; }
    uint64_t version() const { return version_; }
    uint64_t id() const { return id_; }

private:
    int w_, h_;
    std::vector<uint32_t> px_;
    uint64_t version_ = 1;
    uint64_t id_;
};

// Shows a bitmap with its top-left corner at the node's origin.
class Bitmap : public DisplayNode {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = true)
        : smoothing(smoothing), data_(std::move(data)) {}
    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> d) { data_ = std::move(d); }
    bool smoothing = true;

protected:
    Rect contentBounds() const override;
    bool contentHit(Point p) const override;

private:
    std::shared_ptr<BitmapData> data_;
};

} // namespace rt
