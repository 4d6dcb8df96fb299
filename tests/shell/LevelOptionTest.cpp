// `--level N` on a data folder that holds a story: the mission runs, and every store is left as it was.
#include "support/Spawn.h"

#include "runtime/store/LocalStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

using namespace hosttest;

namespace {
// Every store file of the folder by name, parsed; an empty store reads as absent.
std::map<std::string, nlohmann::json> storesIn(const fs::path& dir) {
    std::map<std::string, nlohmann::json> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        auto doc = nlohmann::json::parse(readFile(e.path()), nullptr, false);
        if (!doc.is_object() || !doc.empty()) out[e.path().filename().string()] = std::move(doc);
    }
    return out;
}
} // namespace

TEST(LevelOption, AMissionFromTheCommandLineLeavesAFilledSaveAsItWas) {
    TempDir dir;
    const fs::path data = dir / "data";
    fs::create_directory(data);
    std::ofstream(rt::LocalStore::fileFor(data, "savegame"))
        << R"({"_levelPassed": 9, "_money": 1234, "_personBuy": 7, "_scope1Buy": true, "_scope2Buy": true,
              "_scope2Equip": true, "intro4_isShown": false})";
    std::ofstream(rt::LocalStore::fileFor(data, "options")) << R"({"face": true})";
    const auto before = storesIn(data);

    auto r = run({MARKSMAN_BINARY, "--headless", "--level", "1", "--frames", "120", "--data-dir",
                  data.string(), "--log", "log.txt"},
                 dir.path(), {{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, {}});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string log = readFile(dir / "log.txt");
    EXPECT_NE(log.find("level loaded Level1"), std::string::npos) << log;
    EXPECT_EQ(storesIn(data), before) << log;
}
