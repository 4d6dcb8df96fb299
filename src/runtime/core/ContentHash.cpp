#include "runtime/core/ContentHash.h"

#include <cstdio>
#include <cstring>

namespace rt {

uint64_t contentHash(std::string_view bytes) {
    // FNV-1a over 8-byte words, with a shift that carries the high bits down.
    constexpr uint64_t kPrime = 0x100000001b3ull;
    uint64_t h = 0xcbf29ce484222325ull ^ bytes.size();
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ w) * kPrime;
        h ^= h >> 29;
    }
    for (; i < bytes.size(); ++i)
        h = (h ^ static_cast<unsigned char>(bytes[i])) * kPrime;
    return h ^ (h >> 32);
}

std::string contentHashHex(std::string_view bytes) {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(contentHash(bytes)));
    return out;
}

} // namespace rt
