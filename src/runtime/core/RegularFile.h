#pragma once
// Reads files that must be plain files (stores, play scripts). A named pipe, a device or a folder in
// their place is reported, never opened for reading, so that nothing waits for a writer that never comes.
#include <cstdint>
#include <filesystem>
#include <string>

namespace rt {

class RegularFile {
  public:
    struct Contents {
        bool exists = false;
        std::string text;
        std::string problem; // empty when read; else "is a directory", "cannot be read: ..."
        bool ok() const { return exists && problem.empty(); }
    };

    // A missing file (or a link to nothing) reads as absent, without a problem. A file of more than
    // `maxBytes` is a problem, found before it is read whole.
    static Contents read(const std::filesystem::path& file, size_t maxBytes = SIZE_MAX);
    // "a directory", "a named pipe (FIFO)" ... for a file that is not regular; empty for a regular one.
    static std::string kindOf(const std::filesystem::path& file);
};

} // namespace rt
