/*
 * Finds the catalogue's JSON files in an order that is the same on every run, names them for
 * messages, and reads one whole.
 */
#include "runtime/art/CatalogueFiles.h"

#include "runtime/art/ArtLibrary.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace rt::artload {

namespace fs = std::filesystem;

std::vector<fs::path> catalogueFiles(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw ArtError("art catalogue: " + dir.string() + " is not a directory");
    std::vector<fs::path> files;
    // An error while walking ends the loop, and the check after it turns the error into a throw,
    // so a partial list is never returned.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    if (ec) throw ArtError("art catalogue: cannot read " + dir.string() + ": " + ec.message());
    if (files.empty()) throw ArtError("art catalogue: no *.json in " + dir.string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string shownName(const fs::path& dir, const fs::path& file) {
    // With dir "data/art", the file "data/art/levels/level1.json" is shown as
    // "art/levels/level1.json".
    return (dir.filename() / file.lexically_relative(dir)).generic_string();
}

bool readWhole(const fs::path& file, std::string& text) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!f) return false;
    text.clear();
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f.get())) > 0;)
        text.append(buf, n);
    // fread returns 0 both at the end of the file and on an error; on false, `text` may hold a
    // part of the file.
    return !std::ferror(f.get());
}

} // namespace rt::artload
