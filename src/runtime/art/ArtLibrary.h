#pragma once
// The art library: the catalogue of symbols by export name, from art/*.json, checked on load, and the
// factory that builds instances (with their bound code classes). Start-up opens it from the index the
// build writes when the index still stands for the files and the code (openIndexed); a symbol is then
// converted when something first asks for it. Otherwise it is loaded and checked whole.
#include "runtime/art/ArtTypes.h"
#include "runtime/display/DisplayNode.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

class BitmapData;

// A catalogue that cannot be loaded or fails its checks; the message names the file and the symbol.
class ArtError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ArtLibrary {
  public:
    ArtLibrary();
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    // Opens the catalogue in `dir` from `index` when the index was written (writeIndex) for exactly
    // the files `dir` holds now, byte for byte, and for code with exactly the running code's needs
    // (ClassRegistry::needsDigest): that catalogue passed every check when the index was written. Reads
    // the files and the index, converts nothing yet. False, with the library left empty, when there is
    // no such index; the caller then loads and checks the folder whole.
    bool openIndexed(const std::filesystem::path& dir, const std::filesystem::path& index);
    // Writes the index of `dir`, which this library has just loaded whole from it and checked.
    // Throws ArtError.
    void writeIndex(const std::filesystem::path& dir, const std::filesystem::path& index) const;
    // Symbols converted so far (every one, unless the library was opened from an index).
    size_t convertedSymbols() const;

    // Loads every *.json in `dir` (sorted by name). Throws ArtError.
    void loadDirectory(const std::filesystem::path& dir);
    // Loads one catalogue document (for tests). Throws ArtError.
    void loadJson(const nlohmann::json& doc, const std::string& fileName = "<memory>");
    // Cross-checks after everything is loaded: symbol references, joints' bodies, outlines, requires.
    // Throws ArtError listing every problem.
    void validate() const;
    // What the code needs of a whole catalogue: every symbol it builds by name, and a symbol for every
    // class that declares children. The game's host runs it once the catalogue has loaded. Throws
    // ArtError.
    void checkCodeNeeds() const;

    // Adds (or replaces) one symbol; used by the loader and tests.
    void addSymbol(std::unique_ptr<SymbolDef> def);

    // Safe from any thread; the first ask for a symbol of an indexed catalogue converts it.
    const SymbolDef* symbol(const std::string& name) const;
    bool has(const std::string& name) const;
    std::vector<std::string> symbolNames() const;

    // Builds an instance of an export name: its bound class (ClassRegistry) if any, else its runtime
    // role, else a Clip; with all children built and frame 1 entered. An unknown name is logged and
    // yields null. A registered class with no symbol is built with an empty timeline.
    std::shared_ptr<DisplayNode> create(const std::string& name) const;
    // As create, but null without a warning when neither a class nor a symbol has the name.
    std::shared_ptr<DisplayNode> createIfKnown(const std::string& name) const;
    template <class T> std::shared_ptr<T> createAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(create(name));
    }
    // Builds the node a placement stands for (used by the timeline).
    std::shared_ptr<DisplayNode> createPlacement(const PlacementDef& p) const;

    // Rasterises frame 1 of a symbol into a new bitmap at its bounds (for bitmap art such as textures).
    std::shared_ptr<BitmapData> createBitmap(const std::string& name, double scale = 1) const;

    // Sound and music recipes by export name (see docs/art-format.md); null if absent. Safe from any
    // thread (the audio workers read them); the recipe lives as long as the library.
    const nlohmann::json* sound(const std::string& name) const;
    const nlohmann::json* music(const std::string& name) const;
    std::vector<std::string> soundNames() const;
    std::vector<std::string> musicNames() const;
    // Runs `check` over every sound and music recipe; it returns what is wrong ("" when nothing is).
    // Throws ArtError naming the file and the recipe of each one that fails. The synthesiser lives
    // above this library, so the host hands its check in at start-up.
    using RecipeCheck = std::function<std::string(const nlohmann::json& recipe, bool music)>;
    void checkRecipes(const RecipeCheck& check) const;

    // A value from the catalogue's "settings" object (link addresses, service keys), or `fallback`.
    std::string setting(const std::string& key, const std::string& fallback = "") const;

    // The catalogue's named colours (0xRRGGBB), for code that draws in the shared palette.
    const std::map<std::string, uint32_t>& palette() const { return palette_; }

    // The library the running game uses (set by the host).
    static ArtLibrary& current();
    static void setCurrent(ArtLibrary* lib);

  private:
    struct Indexed; // what an index says of entries not converted yet

    std::shared_ptr<DisplayNode> build(const std::string& name, const PlacementDef* placement) const;
    // With mutex_ held.
    const SymbolDef* symbolLocked(const std::string& name) const;
    const SymbolDef* convertIndexed(const std::string& name) const;
    const nlohmann::json* recipeLocked(std::map<std::string, nlohmann::json>& recipes, bool music,
                                       const std::string& name) const;
    // Everything the index still holds, converted: before a check or a load that needs the whole.
    void convertAll() const;

    mutable std::recursive_mutex mutex_;
    mutable std::unique_ptr<Indexed> indexed_;
    // Grow as an indexed catalogue's entries are first asked for.
    mutable std::map<std::string, std::unique_ptr<SymbolDef>> symbols_;
    mutable std::map<std::string, nlohmann::json> sounds_, music_;
    std::map<std::string, std::string> soundFiles_, musicFiles_; // the file each recipe came from
    nlohmann::json settings_ = nlohmann::json::object();
    std::map<std::string, uint32_t> palette_;
};

} // namespace rt
