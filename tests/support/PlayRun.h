#pragma once
// One mission played by the built game from the command line: `marksman --headless --level N --play`
// in a fresh data folder, with the log and the saved progress read back.
#include "support/Spawn.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>

namespace hosttest {

struct PlayOutcome {
    std::string log;
    std::optional<int> levelPassed; // "savegame" _levelPassed after the run
    bool won(int passed) const {
        return has("event levelCompleteScreen") && has("event level" + std::to_string(passed) + "Passed") &&
               !has("event endGame") && levelPassed == passed;
    }
    bool has(const std::string& text) const { return log.find(text) != std::string::npos; }
};

// Runs level `level` with `script` (its last line quits).
inline PlayOutcome playLevel(int level, const std::string& script) {
    TempDir dir;
    std::ofstream(dir / "run.play") << script;
    auto r = run({MARKSMAN_BINARY, "--headless", "--level", std::to_string(level), "--seed", "1",
                  "--data-dir", (dir / "data").string(), "--play", "run.play", "--log", "log.txt"},
                 dir.path());
    PlayOutcome o;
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

inline std::string at(int frame, const std::string& command) {
    return "at " + std::to_string(frame) + " " + command + "\n";
}

} // namespace hosttest
