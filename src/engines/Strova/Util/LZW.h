#pragma once
// LZW over byte text with an unbounded dictionary that is never reset; each code is one 16-bit character.
#include <optional>
#include <string>
#include <string_view>

class LZW {
  public:
    // Empty optional when a code would not fit in 16 bits.
    static std::optional<std::u16string> compress(std::string_view text);
    // Empty optional for damaged codes: a first code above 255, or a code beyond the next one to be learned.
    static std::optional<std::string> decompress(std::u16string_view codes);
};
