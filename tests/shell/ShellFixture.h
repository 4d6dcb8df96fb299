#pragma once
// A headless game on the shared test world: Main on its stage, small screens and levels of the tests'
// own, and a journal of what Main built, called, loaded and logged.
#include "support/GameWorld.h"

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
#include "screens/Screen.h"
#include "shell/Main.h"
#include "shell/ShellServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct ShellJournal {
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

inline ShellJournal& journal() {
    static ShellJournal j;
    return j;
}

// A screen that journals every call Main makes on it as "<class>.<operation>(<number>)", the number 0
// for an operation without one and a map entry's number in its name ("LevelScreen.showLevel13(0)").
class TestScreen : public Screen {
  public:
    explicit TestScreen(std::string cls) : cls_(std::move(cls)) { journal().add("make " + cls_); }
    ~TestScreen() override { journal().add("gone " + cls_); }
    const std::string& cls() const { return cls_; }
    // Sends a request as the real screens do: on itself.
    void send(const char* type) { dispatchEvent(GameEvent(type)); }

    void showIntro(int value) override { call("showIntro", value); }
    void showTitle(int value) override { call("showTitle", value); }
    void clearBlackScreen() override { call("clearBlackScreen"); }
    void checkButtons() override { call("checkButtons"); }
    void hideAllLevels() override { call("hideAllLevels"); }
    void showLevel(int n) override { call("showLevel" + std::to_string(n)); }
    void showLevelRace() override { call("showLevelRace"); }
    void showLevelCasino() override { call("showLevelCasino"); }
    void checkAch() override { call("checkAch"); }
    void showTalk(int frame) override { call("showTalk", frame); }
    void showHomeButton() override { call("showHomeButton"); }
    void updateMoneyTxt() override { call("updateMoneyTxt"); }
    void playAnim() override { call("playAnim"); }
    void updateButtons() override { call("updateButtons"); }
    void updateWatchAdButton() override { call("updateWatchAdButton"); }
    void updateButtonActions() override { call("updateButtonActions"); }

  private:
    void call(const std::string& op, int arg = 0) {
        journal().add(cls_ + "." + op + "(" + std::to_string(arg) + ")");
    }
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
        Main::screenMaker() = [this](const std::string& cls) -> Main::ScreenPtr {
            if (missingScreens.count(cls)) return nullptr;
            return std::make_shared<TestScreen>(cls);
        };
        Main::clipMaker() = [this](const std::string& name) -> Main::Node {
            if (missingScreens.count(name)) return nullptr;
            return std::make_shared<TestScreen>(name);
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
    }

    void TearDown() override {
        if (main) main->removeFromParent();
        main.reset();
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

    ShellState& st() const { return main->state(); }

    // The game's own screens, clips and levels in place of the stand-ins, on the whole catalogue.
    void useRealScreensAndLevels() {
        Main::resetMakers();
        PhysicsGame::resetLevelMaker();
    }

    void send(const char* type) { main->dispatchEvent(GameEvent(type)); }
    void frames(int n) { world.frames(n); }

    TestLevel* held() const {
        if (!main || !main->state().gameSprite) return nullptr;
        return dynamic_cast<TestLevel*>(main->state().gameSprite->physicsGame->levelArt.get());
    }

    int indexOf(const rt::DisplayNode* n) const { return main->getChildIndex(n); }

    GameWorld world;
    rt::Stage* stage = &world.stage();
    std::shared_ptr<Main> main;
    std::set<std::string> missingScreens;
    std::set<std::string> missingLevels;
    std::function<void(TestLevel&)> onLevel;
};
