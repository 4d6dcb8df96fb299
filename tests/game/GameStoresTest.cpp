#include "game/GameStores.h"

#include "game/GameLogic.h"
#include "game/PhysicsGame.h"
#include "levels/hub/Level28.h"
#include "levels/sniper1/Level5.h"
#include "levels/hub/rateScreen.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/core/RegularFile.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/render/TextLayout.h"
#include "runtime/store/LocalStore.h"
#include "screens/FreeCashScreen.h"
#include "screens/IntroScreen.h"
#include "services/Cookie.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>

#include <limits>
#include <string>
#include <vector>

namespace {
struct StoresTest : ::testing::Test {
    std::vector<std::string> warnings;
    void SetUp() override {
        GameStores::resetAll();
        rt::Log::resetOnce();
        rt::Log::setSink([this](const std::string& l) {
            if (l.find(" warn ") != std::string::npos) warnings.push_back(l);
        });
    }
    void TearDown() override {
        rt::Log::setSink(nullptr);
        GameStores::resetAll();
    }
};
} // namespace

TEST_F(StoresTest, DamagedValuesReadAbsentAndOutOfRangeOnesAreHeldWithin) {
    const struct {
        nlohmann::json stored;
        std::optional<int> progress;
    } table[] = {
        {13, 13},
        {20, 20},
        {999, 20},
        {-5, 0},
        {"13", std::nullopt},
        {1e308, 20},
        {12.5, std::nullopt},
        {true, std::nullopt},
        {9.3e18, 20},
    };
    for (const auto& row : table) {
        warnings.clear();
        rt::Log::resetOnce();
        GameStores::putRaw(Store::Save, "_levelPassed", row.stored);
        EXPECT_EQ(GameStores::get(Keys::levelPassed), row.progress) << row.stored.dump();
        const bool usedAsIs = row.progress && nlohmann::json(*row.progress) == row.stored;
        ASSERT_EQ(warnings.size(), usedAsIs ? 0u : 1u) << row.stored.dump();
        if (!usedAsIs) {
            EXPECT_NE(warnings[0].find("savegame"), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("_levelPassed"), std::string::npos) << warnings[0];
        }
        // Read again: the same answer, and the warning stays one line.
        EXPECT_EQ(GameStores::get(Keys::levelPassed), row.progress);
        EXPECT_EQ(warnings.size(), usedAsIs ? 0u : 1u);
        EXPECT_EQ(GameStores::getRaw(Store::Save, "_levelPassed"), row.stored) << "a read never rewrites";
    }
}

TEST_F(StoresTest, WritesHoldTheKeysRange) {
    GameStores::put(Keys::money, -1);
    EXPECT_EQ(GameStores::getRaw(Store::Save, "_money"), 0);
    GameStores::put(Keys::money, int64_t{1} << 40);
    EXPECT_EQ(GameStores::getRaw(Store::Save, "_money"), 2147483647) << "money is a 32-bit whole number";
    GameStores::put(Keys::personBuy, 15);
    EXPECT_EQ(GameStores::get(Keys::personBuy), 14);
    EXPECT_TRUE(warnings.empty()) << "a write is held without a word";
}

// Money is a 32-bit signed whole number: whatever a file holds past it is read as the top, and said.
TEST_F(StoresTest, StoredMoneyIsReadWithinThirtyTwoBits) {
    constexpr int64_t kTop = 2147483647;
    const struct {
        nlohmann::json stored;
        int64_t read;
    } table[] = {
        {0, 0},
        {kTop, kTop},
        {kTop + 1, kTop},
        {int64_t{1} << 32, kTop},
        {int64_t{1} << 40, kTop},
        {uint64_t{1} << 63, kTop},
        {1e308, kTop},
        {-5, 0},
        {-1e308, 0},
    };
    for (const auto& row : table) {
        warnings.clear();
        rt::Log::resetOnce();
        GameStores::putRaw(Store::Save, "_money", row.stored);
        EXPECT_EQ(GameStores::get(Keys::money), row.read) << row.stored.dump();
        const bool asStored = nlohmann::json(row.read) == row.stored;
        ASSERT_EQ(warnings.size(), asStored ? 0u : 1u) << row.stored.dump();
        if (!asStored) {
            EXPECT_NE(warnings[0].find("_money holds a value outside 0..2147483647"), std::string::npos)
                << warnings[0];
        }
    }
    // A key with no bound of its own still says when a value is past what 64 bits hold.
    warnings.clear();
    GameStores::putRaw(Store::Save, "_lastBet1Rac", 1e300);
    EXPECT_EQ(GameStores::get(Keys::lastBet1Rac), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(StoresTest, EachKeyLivesInItsOwnStore) {
    GameStores::put(Keys::introShown(4), true);
    GameStores::put(Keys::introShown(8), true);
    GameStores::put(Keys::face, true);
    EXPECT_TRUE(GameStores::has(Store::Save, "intro4_isShown"));
    EXPECT_TRUE(GameStores::has(Store::SaveDLC, "intro8_isShown"));
    EXPECT_TRUE(GameStores::has(Store::Options, "face"));
    EXPECT_FALSE(GameStores::has(Store::Save, "intro8_isShown"));
    GameStores::putRaw(Store::Save, "_scope2Buy", "yes");
    EXPECT_EQ(GameStores::get(Keys::weapon("_scope2Buy")), std::nullopt);
    EXPECT_TRUE(GameStores::has(Keys::weapon("_scope2Buy"))) << "present, if damaged";
}

// ---- a once-only reward and the mark that hides its offer ---------------------------------------------
//
// The reward's money and its mark live in two stores, each written atomically; the pair is not. Whatever
// stops the run between the two writes (a kill, a store that no longer fits on the disk) must at worst
// leave the offer standing, never the mark set with the money unpaid.

namespace {

// Counts the stores' renames (the moment a flush lands) and, when armed, kills the process at the n-th,
// its temporary file written and not yet in place.
std::atomic<int> storeRenames{0};
std::atomic<int> killAtRename{0};

} // namespace

extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    const std::string_view f(from);
    if (f.size() > 9 && f.substr(f.size() - 9) == ".json.tmp") {
        const int n = ++storeRenames;
        if (n == killAtRename) ::raise(SIGKILL);
    }
    return real(from, to);
}

namespace {

namespace fs = std::filesystem;

class RewardSaves : public ::testing::Test {
  protected:
    GameWorld world;
    fs::path kept;

    void TearDown() override {
        std::error_code ec;
        if (!kept.empty()) fs::remove_all(kept, ec);
    }

    // The stores as a fresh start of the game would read them.
    nlohmann::json file(const std::string& name, const std::string& localPath = "") const {
        const std::string text =
            rt::RegularFile::read(rt::LocalStore::fileFor(world.dataDir(), name, localPath)).text;
        return nlohmann::json::parse(text, nullptr, false);
    }
    int64_t savedMoney() const {
        const auto j = file("savegame");
        return j.is_object() && j.contains("_money") ? j["_money"].get<int64_t>() : -1;
    }

    // The data folder as it stands now, put back before each run of the reward.
    void keepFolder() {
        rt::LocalStore::flushAll();
        kept = world.dataDir().string() + ".kept";
        fs::remove_all(kept);
        fs::copy(world.dataDir(), kept, fs::copy_options::recursive);
    }
    void restoreFolder() {
        fs::remove_all(world.dataDir());
        fs::copy(kept, world.dataDir(), fs::copy_options::recursive);
    }

    struct Ran {
        bool killed;
        int renames;
    };
    // Takes the reward in a child process, from the folder as kept: killed at its n-th store write (0:
    // never), or with files held below `fileLimit` bytes (0: none), as a disk with that much room left.
    Ran inChild(const std::function<void()>& take, int killAt, rlim_t fileLimit = 0) {
        restoreFolder();
        const pid_t child = ::fork();
        if (child == 0) {
            rt::Log::setSink(nullptr);
            if (fileLimit) {
                ::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails as on a full disk
                const rlimit lim{fileLimit, fileLimit};
                ::setrlimit(RLIMIT_FSIZE, &lim);
            }
            storeRenames = 0;
            killAtRename = killAt;
            take();
            ::_exit(std::min(int(storeRenames), 100));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        return {killed, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }

    // The reward taken and killed at each of its store writes in turn: a mark on the disk always comes
    // with what it pays (`paid` finds that on the disk), and a run let alone saves both.
    void killedAtEveryWrite(const std::function<void()>& take, const std::function<bool()>& marked,
                            const std::function<bool()>& paid) {
        keepFolder();
        const Ran whole = inChild(take, 0);
        ASSERT_FALSE(whole.killed);
        EXPECT_TRUE(marked());
        EXPECT_TRUE(paid());
        ASSERT_GE(whole.renames, 2) << "what it pays and the mark";
        for (int k = 1; k <= whole.renames; ++k) {
            ASSERT_TRUE(inChild(take, k).killed) << "write " << k;
            if (marked()) {
                EXPECT_TRUE(paid()) << "killed at write " << k << ": marked, not paid";
            }
        }
    }
    void killedAtEveryWrite(const std::function<void()>& take, const std::function<bool()>& marked,
                            int64_t money) {
        killedAtEveryWrite(take, marked, [this, money] { return savedMoney() == money; });
    }

    // A key of one of the game's Cookie stores as a fresh start would read it (null when absent).
    nlohmann::json cookie(const char* store, const std::string& key) const {
        const auto j = file(store, "/");
        const std::string stored = "key_" + key;
        if (!j.is_object() || !j.contains(Cookie::kDataKey) || !j[Cookie::kDataKey].contains(stored))
            return nullptr;
        return j[Cookie::kDataKey][stored];
    }

    // The reward taken with room for the small stores and none for the save.
    void onAFullDisk(const std::function<void()>& take, const std::function<bool()>& marked, int64_t before) {
        GameStores::putRaw(Store::Save, "pad", std::string(4000, 'p'));
        keepFolder();
        ASSERT_FALSE(inChild(take, 0, 1024).killed);
        EXPECT_EQ(savedMoney(), before) << "the save did not fit";
        EXPECT_FALSE(marked()) << "the offer stays while its money is not saved";
    }
};

} // namespace

TEST_F(RewardSaves, TheSocialBonusIsNeverMarkedWithoutItsMoney) {
    GameLogic::_money = 500;
    GameStores::put(Keys::money, 500);
    auto panel = rt::ArtLibrary::current().createAs<FreeCashScreen>("FreeCashScreen");
    ASSERT_TRUE(panel);
    world.root().addChild(panel);
    world.frames(1);
    const auto take = [&] { world.tap(panel->c.faceBut); };
    const auto marked = [&] {
        const auto j = file("options");
        return j.is_object() && j.value("face", false);
    };
    killedAtEveryWrite(take, marked, 550);
    onAFullDisk(take, marked, 500);
}

TEST_F(RewardSaves, TheRatingRewardIsNeverMarkedWithoutItsMoney) {
    GameLogic::_money = 500;
    GameStores::put(Keys::money, 500);
    auto* hub = world.load<Level28>(28, {.progress = 12, .dossiers = 9, .start = true});
    ASSERT_TRUE(hub && hub->rateScreenMC);
    const auto take = [&] { world.tap(hub->rateScreenMC->c.yesButtonRate); };
    const auto marked = [&] {
        const auto j = file(Cookie::kCountForAch, "/");
        return j.is_object() && j.contains(Cookie::kDataKey) &&
               j[Cookie::kDataKey].contains("key_rateAppYes");
    };
    killedAtEveryWrite(take, marked, 700);
    onAFullDisk(take, marked, 500);
}

// An achievement's count and the mark that keeps it from counting twice live in two stores: killed
// between their writes, the count is never the one lost.
TEST_F(RewardSaves, ACutsceneOrAMissionIsNeverMarkedWithoutItsCount) {
    const auto counted = [&](const char* id) {
        return [this, id] { return cookie(Cookie::kAchievements, std::string(id) + "_cntCur") == 1; };
    };
    {
        auto intro = rt::ArtLibrary::current().createAs<IntroScreen>("IntroScreen");
        ASSERT_TRUE(intro);
        world.root().addChild(intro);
        world.frames(1);
        const int end = IntroScreen::cutscene(3)->endFrame;
        const auto watch = [&] {
            intro->showIntro(3);
            intro->introClip->gotoAndPlay(end - 1);
            world.frames(2);
        };
        const auto marked = [&] { return cookie(Cookie::kCountForAch, "cutscene3") != nullptr; };
        killedAtEveryWrite(watch, marked, counted("cinema"));
    }
    ASSERT_TRUE(world.host().RECOIL_ONE_EQUIP);
    const auto shoot = [&] {
        auto* l = world.load<Level5>(5, {});
        ASSERT_TRUE(l);
        const Figure& j = l->jumper();
        world.aimAt(stagePos(j.headArea ? j.headArea : static_cast<rt::DisplayNode*>(j.head)));
        world.fire();
        world.seconds(Level5::kKillDelay + 0.1);
    };
    const auto marked = [&] { return cookie(Cookie::kCountForAch, "lev5") != nullptr; };
    killedAtEveryWrite(shoot, marked, counted("sniper"));
}
