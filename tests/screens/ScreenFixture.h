#pragma once
// A stage with the real art, a tween engine on the stage clock, empty stores in a scratch data folder,
// and one journal of the sounds, music and requests the screens produce, in order.
#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/Utilities.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/host/AppHost.h"
#include "runtime/store/LocalStore.h"
#include "runtime/tween/TweenEngine.h"
#include "services/Cookie.h"
#include "services/ach.h"
#include "services/musicEnv.h"
#include "services/sounds.h"
#include "support/StageDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ScreenTest : public ::testing::Test {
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
                  ("marksman-screens-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
        Utilities::_face = Utilities::_twit = false;
        Utilities::_APPLOVIN_VIDEO = Utilities::_FREE_CASH_SCREEN = false;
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
            // "<frame> <category> <text>"
            const auto a = line.find(' ');
            const std::string rest = a == std::string::npos ? line : line.substr(a + 1);
            if (rest.rfind("screens ", 0) == 0 && rest.find(':') == std::string::npos)
                lines.push_back(rest.substr(8));
        });
        // Every request that climbs out of a screen lands here.
        root = std::make_shared<rt::DisplayNode>();
        root->setName("root");
        for (const auto& n : GameEvent::vocabulary()) {
            const std::string type(n.value);
            root->addEventListener(type, [this, type](rt::TreeEvent&) { lines.push_back("event " + type); });
        }
        // As Main does: the cutscene player and the title card hide themselves this way.
        root->addEventListener(GameEvent::CLOSE_SCREEN, [](rt::TreeEvent& e) {
            if (e.target()) e.target()->setVisible(false);
        });
        stage->addChild(root);
        playMusic();
    }

    // The menu's track, playing as it does when a screen opens; music off is then something a screen did.
    void playMusic() {
        musicEnv::fadeTo("level20");
        lines.clear();
    }

    void TearDown() override {
        rt::Log::setSink(nullptr);
        root.reset();
        stage->removeChildren();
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

    template <class T> std::shared_ptr<T> show(const std::string& cls) {
        auto node = rt::ArtLibrary::current().createAs<T>(cls);
        EXPECT_TRUE(node) << cls;
        if (node) root->addChild(node);
        return node;
    }

    void frames(int n) { testutil::runFrames(*stage, n); }
    void seconds(double s) { testutil::runSeconds(*stage, s); }
    void tap(const rt::DisplayNode* node) { testutil::tapNode(*stage, node); }

    void key(const char* name, int code) {
        stage->queueKey(true, code, name);
        stage->queueKey(false, code, name);
        stage->runFrame();
    }

    std::vector<std::string> take() {
        auto out = std::move(lines);
        lines.clear();
        return out;
    }

    static std::unique_ptr<rt::ArtLibrary>& art() {
        static std::unique_ptr<rt::ArtLibrary> lib;
        return lib;
    }

    std::filesystem::path dataDir;
    std::shared_ptr<rt::Stage> stage;
    std::unique_ptr<rt::TweenEngine> engine;
    std::shared_ptr<rt::DisplayNode> root;
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;
