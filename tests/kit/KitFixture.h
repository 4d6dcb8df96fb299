#pragma once
// The kit on the shared test world, with art of its own: the kit's files and the shared controls only,
// so that a kit test never leans on a level's art, and test symbols added here stay here.
#include "support/GameWorld.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsWorld.h"
#include "services/sounds.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The kit's own catalogue: art/ui.json and art/kit-*.json, as the real loader merges them.
inline void loadKitArt(rt::ArtLibrary& lib) {
    rt::PhysicsWorld::registerRoles();
    const std::filesystem::path dir = MARKSMAN_ART_DIR;
    std::vector<std::filesystem::path> files{dir / "ui.json"};
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("kit-", 0) == 0) files.push_back(e.path());
    std::sort(files.begin() + 1, files.end());
    // Any document may use a colour that another one names.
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
}

struct KitFixture : ::testing::Test {
    rt::ArtLibrary lib;
    bool loaded = (loadKitArt(lib), true);
    GameWorld world{{.art = &lib}};
    rt::Stage* stage = &world.stage();

    // The effects played, by id.
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& l : world.journal.lines)
            if (l.rfind("sound ", 0) == 0) out.push_back(l.substr(6));
        return out;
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
    void frames(int n) { world.frames(n); }
};
