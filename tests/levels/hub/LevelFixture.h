#pragma once
// A level host on a stage with the real art, a tween engine on the stage clock, empty stores in a scratch
// data folder, and one journal of the sounds and requests a level produces, in order.
#include "events/GameEvent.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/PhysicsGame.h"
#include "game/Utilities.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/host/AppHost.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/render/Renderer.h"
#include "runtime/store/LocalStore.h"
#include "runtime/tween/TweenEngine.h"
#include "services/Cookie.h"
#include "services/ach.h"
#include "services/musicEnv.h"
#include "services/sounds.h"
#include "support/StageDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class LevelTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        rt::PhysicsWorld::registerRoles();
        rt::Log::setQuietStderr(true);
        if (!art()) {
            art() = std::make_unique<rt::ArtLibrary>();
            art()->loadDirectory(MARKSMAN_ART_DIR);
        }
    }

    void SetUp() override {
        rt::ArtLibrary::setCurrent(art().get());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::temp_directory_path() /
                  (std::string("marksman-levels-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        rt::AppHost::instance().dataDir = dataDir.string();
        rt::AppHost::instance().urlOpener = [this](const std::string& url) {
            lines.push_back("url " + url);
            return true;
        };
        rt::LocalStore::forgetAll();
        GameStores::resetAll();
        GameLogic::resetStatics();
        Utilities::_buttOffsetX = 0;
        stage = std::make_shared<rt::Stage>();
        rt::Stage::setCurrent(stage.get());
        engine = std::make_unique<rt::TweenEngine>();
        engine->attach(*stage);
        rt::TweenEngine::setCurrent(engine.get());
        sounds::reset();
        sounds::init(480, 320);
        musicEnv::reset();
        musicEnv::init();
        ach::reset();
        ach::init("myAch", nullptr);
        rt::Log::setSink([this](const std::string& line) {
            const auto at = line.find(" sound ");
            if (at != std::string::npos) lines.push_back("sound " + line.substr(at + 7));
            if (line.find(" warn ") != std::string::npos) warnings.push_back(line);
        });
        root = std::make_shared<rt::DisplayNode>();
        root->setName("root");
        for (const auto& n : GameEvent::vocabulary()) {
            const std::string type(n.value);
            root->addEventListener(type, [this, type](rt::TreeEvent&) { lines.push_back(type); });
        }
        stage->addChild(root);
        game = std::make_shared<GameLogic>();
        host = game->physicsGame;
        root->addChild(host);
    }

    void TearDown() override {
        rt::Log::setSink(nullptr);
        host->clearLvl();
        root.reset();
        stage->removeChildren();
        host.reset();
        game.reset();
        rt::TweenEngine::setCurrent(nullptr);
        engine.reset();
        stage.reset();
        rt::Stage::setCurrent(nullptr);
        rt::AppHost::instance().urlOpener = nullptr;
        musicEnv::reset();
        ach::reset();
        rt::LocalStore::flushAll();
        rt::LocalStore::forgetAll();
        std::filesystem::remove_all(dataDir);
        GameStores::resetAll();
        GameLogic::resetStatics();
    }

    // Loads level n as the host does, with this progress and these dossiers.
    template <class T> T* load(int n, int progress = 0, int dossiers = 0) {
        host->_levelPassed = progress;
        host->_personBuy = dossiers;
        game->_levelPassed = progress;
        game->_personBuy = dossiers;
        host->loadLevel(n, true);
        auto* level = dynamic_cast<T*>(host->levelArt.get());
        EXPECT_TRUE(level) << "level " << n;
        return level;
    }

    void frames(int n) { testutil::runFrames(*stage, n); }
    void seconds(double s) { testutil::runSeconds(*stage, s); }
    // Frames until the clip stands on `frame` (or a limit is reached).
    void runTo(const rt::Clip* c, int frame, int limit = 5000) {
        for (int i = 0; i < limit && c && c->currentFrame() != frame; ++i)
            stage->runFrame();
    }

    // A real tap: press and release at the node's centre, delivered by the stage.
    void tap(const rt::DisplayNode* node) { testutil::tapNode(*stage, node); }
    void tapAt(rt::Point p) { testutil::tapAt(*stage, p); }
    void press(rt::Point p) {
        stage->queuePointer(rt::PointerInput::Phase::Down, p);
        stage->runFrame();
    }
    void moveTo(rt::Point p) {
        stage->queuePointer(rt::PointerInput::Phase::Move, p);
        stage->runFrame();
    }
    void release(rt::Point p) {
        stage->queuePointer(rt::PointerInput::Phase::Up, p);
        stage->runFrame();
    }
    static rt::Point centre(const rt::DisplayNode* n) {
        const rt::Rect b = n->getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    // The stage as the player sees it, at twice the design size, for looking at a level by hand.
    void shot(const std::string& path) {
        rt::Matrix m;
        m.a = m.d = 2;
        m.tx = 88; // the 44 px that wide screens show at each side
        auto surface = rt::Renderer::rasterizeNode(*stage, 1136, 640, m);
        ASSERT_TRUE(surface && rt::Renderer::savePNG(surface.get(), path)) << path;
    }

    std::vector<std::string> take() {
        auto out = std::move(lines);
        lines.clear();
        return out;
    }
    // The requests only (every line that is not a sound or a link).
    std::vector<std::string> requests() {
        std::vector<std::string> out;
        for (auto& l : take())
            if (l.rfind("sound ", 0) != 0 && l.rfind("url ", 0) != 0) out.push_back(l);
        return out;
    }
    bool has(const std::string& l) const { return std::find(lines.begin(), lines.end(), l) != lines.end(); }

    static std::unique_ptr<rt::ArtLibrary>& art() {
        static std::unique_ptr<rt::ArtLibrary> lib;
        return lib;
    }

    std::filesystem::path dataDir;
    std::shared_ptr<rt::Stage> stage;
    std::unique_ptr<rt::TweenEngine> engine;
    std::shared_ptr<rt::DisplayNode> root;
    std::shared_ptr<GameLogic> game;
    std::shared_ptr<PhysicsGame> host;
    std::vector<std::string> lines;
    std::vector<std::string> warnings;
};

using Lines = std::vector<std::string>;
