// The game's own declarations against its own art: one child renamed in the catalogue fails the check
// that start-up runs, naming the symbol and the child, for each way a class declares what it reads.
#include "support/ArtStartUp.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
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
    const fs::path dir = fs::temp_directory_path() / ("marksman-declared-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(MARKSMAN_ART_DIR, dir, fs::copy_options::recursive);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const fs::path file = dir / c.file;
        json doc;
        std::ifstream(file) >> doc;
        const std::string drawn = doc.dump();
        json& symbol = doc["symbols"][c.edited];
        ASSERT_TRUE(symbol.is_object());
        renameChild(symbol, c.child);
        std::ofstream(file) << doc.dump();
        const std::string found = artStartUpProblems(dir);
        const std::string message =
            std::string("symbol \"") + c.symbol + "\": code needs child \"" + c.path + "\"";
        EXPECT_NE(found.find(message), std::string::npos) << found.substr(0, 2000);
        std::ofstream(file) << drawn;
    }
    EXPECT_EQ(artStartUpProblems(dir), "") << "the art as drawn";
    fs::remove_all(dir);
}
