// The game's own declarations against its own art: one child renamed, or one timeline cut short, in the
// catalogue fails the check that start-up runs, naming the symbol, the child and the frame, for each way a
// class declares what it reads.
#include "support/ArtStartUp.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

void renameChild(json& j, const std::string& from) {
    if (j.is_object()) {
        if (auto n = j.find("name"); n != j.end() && *n == from) *n = from + "Renamed";
        for (auto& [k, v] : j.items())
            renameChild(v, from);
    } else if (j.is_array()) {
        for (auto& v : j)
            renameChild(v, from);
    }
}

// Cuts a symbol's timeline to its first `frames` frames, as a drawing that ends there would be.
void shorten(json& symbol, int frames) {
    symbol["frames"] = frames;
    symbol.erase("requires");
    if (!symbol.contains("layers")) return;
    for (auto& layer : symbol["layers"]) {
        if (!layer.contains("keys")) continue;
        json kept = json::array();
        for (auto& k : layer["keys"]) {
            const int at = k.value("frame", 1);
            if (at > frames) continue;
            if (k.contains("duration")) k["duration"] = std::min(k["duration"].get<int>(), frames - at + 1);
            kept.push_back(k);
        }
        layer["keys"] = kept;
    }
    for (const char* key : {"labels", "actions"}) {
        if (!symbol.contains(key)) continue;
        json kept = json::object();
        for (auto& [name, v] : symbol[key].items())
            if ((std::string(key) == "labels" ? v.get<int>() : std::stoi(name)) <= frames) kept[name] = v;
        symbol[key] = kept;
    }
}

// A copy of the game's art in a folder of its own, edited one file at a time.
class ArtCopy {
  public:
    ArtCopy() : dir_(fs::temp_directory_path() / ("marksman-declared-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::copy(MARKSMAN_ART_DIR, dir_, fs::copy_options::recursive);
    }
    ~ArtCopy() { fs::remove_all(dir_); }
    // What start-up reports once `edit` has changed `symbol` of `file`; the file is put back after.
    template <class Edit> std::string problemsAfter(const char* file, const char* symbol, Edit edit) {
        const fs::path path = dir_ / file;
        json doc;
        std::ifstream(path) >> doc;
        const std::string drawn = doc.dump();
        json& s = doc["symbols"][symbol];
        if (!s.is_object()) return std::string("no symbol ") + symbol + " in " + file;
        edit(s);
        std::ofstream(path) << doc.dump();
        const std::string found = artStartUpProblems(dir_);
        std::ofstream(path) << drawn;
        return found;
    }
    std::string problems() const { return artStartUpProblems(dir_); }

  private:
    fs::path dir_;
};

} // namespace

TEST(DeclaredChildren, AMisnamedChildOfTheGamesArtIsFoundNamingSymbolAndChild) {
    struct Case {
        const char* how;
        const char* file;   // the file that holds `edited`
        const char* edited; // the symbol whose placement is renamed
        const char* child;
        const char* symbol; // the symbol the check names
        const char* path;   // the child as the code declares it
    } cases[] = {
        {"a screen's view", "screens.json", "StartScreenArt", "dlcButton", "StartScreenArt", "dlcButton"},
        {"a text only the description frames place", "screens.json", "AchDescrArt", "titleTxt", "achScreen",
         "achDescr.titleTxt"},
        {"a figure inside a cutscene's scene", "intro_scenes.json", "SceneStreet", "backScene3", "Intro1MC",
         "backScene3"},
        {"a kit clip's child placed from a later frame", "kit-aim.json", "aimInfoAnimMC", "prelAnim",
         "aimInfoAnimMC", "prelAnim"},
        {"a set every question panel inherits", "hub.json", "daughterTalking", "speech2", "daughterTalking",
         "speech2"},
    };
    ArtCopy art;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const std::string found =
            art.problemsAfter(c.file, c.edited, [&](json& symbol) { renameChild(symbol, c.child); });
        const std::string message =
            std::string("symbol \"") + c.symbol + "\": code needs child \"" + c.path + "\"";
        EXPECT_NE(found.find(message), std::string::npos) << found.substr(0, 2000);
    }
    EXPECT_EQ(art.problems(), "") << "the art as drawn";
}

TEST(DeclaredChildren, ATimelineShorterThanTheCodeNeedsIsFoundNamingSymbolClipAndFrame) {
    const auto cut = [](int frames) { return [frames](json& symbol) { shorten(symbol, frames); }; };
    const auto unlabel = [](const char* label) {
        return [label](json& symbol) { symbol["labels"].erase(label); };
    };
    struct Case {
        const char* how;
        const char* file;
        const char* edited; // the symbol whose timeline is edited
        std::function<void(json&)> edit;
        const char* message;
    } cases[] = {
        {"a figure clip of one frame under a row that kills from frame 56", "levels/level1.json",
         "miss02_682", cut(1),
         "symbol \"Level1\": clip \"animMan\" lacks frame 56: its symbol \"miss02_682\" has 1 frame"},
        {"a figure's drawing that ends before the row's idle loop", "levels/level2.json", "mainAnimLev2",
         cut(100),
         "symbol \"Level2\": clip \"animMan.mainAnim\" lacks frame 114: its symbol \"mainAnimLev2\" has 100 "
         "frames"},
        {"a talk that ends before its table's last closing comment", "levels/level18.json",
         "heroSpeechPanelLev18", cut(2200),
         "symbol \"heroSpeechPanelLev18\": clip \"heroSpeechPanelLev18\" lacks frame 2217: it has 2200 "
         "frames"},
        {"a talk without a label its table jumps to", "levels/level9.json", "heroSpeechPanel",
         unlabel("answer4_end"),
         "symbol \"heroSpeechPanel\": clip \"heroSpeechPanel\" lacks label \"answer4_end\""},
        {"a talk without the reply to a button its answer point shows", "levels/level10.json",
         "heroSpeechPanelLev10", unlabel("answer5_1"),
         "symbol \"heroSpeechPanelLev10\": clip \"heroSpeechPanelLev10\" lacks label \"answer5_1\""},
        {"a talk without a lead-in its level plays", "levels/level9.json", "heroSpeechPanel",
         unlabel("quest4_Intro"),
         "symbol \"Level9\": clip \"heroSpeechPanelMC\" lacks label \"quest4_Intro\": its symbol "
         "\"heroSpeechPanel\" has no such label"},
    };
    ArtCopy art;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const std::string found = art.problemsAfter(c.file, c.edited, c.edit);
        EXPECT_NE(found.find(c.message), std::string::npos) << found.substr(0, 2000);
    }
}
