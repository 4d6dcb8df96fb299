#pragma once
// The services on the shared test world, with null audio over one tiny recipe per effect and track,
// and the services themselves left uninitialised for the tests to start.
#include "support/GameWorld.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/audio/AudioOut.h"
#include "runtime/audio/NullAudioBackend.h"
#include "runtime/display/Stage.h"
#include "services/ach.h"
#include "services/musicEnv.h"
#include "services/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// One tiny recipe for each of the game's effects and tracks, so that synthesis costs nothing.
inline nlohmann::json tinyAudio() {
    nlohmann::json sounds = nlohmann::json::object(), music = nlohmann::json::object();
    for (auto id : sounds::ids())
        sounds[sounds::exportName(id)] = {{"wave", "sine"}, {"freq", 440}, {"duration", 0.01}};
    for (auto id : musicEnv::ids())
        music[musicEnv::exportName(id)] = {
            {"tempo", 240},
            {"bars", 1},
            {"tracks", nlohmann::json::array({{{"drum", "hat"}, {"pattern", "x"}}})}};
    return {{"sounds", sounds}, {"music", music}};
}

class ServicesTest : public ::testing::Test {
  protected:
    rt::ArtLibrary library;
    bool loaded = (library.loadJson(tinyAudio()), true);
    GameWorld world{{.art = &library, .audioRecipes = &library}};
    rt::Stage* stage = &world.stage();
    rt::AudioOut* audio = world.audio();
    const std::filesystem::path& dataDir = world.dataDir();
    std::vector<std::string>& log = world.journal.log;

    void SetUp() override {
        sounds::reset();
        musicEnv::reset();
        ach::reset();
    }

    rt::NullAudioBackend& null() { return *audio->nullBackend(); }
    // Null-backend lines of one kind ("play", "loop", "gain" ...).
    std::vector<std::string> calls(const std::string& op) const {
        std::vector<std::string> out;
        for (const auto& l : audio->nullBackend()->lines())
            if (l.rfind(op + " ", 0) == 0) out.push_back(l);
        return out;
    }
    int logged(const std::string& part) const {
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    void frames(int n) { world.frames(n); }
};
