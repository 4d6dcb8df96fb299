#pragma once
// A fast 64-bit hash of bytes, to tell whether a text is the one seen before (not for security: anyone
// who can write the text can write its hash too).
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

uint64_t contentHash(std::string_view bytes);
// The hash as 16 hex digits.
std::string contentHashHex(std::string_view bytes);

} // namespace rt
