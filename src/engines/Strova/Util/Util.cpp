/*
 * Converts scene text between its plain and compressed forms and reads and writes its numbers. A
 * prefix decides which form a text is in, and widen() and narrow() carry bytes across the two
 * string types unchanged.
 */
#include "engines/Strova/Util/Util.h"

#include "engines/Strova/Util/LZW.h"

#include <charconv>
#include <cmath>

namespace {
template <class C> bool isBlank(C c) {
    return c == 9 || c == 10 || c == 13 || c == 32;
}
} // namespace

std::string Util::trim(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!isBlank(c)) out.push_back(c);
    return out;
}

std::u16string Util::trim(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text)
        if (!isBlank(c)) out.push_back(c);
    return out;
}

std::optional<std::u16string> Util::compress(std::string_view text) {
    if (text.starts_with(kCompressPrefix)) return widen(text);
    auto codes = LZW::compress(text);
    if (!codes) return std::nullopt;
    return widen(kCompressPrefix) + *codes;
}

// Without the prefix the text is taken as plain, so both forms can be passed in.
std::optional<std::string> Util::decompress(std::u16string_view text) {
    std::u16string prefix = widen(kCompressPrefix);
    if (!text.starts_with(prefix)) return narrow(text);
    return LZW::decompress(text.substr(prefix.size()));
}

std::u16string Util::widen(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char c : text)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> Util::narrow(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c > 255) return std::nullopt;
        out.push_back(static_cast<char>(static_cast<unsigned char>(c)));
    }
    return out;
}

// Reading must consume the whole field, so "12px" fails rather than giving 12. A lone "+" fails
// too, because nothing is left to read.
std::optional<double> Util::parseNumber(std::string_view field) {
    if (field.empty()) return std::nullopt;
    // from_chars takes no leading '+', which a hand-written scene may carry.
    if (field.front() == '+') field.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    if (ec != std::errc() || end != field.data() + field.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Infinity and NaN are spelled out here, but parseNumber() does not accept them back. Other values
// get the shortest text that reads back to the same double, such as "0.1".
std::string Util::formatNumber(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0"; // no "-0"
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}
