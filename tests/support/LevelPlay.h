#pragma once
// One mission played by the built game from the command line, in a fresh data folder: what its log says
// and what "savegame" holds afterwards.
#include "support/Spawn.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace hosttest {

struct LevelOutcome {
    std::string log;
    std::optional<int> levelPassed; // "savegame" _levelPassed after the run
    bool won(int passed) const {
        return has("event levelCompleteScreen") && has("event level" + std::to_string(passed) + "Passed") &&
               !has("event endGame") && levelPassed == passed;
    }
    bool has(const std::string& text) const { return log.find(text) != std::string::npos; }
    int count(const std::string& text) const {
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    }
};

// Runs level `level` with `script` (its last line quits); `options` go before the level's own.
inline LevelOutcome playLevel(int level, const std::string& script,
                              const std::vector<std::string>& options = {}) {
    TempDir dir;
    std::ofstream(dir / "run.play") << script;
    std::vector<std::string> args{MARKSMAN_BINARY, "--headless"};
    args.insert(args.end(), options.begin(), options.end());
    for (const std::string& a :
         {std::string("--level"), std::to_string(level), std::string("--seed"), std::string("1"),
          std::string("--data-dir"), (dir / "data").string(), std::string("--play"), std::string("run.play"),
          std::string("--log"), std::string("log.txt")})
        args.push_back(a);
    auto r = run(args, dir.path());
    LevelOutcome o;
    o.log = readFile(dir / "log.txt");
    EXPECT_EQ(r.status, 0) << r.err << o.log.substr(0, 4000);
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
