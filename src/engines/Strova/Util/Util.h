#pragma once
// Text helpers of the scene strings. Scene text is bytes (std::string); compressed scene text carries one
// LZW code per 16-bit character behind the prefix "COMPRESS", so it travels as std::u16string.
#include <optional>
#include <string>
#include <string_view>

class Util {
  public:
    static constexpr std::string_view kCompressPrefix = "COMPRESS";

    // Drops every tab, line feed, carriage return and space.
    static std::string trim(std::string_view text);
    static std::u16string trim(std::u16string_view text);

    // "COMPRESS" followed by the LZW codes; a text that already starts with "COMPRESS" comes back as it is.
    // Empty when the text is too long for 16-bit codes.
    static std::optional<std::u16string> compress(std::string_view text);
    // The plain text: decoded when it starts with "COMPRESS", else narrowed as it is. Empty when the codes
    // are damaged or a plain text holds a character above 255.
    static std::optional<std::string> decompress(std::u16string_view text);

    // Byte-per-character conversions; widen never fails, narrow fails above 255.
    static std::u16string widen(std::string_view text);
    static std::optional<std::string> narrow(std::u16string_view text);

    // Numbers read and written the same way whatever the locale. A field must be a whole finite decimal
    // number with nothing around it.
    static std::optional<double> parseNumber(std::string_view field);
    static std::string formatNumber(double v);
};
