#pragma once
// The built game played from the command line in a fresh data folder: `marksman --headless --play`,
// either on one level (`--level N`) or from stores written beforehand, with the log and the stores read
// back afterwards. Every end-to-end test of the game runs through here.
#include "support/Spawn.h"

#include "events/GameEvent.h"
#include "game/StoryTable.h"
#include "runtime/store/LocalStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace hosttest {

// A play-script line.
inline std::string at(int frame, const std::string& command) {
    return "at " + std::to_string(frame) + " " + command + "\n";
}

// Drags the scope `scope` (a stage child) until its crosshair lies on the node under the level (plus
// an offset "DX DY", the mission's bullet offset taken back), over 8 frames.
inline std::string alignScope(const std::string& scope, const std::string& node,
                              const std::string& offset = "") {
    return "align @" + scope + " @gameSprite/" + scope + "/aimAnim @gameSprite/" + node + " 8" +
           (offset.empty() ? "" : " " + offset);
}

// The same from `frame`.
inline std::string aim(int frame, const std::string& scope, const std::string& node,
                       const std::string& offset = "") {
    return at(frame, alignScope(scope, node, offset));
}

// The same for a level's own scope, "aimL<level>".
inline std::string aim(int frame, int level, const std::string& node, const std::string& offset = "") {
    return aim(frame, "aimL" + std::to_string(level), node, offset);
}

// Lines at frames counted from a start that is known only when they are placed in a script: a mission's
// play, placed at frame 0 of its own run or wherever a road reaches the mission.
class Steps {
  public:
    Steps& at(int frame, const std::string& cmd) {
        lines_.emplace_back(frame, cmd);
        return *this;
    }
    // Aims the scope "aimL<scope>" from `frame`, as aim() does.
    Steps& aim(int frame, int scope, const std::string& node, const std::string& offset = "") {
        return at(frame, alignScope("aimL" + std::to_string(scope), node, offset));
    }
    // Taps a number on the keypad phone, a key every 3 frames from `frame`, then its call key; gives the
    // frame of the call.
    int dial(int frame, const std::string& number) {
        for (char d : number) {
            at(frame, std::string("tap @but") + d);
            frame += 3;
        }
        at(frame, "tap @butCall");
        return frame;
    }
    // The same lines `frames` later.
    Steps later(int frames) const {
        Steps out;
        for (const auto& [frame, cmd] : lines_)
            out.at(frame + frames, cmd);
        return out;
    }
    // The lines, with `start` added to every frame.
    std::string text(int start = 0) const {
        std::string out;
        for (const auto& [frame, cmd] : lines_)
            out += hosttest::at(start + frame, cmd);
        return out;
    }

  private:
    std::vector<std::pair<int, std::string>> lines_;
};

// Lines "at F command", each `dt` frames after the one before, for long roads.
class Script {
  public:
    Script& at(int dt, const std::string& cmd) {
        frame_ += dt;
        text_ << "at " << frame_ << " " << cmd << "\n";
        return *this;
    }
    Script& wait(int dt) {
        frame_ += dt;
        return *this;
    }
    // `steps` started on the current frame; the script goes on `length` frames later.
    Script& then(const Steps& steps, int length) {
        text_ << steps.text(frame_);
        frame_ += length;
        return *this;
    }
    int frame() const { return frame_; }
    std::string text() const { return text_.str(); }

  private:
    int frame_ = 0;
    std::ostringstream text_;
};

// A store file written before the run: its name, local path ("" or "/", as the game opens it) and content.
struct StoreFile {
    std::string name;
    nlohmann::json doc;
    std::string path = "";
};

// How a run starts.
struct GameStart {
    std::string script;               // its last line quits
    std::optional<int> level;         // --level N; none: the game starts as a player's would
    std::vector<StoreFile> stores;    // written into the data folder first
    std::vector<std::string> options; // more command-line options
    int seed = -1;                    // -1: no --seed
    std::chrono::seconds timeout{480};
    // The stores read back after the run, by name and local path.
    std::vector<std::pair<std::string, std::string>> readBack{{"savegame", ""}, {"savegameDLC", ""}};
};

struct GameRun {
    std::optional<int> level; // the level the run started on, --level N
    int status = -1;
    std::string log, err;
    std::map<std::string, nlohmann::json> stores; // the stores read back, by name

    bool has(const std::string& text) const { return log.find(text) != std::string::npos; }
    int count(const std::string& text) const {
        int n = 0;
        for (size_t p = log.find(text); p != std::string::npos; p = log.find(text, p + 1))
            ++n;
        return n;
    }
    // A whole number the run left in a store, if it is there and is one.
    std::optional<long long> number(const std::string& store, const std::string& key) const {
        const auto s = stores.find(store);
        if (s == stores.end() || !s->second.is_object() || !s->second.contains(key)) return std::nullopt;
        const auto& v = s->second[key];
        return v.is_number() ? std::optional<long long>(v.get<long long>()) : std::nullopt;
    }
    std::optional<long long> levelPassed() const { return number("savegame", "_levelPassed"); }
    std::optional<long long> money() const { return number("savegame", "_money"); }
    // The level's win: the complete overlay, the passed event of its story table row and no other (none
    // for a level outside the story and the chapter), no failure, and the progress saved as its row gives.
    bool won() const {
        if (!level) {
            ADD_FAILURE() << "won() of a run that started on no level";
            return false;
        }
        const StoryRow* row = StoryTable::row(*level);
        const char* passed = row ? StoryTable::passedEvent(*row) : nullptr;
        for (const auto family : {GameEvent::Family::LevelPassed, GameEvent::Family::LevelPassedDLC})
            for (const auto& m : GameEvent::members(family)) {
                const std::string type = GameEvent::of(family, m.n);
                if (has("event " + type + "\n") != (passed && type == passed)) return false;
            }
        const auto story = levelPassed(), chapter = number("savegameDLC", "_levelPassedDLC");
        const bool saved = row && row->story     ? story == row->story
                           : row && row->chapter ? chapter == row->chapter
                                                 : !story && !chapter;
        return has("event levelCompleteScreen") && !has("event endGame") && saved;
    }
};
using MissionRun = GameRun;

inline GameRun playGame(const GameStart& start) {
    TempDir dir;
    const fs::path data = dir / "data";
    fs::create_directories(data);
    for (const auto& s : start.stores) {
        const fs::path file = rt::LocalStore::fileFor(data, s.name, s.path);
        fs::create_directories(file.parent_path());
        std::ofstream(file) << s.doc.dump();
    }
    std::ofstream(dir / "run.play") << start.script;
    std::vector<std::string> args{MARKSMAN_BINARY, "--headless"};
    if (start.seed >= 0) args.insert(args.end(), {"--seed", std::to_string(start.seed)});
    if (start.level) args.insert(args.end(), {"--level", std::to_string(*start.level)});
    args.insert(args.end(), start.options.begin(), start.options.end());
    args.insert(args.end(), {"--data-dir", "data", "--play", "run.play", "--log", "log.txt"});
    Process p(args, dir.path(), dir.path(), {{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, {}});
    GameRun r;
    r.level = start.level;
    r.status = p.wait(start.timeout);
    r.log = readFile(dir / "log.txt");
    r.err = p.err();
    for (const auto& [name, path] : start.readBack) {
        auto doc = nlohmann::json::parse(readFile(rt::LocalStore::fileFor(data, name, path)), nullptr, false);
        if (!doc.is_discarded()) r.stores[name] = std::move(doc);
    }
    // 3 would mean a node the script names was missing.
    EXPECT_EQ(r.status, 0) << r.err << r.log.substr(0, 4000);
    return r;
}

// Level `level` played by `script` in a fresh data folder.
inline GameRun playMission(int level, const std::string& script,
                           const std::vector<std::string>& options = {}) {
    return playGame({.script = script, .level = level, .options = options, .seed = 1});
}

// The position of the first log line ending in `text` at or after `from`, or npos.
inline size_t findLine(const std::vector<std::string>& log, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].size() >= text.size() &&
            log[i].compare(log[i].size() - text.size(), text.size(), text) == 0)
            return i;
    return std::string::npos;
}

// A log, one line each.
inline std::vector<std::string> logLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

} // namespace hosttest
