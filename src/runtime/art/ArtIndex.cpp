// The index the build writes of a checked catalogue, and the catalogue opened from it: nothing is
// converted at start-up beyond what the index holds; each symbol or recipe is parsed from its slice of
// the file's text when it is first asked for. The files are read and hashed at start-up all the same:
// the index speaks for exactly the text it was written from.
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ArtValues.h"
#include "runtime/art/CatalogueFiles.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/art/JsonSlices.h"
#include "runtime/art/SymbolParser.h"
#include "runtime/core/ContentHash.h"
#include "runtime/core/Log.h"

#include <cstdio>
#include <set>

namespace rt {

using namespace artload;
namespace fs = std::filesystem;

namespace {
// openIndexed turns down an index with another number, so a change to the layout writeIndex
// produces needs a new number here.
constexpr int kIndexFormat = 1;
constexpr const char* kSections[] = {"symbols", "sounds", "music"};
} // namespace

// Entry::file is a position in both shown and texts, so the two must grow together. An entry
// leaves its map when something first asks for it, which means a name missing here is either
// converted already, failed to convert, or unknown.
struct ArtLibrary::Indexed {
    struct Entry {
        size_t file;
        Slice slice;
    };
    std::vector<std::string> shown;                      // per file, as messages name it
    std::vector<std::string> texts;                      // per file
    std::map<std::string, Entry> symbols, sounds, music; // not converted yet

    // The view points into texts and is good only while this Indexed lives. Offset 10 with length
    // 5 gives bytes 10 to 14 of the entry's file.
    std::string_view text(const Entry& e) const {
        return std::string_view(texts[e.file]).substr(e.slice.offset, e.slice.length);
    }
};

// Constructor and destructor are defined here because indexed_ is a unique_ptr to Indexed, which
// the header only declares; destroying it needs the complete type.
ArtLibrary::ArtLibrary() = default;
ArtLibrary::~ArtLibrary() = default;

bool ArtLibrary::has(const std::string& name) const {
    std::lock_guard lock(mutex_);
    // A symbol still waiting in the index counts without being converted. One whose conversion
    // failed is in neither map and no longer counts.
    return symbols_.count(name) || (indexed_ && indexed_->symbols.count(name));
}

std::vector<std::string> ArtLibrary::symbolNames() const {
    std::lock_guard lock(mutex_);
    // The set puts converted and waiting names into one sorted list, so the result does not depend
    // on what has been asked for so far.
    std::set<std::string> names;
    for (const auto& [k, v] : symbols_)
        names.insert(k);
    if (indexed_)
        for (const auto& [k, v] : indexed_->symbols)
            names.insert(k);
    return {names.begin(), names.end()};
}

namespace {
// b is null when no index is open; the names then come from a alone.
template <class A, class B> std::vector<std::string> unionOfKeys(const A& a, const B* b) {
    std::set<std::string> names;
    for (const auto& [k, v] : a)
        names.insert(k);
    if (b)
        for (const auto& [k, v] : *b)
            names.insert(k);
    return {names.begin(), names.end()};
}
} // namespace

std::vector<std::string> ArtLibrary::soundNames() const {
    std::lock_guard lock(mutex_);
    return unionOfKeys(sounds_, indexed_ ? &indexed_->sounds : nullptr);
}

std::vector<std::string> ArtLibrary::musicNames() const {
    std::lock_guard lock(mutex_);
    return unionOfKeys(music_, indexed_ ? &indexed_->music : nullptr);
}

size_t ArtLibrary::convertedSymbols() const {
    std::lock_guard lock(mutex_);
    return symbols_.size();
}

// Moves one symbol from the index to symbols_, along with the symbols it places. Needs mutex_ held
// and indexed_ set; symbolLocked tests for the latter before calling.
const SymbolDef* ArtLibrary::convertIndexed(const std::string& name) const {
    auto it = indexed_->symbols.find(name);
    if (it == indexed_->symbols.end()) return nullptr;
    // Copied, because the erase below destroys the map node that holds it.
    const Indexed::Entry entry = it->second;
    // The entry goes before the parse, so a symbol that fails is warned about once and later
    // lookups simply return null.
    indexed_->symbols.erase(it);
    std::vector<std::string> problems;
    std::unique_ptr<SymbolDef> def;
    try {
        SymbolParser parser(palette_, problems);
        def = parser.parse(name, json::parse(indexed_->text(entry)), indexed_->shown[entry.file]);
    } catch (const json::exception& e) {
        problems.push_back(indexed_->shown[entry.file] + ": symbol " + inQuotes(name) + ": " + e.what());
    }
    // The text is the one the index was checked against, so this only happens to a broken build.
    if (!def) {
        for (const auto& p : problems)
            Log::warn("art catalogue: " + p);
        return nullptr;
    }
    SymbolDef* s = def.get();
    // Stored before its placements are linked, because linking recurses. If A places B and B
    // places A, the inner lookup of A has to find it here: it has already left the index, and B's
    // placement would otherwise stay unlinked.
    symbols_[name] = std::move(def);
    // Linked as the whole catalogue would be: each placement to its symbol, over that symbol's values.
    for (auto& layer : s->layers)
        for (auto& key : layer.keys)
            for (auto& p : key.items) {
                // A placement that already has its symbolDef has had its values merged too, so it
                // is passed over.
                if (p.kind != PlacementDef::Kind::Symbol || p.symbolDef) continue;
                // Converts the placed symbol if it is still waiting, so asking for one symbol
                // brings in all that can be reached from it.
                p.symbolDef = symbolLocked(p.symbol);
                // A name that is not found leaves the placement unlinked; ArtLibrary::build then
                // looks it up by name when the node is built.
                if (!p.symbolDef) continue;
                if (p.body && p.symbolDef->body) p.body->mergeFrom(*p.symbolDef->body);
                if (p.joint && p.symbolDef->joint) p.joint->mergeFrom(*p.symbolDef->joint);
            }
    return s;
}

// The map and the flag must agree: sounds_ goes with false, music_ with true. The flag picks the
// waiting entries and the word used in the warning. The returned pointer stays good as the map
// grows, since std::map does not move its elements.
const json* ArtLibrary::recipeLocked(std::map<std::string, json>& recipes, bool music,
                                     const std::string& name) const {
    if (auto it = recipes.find(name); it != recipes.end()) return &it->second;
    if (!indexed_) return nullptr;
    auto& pending = music ? indexed_->music : indexed_->sounds;
    auto it = pending.find(name);
    if (it == pending.end()) return nullptr;
    const Indexed::Entry entry = it->second;
    // As with symbols, a recipe that fails to parse is reported once and is absent from then on.
    pending.erase(it);
    try {
        return &recipes.emplace(name, json::parse(indexed_->text(entry))).first->second;
    } catch (const json::exception& e) {
        Log::warn("art catalogue: " + indexed_->shown[entry.file] + ": " + (music ? "music " : "sound ") +
                  inQuotes(name) + ": " + e.what());
        return nullptr;
    }
}

void ArtLibrary::convertAll() const {
    std::lock_guard lock(mutex_);
    if (!indexed_) return;
    while (!indexed_->symbols.empty())
        convertIndexed(indexed_->symbols.begin()->first);
    while (!indexed_->sounds.empty())
        recipeLocked(sounds_, false, indexed_->sounds.begin()->first);
    while (!indexed_->music.empty())
        recipeLocked(music_, true, indexed_->music.begin()->first);
    // Frees the file texts as well. From here on lookups see only the converted maps, and a null
    // indexed_ makes another call return at once.
    indexed_.reset();
}

// Gathers everything in locals and in state, and changes members only after the last test has
// passed, so each return of false leaves the library as it was. The format and needs tests come
// first because they spare reading the catalogue files.
bool ArtLibrary::openIndexed(const fs::path& dir, const fs::path& indexFile) {
    std::lock_guard lock(mutex_);
    std::string indexText;
    if (!readWhole(indexFile, indexText)) return false;
    // With exceptions turned off, a syntax error gives a discarded value, which fails the
    // is_object test below.
    const json index = json::parse(indexText, nullptr, false);
    // A missing format reads as 0, which differs from kIndexFormat and so is turned down.
    if (!index.is_object() || index.value("format", 0) != kIndexFormat ||
        index.value("needs", std::string()) != ClassRegistry::instance().needsDigest())
        return false;
    std::vector<fs::path> files;
    try {
        files = catalogueFiles(dir);
    } catch (const ArtError&) {
        // A folder that cannot be listed counts as having no usable index, and the caller's full
        // load can report the trouble.
        return false;
    }
    const json& listed = index["files"];
    // Files are compared position by position. An added or removed file changes the count; a
    // renamed one fails the path comparison below.
    if (!listed.is_array() || listed.size() != files.size()) return false;
    auto state = std::make_unique<Indexed>();
    try {
        for (size_t i = 0; i < files.size(); ++i) {
            const json& f = listed[i];
            std::string text;
            // Each listed file is [path, size, hash]. The path is relative to dir, so the folder
            // as a whole may move, and the size is compared first because a mismatch there saves
            // hashing the text.
            if (f.at(0).get<std::string>() != files[i].lexically_relative(dir).generic_string() ||
                !readWhole(files[i], text) || f.at(1).get<size_t>() != text.size() ||
                f.at(2).get<std::string>() != contentHashHex(text))
                return false;
            state->shown.push_back(shownName(dir, files[i]));
            state->texts.push_back(std::move(text));
        }
        for (const char* section : kSections) {
            const std::string_view name = section;
            // Any section other than symbols and sounds lands in music, so a new name in kSections
            // needs its own branch here.
            auto& into = name == "symbols" ? state->symbols : name == "sounds" ? state->sounds : state->music;
            for (const auto& [name, e] : index.at(section).items()) {
                const size_t file = e.at(0).get<size_t>(), offset = e.at(1).get<size_t>(),
                             length = e.at(2).get<size_t>();
                if (file >= state->texts.size() || offset + length > state->texts[file].size()) return false;
                into[name] = {file, {offset, length}};
            }
        }
        // Palette and settings are taken at once, not on demand: convertIndexed hands the palette
        // to each SymbolParser. The colours are plain numbers here, as writeIndex stores palette_
        // itself and not the "#rrggbb" text.
        Palette palette;
        for (const auto& [name, rgb] : index.at("palette").items())
            palette[name] = rgb.get<uint32_t>();
        json settings = index.at("settings");
        if (!settings.is_object()) return false;
        std::map<std::string, std::string> soundFiles, musicFiles;
        for (const auto& [name, e] : state->sounds)
            soundFiles[name] = state->shown[e.file];
        for (const auto& [name, e] : state->music)
            musicFiles[name] = state->shown[e.file];
        // The first change to the members. Symbol and recipe pointers handed out earlier end here.
        symbols_.clear();
        sounds_.clear();
        music_.clear();
        palette_ = std::move(palette);
        settings_ = std::move(settings);
        soundFiles_ = std::move(soundFiles);
        musicFiles_ = std::move(musicFiles);
    } catch (const json::exception&) {
        // A missing or mistyped entry makes at() or get() throw; that too counts as no usable
        // index.
        return false;
    }
    indexed_ = std::move(state);
    return true;
}

// Reads the files again to find where each entry lies in the text, and throws rather than write an
// index that disagrees with them.
void ArtLibrary::writeIndex(const fs::path& dir, const fs::path& indexFile) const {
    std::lock_guard lock(mutex_);
    json index = {{"format", kIndexFormat},
                  {"needs", ClassRegistry::instance().needsDigest()},
                  {"files", json::array()},
                  {"palette", palette_},
                  {"settings", settings_}};
    // Each section gets an object even when no file fills it, because openIndexed looks each one
    // up with at(), which throws on a missing key.
    for (const char* section : kSections)
        index[section] = json::object();
    const std::vector<fs::path> files = catalogueFiles(dir);
    for (size_t i = 0; i < files.size(); ++i) {
        std::string text;
        const std::string shown = shownName(dir, files[i]);
        if (!readWhole(files[i], text)) throw ArtError("art index: " + shown + " cannot be read");
        index["files"].push_back(
            {files[i].lexically_relative(dir).generic_string(), text.size(), contentHashHex(text)});
        const json whole = json::parse(text);
        for (const char* section : kSections) {
            std::map<std::string, Slice> slices;
            try {
                slices = sliceSection(text, section);
            } catch (const std::exception& e) {
                throw ArtError("art index: " + shown + ": " + e.what());
            }
            for (const auto& [name, slice] : slices) {
                // Each slice must read back as exactly the entry the whole file holds.
                if (json::parse(std::string_view(text).substr(slice.offset, slice.length)) !=
                    whole.at(section).at(name))
                    throw ArtError("art index: " + shown + ": " + section + " " + inQuotes(name) +
                                   " does not read back from its place in the text");
                // Stored as [file, offset, length], the order openIndexed reads: [2, 140, 60] is
                // 60 bytes from byte 140 of the third file.
                index[section][name] = {i, slice.offset, slice.length};
            }
        }
    }
    // A symbol added from elsewhere, for instance through addSymbol, would be lost to a run that
    // opens the index, so it stops the writing.
    for (const auto& [name, s] : symbols_)
        if (!index["symbols"].contains(name))
            throw ArtError("art index: symbol " + inQuotes(name) + " is not in the files of " + dir.string());
    // Written beside the target and renamed over it, so a failed write leaves an earlier index in
    // place.
    const fs::path temp = indexFile.string() + ".tmp";
    {
        // The enclosing block closes the file before the rename. The explicit fflush is there
        // because the pointer's deleter drops the result of fclose, and a late write error would
        // go unseen.
        std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(temp.c_str(), "wb"), std::fclose);
        const std::string text = index.dump();
        if (!out || std::fwrite(text.data(), 1, text.size(), out.get()) != text.size() ||
            std::fflush(out.get()) != 0)
            throw ArtError("art index: cannot write " + temp.string());
    }
    std::error_code ec;
    fs::rename(temp, indexFile, ec);
    if (ec) throw ArtError("art index: cannot write " + indexFile.string() + ": " + ec.message());
}

} // namespace rt
