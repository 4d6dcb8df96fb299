#pragma once
// Everything the command line decides about a run. The document class reads it through current(),
// for instance to start straight on a level.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt {

struct ShotRequest {
    uint64_t frame = 0; // the picture drawn after this many frames (1 = the first frame)
    std::string file;
};

struct HostOptions {
    bool headless = false;
    std::optional<uint64_t> frames; // stop after this many frames
    std::string dataDir;            // empty: $XDG_DATA_HOME/marksman or ~/.local/share/marksman
    uint64_t seed = 1;
    std::optional<int> screenWidth, screenHeight;
    std::optional<double> dpi;
    std::optional<std::string> device;
    std::string playFile;
    std::vector<ShotRequest> shots;
    uint64_t monkeyFrames = 0;
    int level = 0; // 0: the normal start
    std::string logFile;
    std::string artDir; // empty: the built-in catalogue
    std::string artSheetSymbol, artSheetFile;
    std::string artIndexFile;         // the build's step: check the whole catalogue and write its index here
    std::string iconSymbol, iconFile; // the build's step: the desktop's icon from this symbol
    std::string symbol;               // development: show one symbol on the empty stage
    std::optional<double> fps;

    bool artSheet() const { return !artSheetSymbol.empty(); }

    // The options of the running game (defaults until the host sets them).
    static const HostOptions& current();
    static void setCurrent(const HostOptions& o);
};

} // namespace rt
