#pragma once
// The shell's headless game with what the saves, cutscenes, maps, money and free cash need besides:
// select screens that carry their bets.
#include "game/BetChoice.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/host/AppHost.h"
#include "runtime/store/LocalStore.h"
#include "runtime/tween/TweenEngine.h"
#include "services/ach.h"
#include "services/musicEnv.h"
#include "services/sounds.h"
#include "shell/FreeCash.h"
#include "shell/ShellFixture.h"

#include <filesystem>
#include <unistd.h>

// A select screen with the choice a real one would hand over; tests set it as a player would.
class TestSelectScreen : public TestScreen {
  public:
    TestSelectScreen(std::string cls, BetChoice::Kind kind) : TestScreen(std::move(cls)), choice(kind) {}
    BetChoice* betChoice() override { return &choice; }
    BetChoice choice;
};

class Shell2Test : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        Main::screenMaker() = [this](const std::string& cls) -> Main::ScreenPtr {
            if (missingScreens.count(cls)) return nullptr;
            if (cls == "RaceSelectScreen")
                return raceScreen = std::make_shared<TestSelectScreen>(cls, BetChoice::Kind::Race);
            if (cls == "CasinoSelectScreen")
                return casinoScreen = std::make_shared<TestSelectScreen>(cls, BetChoice::Kind::Casino);
            return std::make_shared<TestScreen>(cls);
        };
    }

    TestScreen* screen(const Main::ScreenPtr& n) const { return dynamic_cast<TestScreen*>(n.get()); }
    void sendFrom(const std::shared_ptr<rt::DisplayNode>& sender, const char* type) {
        ASSERT_NE(sender, nullptr) << type;
        sender->dispatchEvent(GameEvent(type));
    }
    // The journal lines since `from` that start with `prefix`.
    std::vector<std::string> linesFrom(size_t from, const std::string& prefix) const {
        std::vector<std::string> out;
        for (size_t i = from; i < journal().lines.size(); ++i)
            if (journal().lines[i].rfind(prefix, 0) == 0) out.push_back(journal().lines[i]);
        return out;
    }

    const std::filesystem::path& dataDir = world.dataDir();
    std::shared_ptr<TestSelectScreen> raceScreen;
    std::shared_ptr<TestSelectScreen> casinoScreen;
};
