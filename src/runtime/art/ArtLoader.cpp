// Reads the JSON art catalogue (docs/art-format.md) into SymbolDefs and checks it. Every problem is
// collected with its file, symbol and place, and reported in one ArtError, so that an artist fixes a
// whole batch per run instead of one typo at a time.
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ArtValues.h"
#include "runtime/art/CatalogueFiles.h"
#include "runtime/art/StrictJson.h"
#include "runtime/art/SymbolParser.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <sstream>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rt {

using namespace artload;

namespace {

// Symbols of one document converted ahead on another thread, with the problems each one had.
struct Converted {
    std::unique_ptr<SymbolDef> def;
    std::vector<std::string> problems;
};
using ConvertedDoc = std::map<std::string, Converted>;
// What loadJson finds converted for the document it loads (loadDirectory sets it around each call).
thread_local ConvertedDoc* convertedAhead = nullptr;

// Runs job(0) .. job(n - 1) on a few threads; what the first failing job threw is thrown here, as it would
// have been had they run one after another.
void inParallel(size_t n, const std::function<void(size_t)>& job) {
    const size_t threads =
        std::min<size_t>(n, std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 4));
    std::atomic<size_t> next{0};
    std::vector<std::exception_ptr> failed(n);
    auto worker = [&] {
        for (size_t i = next++; i < n; i = next++) {
            try {
                job(i);
            } catch (...) {
                failed[i] = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (size_t t = 1; t < threads; ++t)
            helpers.emplace_back(worker);
        worker();
    }
    for (auto& e : failed)
        if (e) std::rethrow_exception(e);
}

} // namespace

void ArtLibrary::loadJson(const nlohmann::json& doc, const std::string& fileName) {
    convertAll(); // what is already defined decides what counts as defined twice
    std::lock_guard lock(mutex_);
    std::vector<std::string> problems;
    auto top = [&](const std::string& msg) { problems.push_back(fileName + ": " + msg); };
    if (!doc.is_object()) {
        top(std::string("a catalogue document is a JSON object, got ") + doc.type_name());
        throwProblems(problems);
    }
    for (auto& [k, v] : doc.items())
        if (k != kComment && k != "symbols" && k != "sounds" && k != "music" && k != "settings" &&
            k != "palette")
            top("unknown top-level key " + inQuotes(k));

    // Nothing of a failing document is kept, so build everything aside first.
    Palette palette = palette_;
    if (doc.contains("palette")) {
        if (!doc["palette"].is_object())
            top("\"palette\" must be an object");
        else
            for (auto& [name, v] : doc["palette"].items()) {
                auto rgb = v.is_string() ? parseHex(v.get<std::string>()) : std::nullopt;
                if (!rgb)
                    top("palette colour " + inQuotes(name) + " must be \"#rrggbb\"");
                else if (auto [it, fresh] = palette.emplace(name, *rgb); !fresh && it->second != *rgb)
                    top("palette colour " + inQuotes(name) + " is defined twice with different values");
            }
    }
    auto recipes = [&](const char* key, const std::map<std::string, json>& existing) {
        std::map<std::string, json> out;
        if (!doc.contains(key)) return out;
        if (!doc[key].is_object()) {
            top(inQuotes(key) + " must be an object");
            return out;
        }
        for (auto& [name, v] : doc[key].items()) {
            if (name == kComment) continue;
            if (existing.count(name)) top(std::string(key) + " " + inQuotes(name) + " is defined twice");
            out[name] = v;
        }
        return out;
    };
    auto sounds = recipes("sounds", sounds_);
    auto music = recipes("music", music_);
    json settings = json::object();
    if (doc.contains("settings")) {
        if (!doc["settings"].is_object())
            top("\"settings\" must be an object");
        else
            for (auto& [k, v] : doc["settings"].items()) {
                if (k == kComment) continue;
                if (!v.is_string())
                    top("setting " + inQuotes(k) + " must be a string");
                else if (settings_.contains(k))
                    top("setting " + inQuotes(k) + " is defined twice");
                else
                    settings[k] = v;
            }
    }

    std::vector<std::unique_ptr<SymbolDef>> parsed;
    if (doc.contains("symbols")) {
        if (!doc["symbols"].is_object()) {
            top("\"symbols\" must be an object");
        } else {
            SymbolParser parser(palette, problems);
            for (auto& [name, j] : doc["symbols"].items()) {
                if (name == kComment) continue;
                if (auto it = symbols_.find(name); it != symbols_.end()) {
                    top("symbol " + inQuotes(name) + " is already defined in " + it->second->file);
                    continue;
                }
                if (name.empty() || name.find('.') != std::string::npos) {
                    top("symbol name " + inQuotes(name) + " must be non-empty and without dots");
                    continue;
                }
                if (convertedAhead) {
                    if (auto it = convertedAhead->find(name); it != convertedAhead->end()) {
                        problems.insert(problems.end(), it->second.problems.begin(),
                                        it->second.problems.end());
                        if (it->second.def) parsed.push_back(std::move(it->second.def));
                        continue;
                    }
                }
                if (auto s = parser.parse(name, j, fileName)) parsed.push_back(std::move(s));
            }
        }
    }
    if (!problems.empty()) throwProblems(problems);

    palette_ = std::move(palette);
    for (const auto& [name, recipe] : sounds)
        soundFiles_[name] = fileName;
    for (const auto& [name, recipe] : music)
        musicFiles_[name] = fileName;
    sounds_.merge(sounds);
    music_.merge(music);
    settings_.update(settings);
    for (auto& s : parsed)
        addSymbol(std::move(s));

    // Link placements to their symbols, including earlier documents' references to this one.
    for (auto& [name, s] : symbols_)
        for (auto& layer : s->layers)
            for (auto& key : layer.keys)
                for (auto& p : key.items) {
                    if (p.kind != PlacementDef::Kind::Symbol || p.symbolDef) continue;
                    auto it = symbols_.find(p.symbol);
                    if (it == symbols_.end()) continue;
                    p.symbolDef = it->second.get();
                    if (p.body && p.symbolDef->body) p.body->mergeFrom(*p.symbolDef->body);
                    if (p.joint && p.symbolDef->joint) p.joint->mergeFrom(*p.symbolDef->joint);
                }
}

void ArtLibrary::loadDirectory(const std::filesystem::path& dir) {
    const std::vector<std::filesystem::path> files = catalogueFiles(dir);
    convertAll();
    std::lock_guard lock(mutex_);

    // Reading and parsing the files, and converting their symbols, take most of start-up's art time and
    // depend on nothing but the text and the shared palette: they run in parallel, and everything that
    // depends on order (duplicates, linking, the problem list) stays in file order below.
    std::vector<std::string> problems;
    struct Doc {
        std::string shown;
        json j;
        std::vector<std::string> problems;
        ConvertedDoc converted;
    };
    std::vector<Doc> read(files.size());
    inParallel(files.size(), [&](size_t i) {
        Doc& d = read[i];
        d.shown = shownName(dir, files[i]);
        std::string text;
        if (!readWhole(files[i], text)) {
            d.problems.push_back(d.shown + ": cannot be read");
            return;
        }
        d.j = parseStrict(text, d.shown, d.problems);
    });
    std::vector<Doc*> docs;
    for (Doc& d : read) {
        problems.insert(problems.end(), d.problems.begin(), d.problems.end());
        if (!d.j.is_null()) docs.push_back(&d);
    }
    // Any document may use a colour that a later one names.
    for (Doc* d : docs) {
        const json& j = d->j;
        if (!j.is_object() || !j.contains("palette") || !j["palette"].is_object()) continue;
        for (auto& [name, v] : j["palette"].items())
            if (auto rgb = v.is_string() ? parseHex(v.get<std::string>()) : std::nullopt)
                palette_.emplace(name, *rgb);
    }
    // Every document converts against this same palette (loadJson adds nothing new to it).
    inParallel(docs.size(), [&](size_t i) {
        Doc& d = *docs[i];
        if (!d.j.is_object() || !d.j.contains("symbols") || !d.j["symbols"].is_object()) return;
        for (auto& [name, sj] : d.j["symbols"].items()) {
            if (name == kComment || name.empty() || name.find('.') != std::string::npos) continue;
            Converted c;
            SymbolParser parser(palette_, c.problems);
            c.def = parser.parse(name, sj, d.shown);
            d.converted.emplace(name, std::move(c));
        }
    });
    struct Ahead {
        explicit Ahead(ConvertedDoc& c) { convertedAhead = &c; }
        ~Ahead() { convertedAhead = nullptr; }
    };
    for (Doc* d : docs) {
        Ahead ahead(d->converted);
        try {
            loadJson(d->j, d->shown);
        } catch (const ArtError& e) {
            std::istringstream lines(e.what());
            std::string line;
            std::getline(lines, line); // the count
            while (std::getline(lines, line))
                problems.push_back(line.substr(2));
        }
    }
    // Letting go of the parsed documents takes a while and nothing waits for it; the memory goes back to
    // the system after. A later load (tests) waits for the one before.
    static std::jthread release;
    release = std::jthread([docs = std::move(read)]() mutable {
        docs.clear();
        // Under AddressSanitizer glibc's allocator holds nothing, and trimming it from this thread has
        // crashed reading an arena it had not set up.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
        malloc_trim(0);
#endif
    });
    if (!problems.empty()) throwProblems(problems);
    // Only a fully loaded catalogue is worth cross-checking: missing documents would show as
    // unknown symbols everywhere.
    validate();
}

} // namespace rt
