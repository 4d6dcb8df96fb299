#pragma once
// The kit's art loaded into a library of its own, a stage with a tween engine on its clock, and the
// sound lines the effects service writes.
#include "runtime/art/ArtLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/tween/TweenEngine.h"
#include "services/sounds.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

struct KitFixture : ::testing::Test {
    rt::ArtLibrary lib;
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    rt::TweenEngine tweens;
    std::vector<std::string> soundsPlayed;

    KitFixture() {
        rt::PhysicsWorld::registerRoles();
        rt::Log::setQuietStderr(true);
        const std::filesystem::path dir = MARKSMAN_ART_DIR;
        std::vector<std::filesystem::path> files{dir / "ui.json"};
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().rfind("kit-", 0) == 0) files.push_back(e.path());
        std::sort(files.begin() + 1, files.end());
        // As the real loader does: any document may use a colour that another one names.
        std::vector<nlohmann::json> docs;
        nlohmann::json palette = nlohmann::json::object();
        for (const auto& f : files) {
            std::ifstream in(f);
            docs.push_back(nlohmann::json::parse(in));
            if (docs.back().contains("palette")) palette.update(docs.back()["palette"]);
            docs.back().erase("palette");
        }
        lib.loadJson({{"palette", palette}}, "palette");
        for (size_t i = 0; i < files.size(); ++i)
            lib.loadJson(docs[i], files[i].filename().string());
        lib.validate();
        rt::ArtLibrary::setCurrent(&lib);
        rt::Stage::setCurrent(stage.get());
        tweens.attach(*stage);
        rt::TweenEngine::setCurrent(&tweens);
        sounds::init(480, 320);
        rt::Log::setSink([this](const std::string& l) {
            const auto at = l.find(" sound ");
            if (at != std::string::npos) soundsPlayed.push_back(l.substr(at + 7));
        });
    }
    ~KitFixture() override {
        stage->removeChildren();
        rt::Log::setSink(nullptr);
        rt::TweenEngine::setCurrent(nullptr);
        rt::Stage::setCurrent(nullptr);
        rt::ArtLibrary::setCurrent(nullptr);
    }

    // Adds test symbols given as a catalogue document.
    void addSymbols(const nlohmann::json& symbols) {
        lib.loadJson({{"symbols", symbols}}, "test.json");
        lib.validate();
    }
    template <class T = rt::PhysicsWorld> std::shared_ptr<T> show(const std::string& name) {
        auto n = lib.createAs<T>(name);
        EXPECT_TRUE(n) << name;
        if (n) stage->addChild(n);
        return n;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            stage->runFrame();
    }
};
