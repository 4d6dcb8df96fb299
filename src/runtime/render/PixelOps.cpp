/*
 * Fills, copies, blends and converts rows of 32-bit pixels, keeping no state between calls.
 * Filling and blending work through blocks with SSE2 where it is available and finish the row one
 * pixel at a time. Both blending paths round and saturate alike, so a pixel comes out the same
 * wherever in the row it falls.
 */
#include "runtime/render/PixelOps.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {

namespace {

// Division by 255 rounded to nearest, for products up to 255 * 255. For 255 * 128 = 32640: adding
// 128 gives 32768, and (128 + 32768) >> 8 is 128.
inline uint32_t div255(uint32_t t) {
    t += 0x80;
    return ((t >> 8) + t) >> 8;
}

// Half-covering red 0x80400000 over white: the inverse alpha is 127, so red is 64 + 127 = 191,
// green and blue are 127 and alpha is 128 + 127 = 255. The clamp matters for sources whose colour
// exceeds their alpha.
inline uint32_t overPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 255) return s;
    if (s == 0) return d;
    const uint32_t ia = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t c = ((s >> shift) & 0xFF) + div255(((d >> shift) & 0xFF) * ia);
        out |= (c > 255 ? 255 : c) << shift;
    }
    return out;
}

} // namespace

void PixelOps::copy(uint32_t* dst, const uint32_t* src, int n) {
    if (n > 0) std::memcpy(dst, src, size_t(n) * 4);
}

void PixelOps::fill(uint32_t* dst, uint32_t argb, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(int(argb));
    for (; i + 8 <= n; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), v);
    }
#endif
    for (; i < n; ++i)
        dst[i] = argb;
}

void PixelOps::over(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(int(0xFF000000u));
    const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
    // Each source pixel's (255 - alpha) in all four of its 16-bit lanes.
    auto inverseAlpha = [&](__m128i s16) {
        // Widened to 16 bits, a pixel has its alpha in lane 3 of its half of the register; one
        // shuffle spreads it over the low half, the other over the high half.
        const __m128i a =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        return _mm_sub_epi16(c255, a);
    };
    // The vector form of div255. The largest sum is 65025 + 128 + 254 = 65407, which still fits an
    // unsigned 16-bit lane.
    auto scale = [&](__m128i d16, __m128i ia) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, ia), c128);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Tests whole pixels for zero, not just their alpha: a pixel with colour but no alpha
        // still adds to the output.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBits), alphaBits)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = scale(_mm_unpacklo_epi8(d, zero), inverseAlpha(_mm_unpacklo_epi8(s, zero)));
        const __m128i hi = scale(_mm_unpackhi_epi8(d, zero), inverseAlpha(_mm_unpackhi_epi8(s, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(_mm_packus_epi16(lo, hi), s));
    }
#endif
    for (; i < n; ++i)
        dst[i] = overPixel(src[i], dst[i]);
}

// With alpha 128, a channel of 64 becomes (64 * 255 + 64) / 128 = 128. A channel above its alpha
// is held at 255, and alpha 0, which would divide by zero, gives a zero pixel.
void PixelOps::unpremultiply(uint32_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = src[i], a = p >> 24;
        if (a == 255 || a == 0) {
            dst[i] = a ? p : 0;
            continue;
        }
        auto un = [&](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        dst[i] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
}

// With alpha 128, a channel of 128 becomes (128 * 128 + 127) / 255 = 64, which unpremultiply takes
// back to 128.
void PixelOps::premultiply(uint32_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = src[i], a = p >> 24;
        auto pm = [&](uint32_t c) { return (c * a + 127) / 255; };
        dst[i] = (a << 24) | (pm((p >> 16) & 0xFF) << 16) | (pm((p >> 8) & 0xFF) << 8) | pm(p & 0xFF);
    }
}

} // namespace rt
