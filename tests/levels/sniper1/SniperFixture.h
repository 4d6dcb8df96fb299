/*
 * Runs a sniper level on a stage built anew for each test, while the art is loaded once and
 * shared. The level sits in a host under a root node that listens for the GameEvent types, so what
 * climbs up from the level ends in a list that tests count. Stage, tween engine and art are also
 * set as the current ones for the whole process, so SetUp installs them before the host is made
 * and TearDown takes the scene apart before the engine and stage go.
 */
#pragma once
// A stage with the real art and a tween engine, a level host holding one sniper level, and a log of the
// requests that climb out of it.
#include "events/GameEvent.h"
#include "game/GameLevel.h"
#include "game/PhysicsGame.h"
#include "kit/aim/aimMCAnim.h"
#include "levels/mission/SniperShot.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/core/Random.h"
#include "runtime/display/Stage.h"
#include "runtime/host/AppHost.h"
#include "runtime/store/LocalStore.h"
#include "runtime/tween/TweenEngine.h"
#include "services/ach.h"
#include "services/sounds.h"
#include "support/StageDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Puts the crosshair on a stage point (the scope's registration point is the crosshair's).
inline void aimAt(SniperShot& shot, rt::Point p) {
    // Moves the scope by the distance the aim point still lacks. With the scope at (90, 70), its
    // aim point at (100, 80) and a target of (150, 100), the scope goes to (140, 90).
    auto* scope = shot.scope();
    const rt::Point now = shot.aimPoint();
    scope->setPosition(scope->x() + p.x - now.x, scope->y() + p.y - now.y);
}

class SniperTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!art()) {
            art() = std::make_unique<rt::ArtLibrary>();
            art()->loadDirectory(MARKSMAN_ART_DIR);
        }
    }

    void SetUp() override {
        rt::ArtLibrary::setCurrent(art().get());
        dataDir = std::filesystem::temp_directory_path() /
                  ("marksman-sniper-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, so saved data cannot leak into this one.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        rt::AppHost::instance().dataDir = dataDir.string();
        rt::LocalStore::forgetAll();
        rt::Random::seed(7);
        stage = std::make_shared<rt::Stage>();
        rt::Stage::setCurrent(stage.get());
        engine = std::make_unique<rt::TweenEngine>();
        engine->attach(*stage);
        rt::TweenEngine::setCurrent(engine.get());
        sounds::reset();
        sounds::init(480, 320);
        ach::reset();
        ach::init("myAch", nullptr);
        root = std::make_shared<rt::DisplayNode>();
        // The type is captured by value because the listener runs long after the loop's variables
        // are gone.
        for (const auto& n : GameEvent::vocabulary()) {
            const std::string type(n.value);
            root->addEventListener(type, [this, type](rt::TreeEvent&) { events.push_back(type); });
        }
        stage->addChild(root);
        host = std::make_shared<PhysicsGame>();
        root->addChild(host);
    }

    // Stores are flushed and forgotten before their directory is deleted.
    void TearDown() override {
        root->removeChildren();
        host.reset();
        root.reset();
        stage->removeChildren();
        rt::TweenEngine::setCurrent(nullptr);
        engine.reset();
        stage.reset();
        rt::Stage::setCurrent(nullptr);
        ach::reset();
        rt::LocalStore::flushAll();
        rt::LocalStore::forgetAll();
        std::filesystem::remove_all(dataDir);
    }

    // Gives null when level n is not a T. The host owns the level, so the pointer is good only
    // until the next load.
    template <class T> T* load(int n, bool start = false) {
        host->loadLevel(n, start);
        return dynamic_cast<T*>(host->levelArt.get());
    }

    void frames(int n) { testutil::runFrames(*stage, n); }
    void seconds(double s) { testutil::runSeconds(*stage, s); }
    void tap(const rt::DisplayNode* node) { testutil::tapNode(*stage, node); }

    // Loading does not empty the list, so the count covers the whole test.
    int count(const std::string& type) const {
        return static_cast<int>(std::count(events.begin(), events.end(), type));
    }

    static std::unique_ptr<rt::ArtLibrary>& art() {
        static std::unique_ptr<rt::ArtLibrary> lib;
        return lib;
    }

    std::filesystem::path dataDir;
    std::shared_ptr<rt::Stage> stage;
    std::unique_ptr<rt::TweenEngine> engine;
    std::shared_ptr<rt::DisplayNode> root;
    std::shared_ptr<PhysicsGame> host;
    std::vector<std::string> events;
};
