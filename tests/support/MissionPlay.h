#pragma once
// One mission played by the built game from the command line, in a fresh data folder: `marksman
// --headless --level N --play run.play`, with the log and the saved progress read back afterwards.
#include "support/Spawn.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>

namespace hosttest {

struct MissionRun {
    std::string log;
    std::optional<int> levelPassed; // "savegame" _levelPassed after the run
    // The complete overlay, the passed event of story position `passed`, no failure, and progress saved.
    bool won(int passed) const {
        return has("event levelCompleteScreen") && has("event level" + std::to_string(passed) + "Passed") &&
               !has("event endGame") && levelPassed == passed;
    }
    bool has(const std::string& text) const { return log.find(text) != std::string::npos; }
};

// Runs level `level` with `script` (its last line quits).
inline MissionRun playMission(int level, const std::string& script) {
    TempDir dir;
    std::ofstream(dir / "run.play") << script;
    auto r = run({MARKSMAN_BINARY, "--headless", "--level", std::to_string(level), "--seed", "1",
                  "--data-dir", (dir / "data").string(), "--play", "run.play", "--log", "log.txt"},
                 dir.path());
    MissionRun o;
    o.log = readFile(dir / "log.txt");
    EXPECT_EQ(r.status, 0) << r.err << o.log;
    std::ifstream save(dir / "data" / "savegame.json");
    if (save) {
        const auto doc = nlohmann::json::parse(save, nullptr, false);
        if (doc.is_object() && doc.contains("_levelPassed") && doc["_levelPassed"].is_number())
            o.levelPassed = doc["_levelPassed"].get<int>();
    }
    return o;
}

} // namespace hosttest
