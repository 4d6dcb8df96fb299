/*
 * Packs byte text into 16-bit codes and back. Codes 0 to 255 stand for single bytes, and both
 * directions learn longer strings from 256 upwards in the same order, so no dictionary needs to be
 * stored.
 */
#include "engines/Strova/Util/LZW.h"

#include <unordered_map>
#include <vector>

// Emits the code of the longest known string, then learns that string plus the next byte. "ababab"
// gives 97, 98, 256, 256, with 256 learned as "ab".
std::optional<std::u16string> LZW::compress(std::string_view text) {
    std::unordered_map<std::string, uint32_t> dict;
    dict.reserve(text.size() + 256);
    for (uint32_t i = 0; i < 256; ++i)
        dict.emplace(std::string(1, static_cast<char>(i)), i);
    uint32_t next = 256;
    std::u16string out;
    std::string w;
    for (char c : text) {
        std::string wc = w + c;
        if (dict.count(wc)) {
            w = std::move(wc);
            continue;
        }
        out.push_back(static_cast<char16_t>(dict[w]));
        // The counter is 32 bits wide, so it passes 0xFFFF without wrapping and the text is
        // refused.
        if (next > 0xFFFF) return std::nullopt;
        dict.emplace(std::move(wc), next++);
        w.assign(1, c);
    }
    if (!w.empty()) out.push_back(static_cast<char16_t>(dict[w]));
    return out;
}

std::optional<std::string> LZW::decompress(std::u16string_view codes) {
    if (codes.empty()) return std::string();
    std::vector<std::string> learned; // code 256 + i
    auto entryOf = [&](uint32_t k) -> const std::string* {
        if (k < 256) return nullptr;
        size_t i = k - 256;
        return i < learned.size() ? &learned[i] : nullptr;
    };
    uint32_t first = codes[0];
    if (first > 255) return std::nullopt;
    std::string w(1, static_cast<char>(first));
    std::string out = w;
    // The decoder learns one step behind the encoder, so a code may be the one about to be
    // learned. For 97, 256, nothing is learned yet and w is "a", so the entry is "a" + "a" and the
    // result is "aaa".
    for (size_t i = 1; i < codes.size(); ++i) {
        uint32_t k = codes[i];
        std::string entry;
        if (k < 256)
            entry.assign(1, static_cast<char>(k));
        else if (auto known = entryOf(k))
            entry = *known;
        else if (k == 256 + learned.size())
            entry = w + w[0];
        else
            return std::nullopt;
        out += entry;
        learned.push_back(w + entry[0]);
        w = std::move(entry);
    }
    return out;
}
