#pragma once
// Parsing catalogue text strictly.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace rt::artload {

// Parses JSON text, refusing duplicate keys (nlohmann would keep the last one silently), nesting deeper
// than the format needs and numbers out of range, each named by file and, inside one, the symbol or
// recipe. A refused text adds its problem and gives null.
nlohmann::json parseStrict(const std::string& text, const std::string& file,
                           std::vector<std::string>& problems);

} // namespace rt::artload
