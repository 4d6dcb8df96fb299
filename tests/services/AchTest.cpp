/*
 * Checks how achievements are earned, counted, stored and shown. getAch earns one at once and
 * incAchCnt moves a counted one towards its cntNeed; both work on ach::db, write to the Cookie
 * store "myAch", play a sound and fill the shared pop-up. A restart is imitated by forgetting the
 * stores in memory and then calling init and loadAchFromCookie in that order. The timing tests
 * count frames at 24 per second, and the last test measures how much the renderer rasterises when
 * the pop-up appears.
 */
#include "ServicesFixture.h"
#include "runtime/core/Log.h"
#include "runtime/display/TextLabel.h"
#include "runtime/render/Renderer.h"
#include "services/Cookie.h"
#include "services/achInfo.h"

#include <SDL.h>

#include <fstream>
#include <memory>

namespace {
// The order of set-up matters: the art is loaded before the pop-up is built from it, and the
// pop-up exists before ach::init is given it. If createAs returns null, the fatal assertion ends
// the set-up and the test body doesn't run.
class Ach : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        sounds::init(480, 320);
        for (const char* f : {"ui.json", "ach.json"}) {
            std::ifstream in(std::filesystem::path(MARKSMAN_ART_DIR) / f);
            library.loadJson(nlohmann::json::parse(in), f);
        }
        popup = library.createAs<achInfo>("achInfo");
        ASSERT_NE(popup, nullptr);
        stage->addChild(popup);
        ach::init("myAch", popup);
        ach::loadAchFromCookie();
        null().clearCalls();
    }
    int achSounds() const {
        int n = 0;
        // rfind with position 0 matches only at the start of the line, and each match adds 1 to n.
        // The space after the name keeps out sounds whose names merely begin with snd_ach.
        for (const auto& l : audio->nullBackend()->lines())
            n += l.rfind("play snd_ach ", 0) == 0;
        return n;
    }
    std::shared_ptr<achInfo> popup;
};
} // namespace

TEST_F(Ach, SeventeenRegisteredInOrderAndNoneEarned) {
    ASSERT_EQ(ach::order().size(), 17u);
    EXPECT_EQ(ach::order().front(), "lev1");
    EXPECT_EQ(ach::order().back(), "cop3");
    for (const auto& [id, item] : ach::db) {
        EXPECT_FALSE(item.active) << id;
        EXPECT_EQ(item.cntCur, 0) << id;
    }
    EXPECT_EQ(ach::db.at("mistake").title, "The Mistake of a Lifetime");
    EXPECT_EQ(ach::db.at("sniper").cntNeed, 7) << "seven missions count it, once each";
}

TEST_F(Ach, SingleShotEarnsOnceWithOneSoundOnePopUpAndOneWrite) {
    EXPECT_TRUE(ach::getAch("hunt"));
    EXPECT_FALSE(ach::getAch("hunt"));
    EXPECT_EQ(achSounds(), 1);
    EXPECT_EQ(logged("flushed myAch"), 1);
    // The comparison needs a JSON boolean; a stored 1 would not equal true.
    EXPECT_TRUE(Cookie("myAch").get("hunt_active") == true);
    EXPECT_TRUE(popup->visible());
    EXPECT_EQ(popup->c.titleTxt->text(), "Ruthless Hunter");
    EXPECT_EQ(popup->c.descTxt->text(), "Kill the pigeon");
    EXPECT_EQ(popup->c.achPic->currentFrameLabel(), "hunt");
}

TEST_F(Ach, CountedEarnsOnReachingItsCountAndThenStoresNothing) {
    // Nine steps leave the count one short of ten, already stored but without sound or flag. The
    // tenth earns it, and an eleventh must change neither the count nor the store.
    for (int i = 1; i <= 9; ++i)
        ach::incAchCnt("drive");
    EXPECT_FALSE(ach::db.at("drive").active);
    EXPECT_EQ(Cookie("myAch").get("drive_cntCur"), 9);
    EXPECT_EQ(achSounds(), 0);
    ach::incAchCnt("drive");
    EXPECT_TRUE(ach::db.at("drive").active);
    EXPECT_EQ(Cookie("myAch").get("drive_cntCur"), 10);
    EXPECT_TRUE(Cookie("myAch").get("drive_active") == true);
    EXPECT_EQ(achSounds(), 1);
    const int writes = logged("flushed myAch");
    ach::incAchCnt("drive");
    EXPECT_EQ(ach::db.at("drive").cntCur, 10);
    EXPECT_EQ(logged("flushed myAch"), writes);
    EXPECT_EQ(achSounds(), 1);
}

TEST_F(Ach, TheSevenSniperMarksEarnIt) {
    Cookie marks("countForAch");
    // Each mission counts once per device, guarded by its mark.
    for (const char* lev : {"lev3", "lev5", "lev12", "lev14", "lev15", "lev16", "lev20", "lev3", "lev20"}) {
        if (marks.isKeyExist(lev)) continue;
        marks.put(lev, 1);
        ach::incAchCnt("sniper");
    }
    EXPECT_TRUE(ach::db.at("sniper").active);
    EXPECT_EQ(ach::db.at("sniper").cntCur, 7);
}

TEST_F(Ach, ARestartRestoresCountsAndFlagsAndDistrustsOddValues) {
    for (int i = 0; i < 3; ++i)
        ach::incAchCnt("cinema");
    ach::getAch("lev1");
    Cookie raw("myAch");
    raw.put("killCitiz_cntCur", "lots");
    raw.put("sim_cntCur", -4);
    raw.put("oneArmBand_cntCur", 1e12);
    raw.put("misog_active", 1); // not a true value
    // Drops the stores held in memory, so the load below has to read back what was written to the
    // device.
    rt::LocalStore::forgetAll();
    ach::init("myAch", popup);
    ach::loadAchFromCookie();
    EXPECT_EQ(ach::db.at("cinema").cntCur, 3);
    EXPECT_FALSE(ach::db.at("cinema").active);
    EXPECT_TRUE(ach::db.at("lev1").active);
    // Text and a negative number both come back as 0, while 1e12, far beyond an int, is held at
    // the 15 this achievement needs.
    EXPECT_EQ(ach::db.at("killCitiz").cntCur, 0);
    EXPECT_EQ(ach::db.at("sim").cntCur, 0);
    EXPECT_EQ(ach::db.at("oneArmBand").cntCur, 15);
    EXPECT_FALSE(ach::db.at("misog").active);
}

// A damaged entry is said once, naming the store and the key, as the stores say theirs; what the game
// itself writes (a reset's 0 included) is read without a word.
TEST_F(Ach, DamagedEntriesAreSaidOnceNamingTheKey) {
    // The first five rows must load silently: a 0 stands for false in a flag, and 10.0 is accepted
    // as a whole number. The other seven each expect one message, ending in what follows the
    // store's name.
    const struct {
        const char* key;
        nlohmann::json stored;
        const char* said; // empty: nothing
    } table[] = {
        {"hunt_active", true, ""},
        {"testar_active", false, ""},
        {"misog_active", 0, ""},
        {"cinema_cntCur", 3, ""},
        {"drive_cntCur", 10.0, ""},
        {"lev1_active", nlohmann::json::array({1}), "'lev1_active' holds [1], not true or false"},
        {"xgames_active", "x", "'xgames_active' holds \"x\", not true or false"},
        {"cop2_active", 1, "'cop2_active' holds 1, not true or false"},
        {"killCitiz_cntCur", nlohmann::json::array({1}), "'killCitiz_cntCur' holds [1], not a whole number"},
        {"sim_cntCur", "x", "'sim_cntCur' holds \"x\", not a whole number"},
        {"bankrupt_cntCur", 2.5, "'bankrupt_cntCur' holds 2.5, not a whole number"},
        {"oneArmBand_cntCur", 99, "'oneArmBand_cntCur' holds 99, outside 0..15; held within"},
    };
    Cookie raw("myAch");
    for (const auto& row : table)
        raw.putNoFlush(row.key, row.stored);
    raw.flushData();
    // Forgets which once-only messages were already said, so an earlier one can't suppress a
    // message expected here.
    rt::Log::resetOnce();
    log.clear();
    // The second load meets the same damaged entries again; a message repeated per load would make
    // the counts below 2.
    for (int load = 0; load < 2; ++load) {
        rt::LocalStore::forgetAll();
        ach::init("myAch", popup);
        ach::loadAchFromCookie();
    }
    int said = 0;
    for (const auto& row : table) {
        if (!*row.said) continue;
        ++said;
        EXPECT_EQ(logged(std::string("Cookie 'myAch': ") + row.said), 1) << row.key;
    }
    // Counts warnings of every kind, so an extra one for a row expected to be silent fails here
    // even though no row names it.
    EXPECT_EQ(logged(" warn "), said) << "one line each, and none for what the game writes";
    EXPECT_TRUE(ach::db.at("hunt").active);
    EXPECT_FALSE(ach::db.at("lev1").active);
    EXPECT_EQ(ach::db.at("cinema").cntCur, 3);
    EXPECT_EQ(ach::db.at("drive").cntCur, 10);
    EXPECT_EQ(ach::db.at("bankrupt").cntCur, 0);
    EXPECT_EQ(ach::db.at("oneArmBand").cntCur, 15);
}

TEST_F(Ach, UnknownIdsAreLoggedOnceAndDoNothing) {
    EXPECT_FALSE(ach::getAch("nope"));
    ach::incAchCnt("nope");
    ach::incAchCnt("nope");
    // Three calls through two different functions share a single line for the same unknown id.
    EXPECT_EQ(logged("unknown achievement 'nope'"), 1);
    EXPECT_EQ(achSounds(), 0);
    EXPECT_EQ(logged("flushed myAch"), 0);
}

TEST_F(Ach, ResetIsOneBatchedWrite) {
    ach::getAch("cop2");
    const int writes = logged("flushed myAch");
    ach::resetAll();
    // The count is compared with the one taken after cop2 was earned, so a separate flush for each
    // achievement would show up.
    EXPECT_EQ(logged("flushed myAch"), writes + 1);
    EXPECT_FALSE(ach::db.at("cop2").active);
}

// 24 frames per second: the pop-up fades in over ten frames and leaves 4 s after the first of a run.
TEST_F(Ach, TwoAchievementsInOneWindowShareTheFirstOnesFourSeconds) {
    ach::getAch("lev1");
    EXPECT_DOUBLE_EQ(popup->alpha(), 0);
    frames(10);
    EXPECT_NEAR(popup->alpha(), 1, 1e-9);
    frames(38); // 2 s after the first
    ach::getAch("testar");
    EXPECT_DOUBLE_EQ(popup->alpha(), 0) << "fades in again from 0";
    EXPECT_EQ(popup->c.titleTxt->text(), "Testarossa pancake");
    frames(1);
    EXPECT_GT(popup->alpha(), 0);
    // The timer fires 96 frames after the first: 48 frames from here.
    frames(46);
    // Frame 95 since the first achievement (10 + 38 + 1 + 46), one short of the 96 at which the
    // timer fires.
    EXPECT_FALSE(popup->fadingOut());
    frames(3);
    // Frame 98. Had the second achievement restarted the timer, it would not fire before frame
    // 144.
    EXPECT_TRUE(popup->fadingOut());
    frames(12);
    EXPECT_FALSE(popup->visible());
    EXPECT_FALSE(popup->timerRunning());
}

TEST_F(Ach, AnAchievementDuringTheFadeOutStaysTheFullFourSeconds) {
    ach::getAch("lev1");
    frames(98); // the timer has fired, the fade out runs
    ASSERT_TRUE(popup->fadingOut());
    ach::getAch("xgames");
    // Unlike a second achievement inside a running window, one that arrives during the fade out
    // starts a new four seconds and cancels the fade.
    EXPECT_TRUE(popup->timerRunning());
    EXPECT_FALSE(popup->fadingOut());
    // 94 of the new 96 frames, so the pop-up must still stand; the four further frames take it to
    // 98, past the timer.
    frames(94);
    EXPECT_TRUE(popup->visible());
    EXPECT_FALSE(popup->fadingOut());
    frames(4);
    EXPECT_TRUE(popup->fadingOut());
    EXPECT_EQ(popup->c.titleTxt->text(), "Hardcore gamer");
}

TEST_F(Ach, ThePopUpsArtIsMadeWhileHiddenSoTheFrameThatShowsItMakesLess) {
    // As built, the hidden pop-up is known as coming: its backdrop and picture are rasterised behind the
    // frames before an achievement shows it. Not marked, the frame that shows it rasterises all of it.
    uint64_t shown[2] = {};
    // Each round has its own pop-up and its own renderer, so nothing rasterised in the first round
    // can make the second one cheaper. Index 0 of shown is the unmarked pop-up, index 1 the one as
    // built.
    for (bool asBuilt : {false, true}) {
        auto popup2 = library.createAs<achInfo>("achInfo");
        if (!asBuilt) popup2->setComing(false);
        stage->addChild(popup2);
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> out(
            SDL_CreateRGBSurfaceWithFormat(0, 480, 320, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
        rt::Renderer renderer(out.get());
        renderer.setOutputSize(480, 320, *stage);
        // Frames with the pop-up still hidden, which give the renderer time to prepare what is
        // marked as coming.
        for (int i = 0; i < 3; ++i)
            renderer.render(*stage);
        const uint64_t before = renderer.rasterTexels();
        popup2->showAch(ach::db.at("lev1"));
        // Puts the pop-up on screen in the very next render instead of waiting for the fade in to
        // raise its alpha.
        popup2->setAlpha(0.5);
        renderer.render(*stage);
        shown[asBuilt] = renderer.rasterTexels() - before;
        stage->removeChild(popup2.get());
    }
    EXPECT_GT(shown[0], 0u);
    EXPECT_LT(shown[1], shown[0]);
}
