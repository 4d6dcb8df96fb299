#pragma once
// A stage with a tween engine, null audio over one tiny recipe per effect and track, a temporary data
// directory for the stores, and the log captured.
#include "runtime/art/ArtLibrary.h"
#include "runtime/audio/AudioOut.h"
#include "runtime/audio/NullAudioBackend.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/host/AppHost.h"
#include "runtime/store/LocalStore.h"
#include "runtime/tween/TweenEngine.h"
#include "services/ach.h"
#include "services/musicEnv.h"
#include "services/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("marksman-main-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(dataDir);
        savedDataDir = rt::AppHost::instance().dataDir;
        rt::AppHost::instance().dataDir = dataDir.string();
        rt::LocalStore::forgetAll();
        rt::Log::setQuietStderr(true);
        rt::Log::setSink([this](const std::string& l) { log.push_back(l); });

        stage = std::make_shared<rt::Stage>();
        rt::Stage::setCurrent(stage.get());
        engine = std::make_unique<rt::TweenEngine>();
        engine->attach(*stage);
        rt::TweenEngine::setCurrent(engine.get());

        nlohmann::json sounds = nlohmann::json::object(), music = nlohmann::json::object();
        for (auto id : sounds::ids())
            sounds[sounds::exportName(id)] = {{"wave", "sine"}, {"freq", 440}, {"duration", 0.01}};
        for (auto id : musicEnv::ids())
            music[musicEnv::exportName(id)] = {
                {"tempo", 240},
                {"bars", 1},
                {"tracks", nlohmann::json::array({{{"drum", "hat"}, {"pattern", "x"}}})}};
        library.loadJson({{"sounds", sounds}, {"music", music}});
        audio = std::make_unique<rt::AudioOut>();
        audio->start(library, rt::AudioOut::Mode::Null);
        rt::AudioOut::setCurrent(audio.get());
        sounds::reset();
        musicEnv::reset();
        ach::reset();
    }

    void TearDown() override {
        musicEnv::reset();
        sounds::reset();
        ach::reset();
        rt::AudioOut::setCurrent(nullptr);
        audio.reset();
        rt::TweenEngine::setCurrent(nullptr);
        engine.reset();
        rt::Stage::setCurrent(nullptr);
        stage.reset();
        rt::Log::setSink(nullptr);
        rt::LocalStore::forgetAll();
        rt::AppHost::instance().dataDir = savedDataDir;
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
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
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            stage->runFrame();
    }

    std::filesystem::path dataDir;
    std::shared_ptr<rt::Stage> stage;
    std::unique_ptr<rt::TweenEngine> engine;
    rt::ArtLibrary library;
    std::unique_ptr<rt::AudioOut> audio;
    std::vector<std::string> log;

  private:
    static int& counter() {
        static int c = 0;
        return c;
    }
    std::string savedDataDir;
};
