#pragma once
// Where the entries of a catalogue document lie in its text, so that one symbol or recipe can be parsed
// alone later.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace rt::artload {

struct Slice {
    size_t offset = 0, length = 0; // of the entry's value in the text
};

// The members of the top-level object's `section` object ("symbols", "sounds", "music") by name, the
// comment key left out. Empty when the text has no such section. Throws std::runtime_error on text that
// is not well-formed JSON.
std::map<std::string, Slice> sliceSection(std::string_view text, std::string_view section);

} // namespace rt::artload
