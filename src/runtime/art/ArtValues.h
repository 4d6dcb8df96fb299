#pragma once
// Typed values read out of catalogue JSON. A value of the wrong shape throws BadValue naming where it
// lies ("layers[2].keys[0].frame"), which the loader turns into a problem of the symbol and goes on.
#include "runtime/art/ArtTypes.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {
struct SymbolDef;
}

namespace rt::artload {

using json = nlohmann::json;
using SymbolMap = std::map<std::string, std::unique_ptr<SymbolDef>>;
using Palette = std::map<std::string, uint32_t>;

constexpr const char* kComment = "//"; // a key any object may carry and the loader skips

// A value of the wrong shape; caught per symbol (or per item) so that loading goes on.
struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& where, const std::string& what);
std::string sub(const std::string& where, const std::string& key);
std::string idx(const std::string& where, size_t i);

void expectType(bool ok, const json& j, const std::string& where, const char* want);
double num(const json& j, const std::string& where);
int integer(const json& j, const std::string& where);
// Collision bits read better in hex: 65535, "0xFFFF" and "0b101" are all accepted.
int bits(const json& j, const std::string& where);
bool boolean(const json& j, const std::string& where);
const std::string& str(const json& j, const std::string& where);
const json& obj(const json& j, const std::string& where);
const json& arr(const json& j, const std::string& where);
std::vector<double> numbers(const json& j, const std::string& where, size_t n);
Point point(const json& j, const std::string& where);
void onlyKeys(const json& o, const std::string& where, std::initializer_list<const char*> allowed);
std::string inQuotes(const std::string& s);

// "#rrggbb" or "#rgb"; nothing for anything else.
std::optional<uint32_t> parseHex(const std::string& s);
// A colour value: "#rrggbb" or a palette name.
uint32_t colour(const json& j, const std::string& where, const Palette& palette);

// One ArtError listing every problem.
[[noreturn]] void throwProblems(const std::vector<std::string>& problems);

} // namespace rt::artload
