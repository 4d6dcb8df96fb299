#pragma once
// The screens on the shared test world, with one journal of the sounds, music, links and requests they
// produce, in order.
#include "support/GameWorld.h"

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

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::AppHost::instance().urlOpener = [this](const std::string& url) {
            lines.push_back("url " + url);
            return true;
        };
        rt::Log::setSink([this](const std::string& line) {
            // "<frame> <category> <text>"
            const auto a = line.find(' ');
            const std::string rest = a == std::string::npos ? line : line.substr(a + 1);
            if (rest.rfind("screens ", 0) == 0 && rest.find(':') == std::string::npos)
                lines.push_back(rest.substr(8));
        });
        // Every request that climbs out of a screen lands here.
        root = std::make_shared<rt::DisplayNode>();
        root->setName("screens");
        for (const auto& n : GameEvent::vocabulary()) {
            const std::string type(n.value);
            root->addEventListener(type, [this, type](rt::TreeEvent&) { lines.push_back("event " + type); });
        }
        world.root().addChild(root);
        playMusic();
    }

    // The menu's track, playing as it does when a screen opens; music off is then something a screen did.
    void playMusic() {
        musicEnv::fadeTo("level20");
        lines.clear();
    }

    template <class T> std::shared_ptr<T> show(const std::string& cls) {
        auto node = rt::ArtLibrary::current().createAs<T>(cls);
        EXPECT_TRUE(node) << cls;
        if (node) root->addChild(node);
        return node;
    }

    void frames(int n) { world.frames(n); }
    void seconds(double s) { world.seconds(s); }
    void tap(const rt::DisplayNode* node) { world.tap(node); }

    void key(const char* name, int code) { world.key(name, code); }

    std::vector<std::string> take() {
        auto out = std::move(lines);
        lines.clear();
        return out;
    }

    GameWorld world;
    const std::filesystem::path& dataDir = world.dataDir();
    rt::Stage* stage = &world.stage();
    std::shared_ptr<rt::DisplayNode> root;
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;
