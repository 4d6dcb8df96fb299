#pragma once
// The files of a catalogue folder.
#include <filesystem>
#include <string>
#include <vector>

namespace rt::artload {

// Every *.json under `dir`, at any depth, sorted by path. Throws ArtError when `dir` is not a readable
// folder or holds none.
std::vector<std::filesystem::path> catalogueFiles(const std::filesystem::path& dir);
// How messages name a file of the folder: "art/levels/level1.json".
std::string shownName(const std::filesystem::path& dir, const std::filesystem::path& file);
// The whole file into `text`; false when it cannot be read.
bool readWhole(const std::filesystem::path& file, std::string& text);

} // namespace rt::artload
