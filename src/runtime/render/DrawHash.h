#pragma once
// Hashes of all that decides a draw's pixels: two draws with the same hash put the same pixels down.
#include "runtime/render/PixelRect.h"

#include <bit>
#include <cstdint>

namespace rt {

inline uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

inline uint64_t mix(uint64_t h, double v) {
    return mix(h, std::bit_cast<uint64_t>(v));
}

inline uint64_t mix(uint64_t h, const PixelRect& r) {
    return mix(mix(h, uint64_t(uint32_t(r.x)) << 32 | uint32_t(r.y)),
               uint64_t(uint32_t(r.w)) << 32 | uint32_t(r.h));
}

} // namespace rt
