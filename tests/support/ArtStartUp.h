#pragma once
// What start-up reports for a catalogue folder: the load with its cross-checks, then what the code needs.
#include "runtime/art/ArtLibrary.h"

#include <filesystem>
#include <string>

// Empty when the catalogue loads.
inline std::string artStartUpProblems(const std::filesystem::path& dir) {
    rt::ArtLibrary lib;
    try {
        lib.loadDirectory(dir);
        lib.checkCodeNeeds();
    } catch (const rt::ArtError& e) {
        return e.what();
    }
    return "";
}
