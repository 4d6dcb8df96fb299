/*
 * Turns JSON values into typed ones and words the errors. Each reader takes `where`, the path of
 * the value, which callers extend with sub and idx, so that a message points to the exact spot. A
 * bad value ends the reading at once with BadValue through fail, whereas throwProblems reports a
 * list gathered beforehand.
 */
#include "runtime/art/ArtValues.h"

#include "runtime/art/ArtLibrary.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rt::artload {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw BadValue(where.empty() ? what : where + ": " + what);
}

std::string sub(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}
std::string idx(const std::string& where, size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

void expectType(bool ok, const json& j, const std::string& where, const char* want) {
    if (!ok) fail(where, std::string("expected ") + want + ", got " + j.type_name());
}

double num(const json& j, const std::string& where) {
    expectType(j.is_number(), j, where, "a number");
    return j.get<double>();
}

int integer(const json& j, const std::string& where) {
    double d = num(j, where);
    // 3.0 is accepted and 3.5 is not. The limit of 1e9 keeps the cast within the range of a 32-bit
    // int.
    if (d != std::floor(d) || std::abs(d) > 1e9) fail(where, "expected a whole number");
    return static_cast<int>(d);
}

// Collision bits read better in hex: 65535, "0xFFFF" and "0b101" are all accepted.
int bits(const json& j, const std::string& where) {
    if (!j.is_string()) return integer(j, where);
    const std::string& s = j.get_ref<const std::string&>();
    int base = 10;
    size_t skip = 0;
    // The length test leaves a bare "0x" to base 10, where parsing stops at the x and the value is
    // refused.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        base = 16, skip = 2;
    else if (s.size() > 2 && s[0] == '0' && (s[1] == 'b' || s[1] == 'B'))
        base = 2, skip = 2;
    long v = 0;
    // from_chars does not accept a base prefix, hence `skip`. It also stops quietly at the first
    // foreign character, so `end` must be compared: "0b101" gives 5, but "12a" fails.
    auto [end, ec] = std::from_chars(s.data() + skip, s.data() + s.size(), v, base);
    if (ec != std::errc() || end != s.data() + s.size() || v > 0xFFFF)
        fail(where, "bad bit mask \"" + s + "\"");
    return static_cast<int>(v);
}

bool boolean(const json& j, const std::string& where) {
    expectType(j.is_boolean(), j, where, "true or false");
    return j.get<bool>();
}

// The reference points into `j`, which must outlive its use.
const std::string& str(const json& j, const std::string& where) {
    expectType(j.is_string(), j, where, "a string");
    return j.get_ref<const std::string&>();
}

const json& obj(const json& j, const std::string& where) {
    expectType(j.is_object(), j, where, "an object");
    return j;
}

const json& arr(const json& j, const std::string& where) {
    expectType(j.is_array(), j, where, "an array");
    return j;
}

// The count is checked before any element is read, and a wrong element is reported with its index.
std::vector<double> numbers(const json& j, const std::string& where, size_t n) {
    arr(j, where);
    if (j.size() != n)
        fail(where, "expected " + std::to_string(n) + " numbers, got " + std::to_string(j.size()));
    std::vector<double> out;
    for (size_t i = 0; i < n; ++i)
        out.push_back(num(j[i], idx(where, i)));
    return out;
}

Point point(const json& j, const std::string& where) {
    auto v = numbers(j, where, 2);
    return {v[0], v[1]};
}

void onlyKeys(const json& o, const std::string& where, std::initializer_list<const char*> allowed) {
    for (auto& [k, v] : o.items()) {
        // A comment key is accepted in every object, whatever the allowed list says.
        if (k == kComment) continue;
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; }))
            fail(where, "unknown key \"" + k + "\"");
    }
}

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

std::optional<uint32_t> parseHex(const std::string& s) {
    if (s.empty() || s[0] != '#') return std::nullopt;
    std::string h = s.substr(1);
    // The short form doubles each digit: "#f80" becomes "ff8800" and yields 0xFF8800.
    if (h.size() == 3) h = {h[0], h[0], h[1], h[1], h[2], h[2]};
    if (h.size() != 6) return std::nullopt;
    uint32_t v = 0;
    auto [end, ec] = std::from_chars(h.data(), h.data() + h.size(), v, 16);
    if (ec != std::errc() || end != h.data() + h.size()) return std::nullopt;
    return v;
}

uint32_t colour(const json& j, const std::string& where, const Palette& palette) {
    const std::string& s = str(j, where);
    // Hex is tried first, so a palette entry named like a valid hex colour is never reached.
    if (auto v = parseHex(s)) return *v;
    auto it = palette.find(s);
    if (it == palette.end())
        fail(where, "unknown colour " + inQuotes(s) + " (neither #rrggbb nor a palette name)");
    return it->second;
}

// Puts each problem on its own line under a count. Callers test for an empty list first, as this
// throws regardless.
[[noreturn]] void throwProblems(const std::vector<std::string>& problems) {
    std::string msg = "art catalogue: " + std::to_string(problems.size()) +
                      (problems.size() == 1 ? " problem" : " problems");
    for (auto& p : problems)
        msg += "\n  " + p;
    throw ArtError(msg);
}

} // namespace rt::artload
