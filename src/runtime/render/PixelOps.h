#pragma once
// Rows of premultiplied ARGB32 pixels onto the output: the two cases that carry almost every frame,
// without the setup a general compositing call pays. Art is mostly wholly transparent or wholly opaque
// texels, so blending skips and copies four of those at a time.
#include <cstdint>

namespace rt {

class PixelOps {
  public:
    static void copy(uint32_t* dst, const uint32_t* src, int n);
    // dst = src + dst * (1 - src alpha), rounded as pixman does.
    static void over(uint32_t* dst, const uint32_t* src, int n);
    static void fill(uint32_t* dst, uint32_t argb, int n);
    // Premultiplied to straight alpha and back, rounded to nearest; dst may be src.
    static void unpremultiply(uint32_t* dst, const uint32_t* src, int n);
    static void premultiply(uint32_t* dst, const uint32_t* src, int n);
};

} // namespace rt
