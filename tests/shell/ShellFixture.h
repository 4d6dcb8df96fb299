#pragma once
// A headless game: a stage with Main on it, small screens and levels of the tests' own, empty stores and
// a journal of what Main built, called, loaded and logged.
#include "events/GameEvent.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/HUD.h"
#include "game/HUDRace.h"
#include "game/PhysicsGame.h"
#include "game/Utilities.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "shell/Main.h"
#include "shell/ShellServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct Journal {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
    bool has(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
    int count(const std::string& s) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), s));
    }
    // Position of the first line equal to s, or -1.
    int at(const std::string& s) const {
        auto it = std::find(lines.begin(), lines.end(), s);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
    bool hasPrefix(const std::string& p) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(p, 0) == 0; });
    }
    void clear() { lines.clear(); }
};

inline Journal& journal() {
    static Journal j;
    return j;
}

class TestScreen : public rt::Clip {
  public:
    explicit TestScreen(std::string cls) : cls_(std::move(cls)) { journal().add("make " + cls_); }
    ~TestScreen() override { journal().add("gone " + cls_); }
    const std::string& cls() const { return cls_; }
    // Sends a request as the real screens do: on itself.
    void send(const char* type) { dispatchEvent(GameEvent(type)); }

  private:
    std::string cls_;
};

class TestLevel : public GameLevel {
  public:
    explicit TestLevel(std::string cls) : cls_(std::move(cls)) {}
    ~TestLevel() override { journal().add("gone " + cls_); }
    void checkPerson(int n) override {
        GameLevel::checkPerson(n);
        journal().add(cls_ + ".checkPerson(" + std::to_string(n) + ")");
    }
    void checkLevel(int n) override {
        GameLevel::checkLevel(n);
        journal().add(cls_ + ".checkLevel(" + std::to_string(n) + ")");
    }
    void startLevel() override { journal().add(cls_ + ".startLevel"); }
    void send(const char* type) { dispatchEvent(GameEvent(type)); }
    std::function<void(TestLevel&)> onCreate;
    const std::string& cls() const { return cls_; }

    void create() override {
        journal().add("create " + cls_ + (SHOW_TITLE ? " title" : ""));
        GameLevel::create();
        if (onCreate) onCreate(*this);
    }
    void destroy() override {
        journal().add("destroy " + cls_ + (host() ? " in host" : " no host"));
        GameLevel::destroy();
    }

  private:
    std::string cls_;
};

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        journal().clear();
        GameStores::resetAll();
        GameLogic::resetStatics();
        Utilities::_dpiFinal = Utilities::_buttOffsetX = 0;
        Utilities::_face = Utilities::_twit = false;
        ShellServices::deviceMetrics() = rt::ScreenMetrics{};
        savedScreenMaker_ = Main::screenMaker();
        savedScreenCall_ = Main::screenCall();
        savedLevelMaker_ = PhysicsGame::levelMaker();
        Main::screenMaker() = [this](const std::string& cls) -> Main::Node {
            if (missingScreens.count(cls)) return nullptr;
            return std::make_shared<TestScreen>(cls);
        };
        Main::screenCall() = [](rt::DisplayNode&, const std::string& cls, const std::string& op, int arg) {
            journal().add(cls + "." + op + "(" + std::to_string(arg) + ")");
        };
        PhysicsGame::levelMaker() = [this](const std::string& cls) -> std::shared_ptr<rt::DisplayNode> {
            if (missingLevels.count(cls)) return nullptr;
            auto level = std::make_shared<TestLevel>(cls);
            if (onLevel) onLevel(*level);
            return level;
        };
        rt::Log::setSink([](const std::string& line) {
            // "<frame> <category> <text>": keep category and text.
            const auto sp = line.find(' ');
            journal().add("log " + (sp == std::string::npos ? line : line.substr(sp + 1)));
        });
        stage = std::make_shared<rt::Stage>();
        rt::Stage::setCurrent(stage.get());
    }

    void TearDown() override {
        if (main) main->removeFromParent();
        main.reset();
        stage.reset();
        rt::Stage::setCurrent(nullptr);
        rt::Log::setSink(nullptr);
        Main::screenMaker() = savedScreenMaker_;
        Main::screenCall() = savedScreenCall_;
        PhysicsGame::levelMaker() = savedLevelMaker_;
        GameStores::resetAll();
        GameLogic::resetStatics();
    }

    void startMain() {
        main = std::make_shared<Main>();
        stage->addChild(main);
    }

    // Main with a game host whose children are attached, as after a new or continued game.
    GameLogic& startWithHost() {
        startMain();
        auto& g = main->ensureGameHost();
        g.startDLC(); // attaches the children and loads nothing
        return g;
    }

    void send(const char* type) { main->dispatchEvent(GameEvent(type)); }

    TestLevel* held() const {
        if (!main || !main->gameSprite) return nullptr;
        return dynamic_cast<TestLevel*>(main->gameSprite->physicsGame->levelArt.get());
    }

    int indexOf(const rt::DisplayNode* n) const { return main->getChildIndex(n); }

    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<Main> main;
    std::set<std::string> missingScreens;
    std::set<std::string> missingLevels;
    std::function<void(TestLevel&)> onLevel;

  private:
    Main::Maker savedScreenMaker_;
    Main::ScreenCall savedScreenCall_;
    PhysicsGame::LevelMaker savedLevelMaker_;
};
