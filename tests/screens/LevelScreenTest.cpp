/*
 * Checks the map screen: which missions it refuses for lack of gear, what it sends when an entry
 * is tapped, and what its money field and warning strip show. Gear is held as equip and buy flags
 * in GameStores, which equipmentRefusal turns into 0 for a pass or into a frame of the strip. The
 * tap tests show the screen, run one frame and empty the journal with take() before tapping, so
 * the lines read afterwards belong to the tap.
 */
#include "ScreenFixture.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextLabel.h"
#include "runtime/tween/Tweener.h"
#include "screens/LevelScreen.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace {
// Sets the two flags of one gear tier: hold("scope", 4) writes the entries for "_scope4Equip" and
// "_scope4Buy". Tiers set earlier keep their flags, so a caller that wants one tier alone resets
// the store first.
void hold(const char* kind, int tier, bool equip = true, bool buy = true) {
    const std::string t = std::to_string(tier);
    GameStores::put(Keys::weapon(std::string("_") + kind + t + "Equip"), equip);
    GameStores::put(Keys::weapon(std::string("_") + kind + t + "Buy"), buy);
}
} // namespace

TEST_F(ScreenTest, MapEquipmentCheckOverTiers) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::map<int, int> refusal; // level -> frame; the gated levels not named pass
    };
    // Frame 5 is the answer when a usable piece of either kind is lacking, whatever tier the level
    // asks for. These nine levels are the gated ones; the others must return 0 even with nothing
    // held.
    const std::map<int, int> allFive = {{3, 5},  {5, 5},  {11, 5}, {12, 5}, {14, 5},
                                        {15, 5}, {16, 5}, {19, 5}, {20, 5}};
    // A tier counts when it is both fitted and bought, and both kinds must be present. Raising the
    // two together lifts the tier refusals in steps: tier two clears level 16, tier three clears
    // 11 and 15, tier four clears 14. In the last case a low and a high tier are held at once, and
    // the low one must not spoil the pass.
    const Case cases[] = {
        {"nothing held", [] {}, allFive},
        {"scope only", [] { hold("scope", 4); }, allFive},
        {"damage only", [] { hold("damage", 4); }, allFive},
        {"bought, not fitted", [] { hold("scope", 1, false, true), hold("damage", 1); }, allFive},
        {"fitted, not bought", [] { hold("scope", 1), hold("damage", 1, true, false); }, allFive},
        {"tier one of each",
         [] { hold("scope", 1), hold("damage", 1); },
         {{11, 3}, {14, 4}, {15, 1}, {16, 2}}},
        {"damage two", [] { hold("scope", 2), hold("damage", 2); }, {{11, 3}, {14, 4}, {15, 1}}},
        {"damage three, scope three", [] { hold("scope", 3), hold("damage", 3); }, {{14, 4}}},
        {"damage four, scope four", [] { hold("scope", 4), hold("damage", 4); }, {}},
        {"tier one and four side by side",
         [] { hold("scope", 1), hold("scope", 4), hold("damage", 1), hold("damage", 4); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameStores::resetAll();
        c.setUp();
        for (int level = 1; level <= 26; ++level) {
            const auto it = c.refusal.find(level);
            EXPECT_EQ(LevelScreen::equipmentRefusal(level), it == c.refusal.end() ? 0 : it->second) << level;
        }
    }
}

// Level 16 with tier one of each is refused with frame 2, as in the table above. The waits after
// the tap add up: the strip is out at 0.6 s, still out at 3.1 s and hidden again at 4.3 s.
TEST_F(ScreenTest, MapRefusalSlidesTheStripAndSendsNothing) {
    hold("scope", 1), hold("damage", 1);
    auto m = show<LevelScreen>("LevelScreen");
    m->hideAllLevels();
    m->showLevel(16);
    frames(1);
    take();
    tap(&m->levelButton(16));
    EXPECT_EQ(take(), Lines{"sound buyErr"});
    EXPECT_EQ(m->c.componentWarning->currentFrame(), 2);
    EXPECT_GT(m->levelButton(16).currentFrame(), 1) << "the press animation plays";
    EXPECT_FALSE(m->blackScreen);
    seconds(0.6);
    EXPECT_DOUBLE_EQ(m->c.componentWarning->y(), LevelScreen::kWarningShownY);
    seconds(2.5);
    EXPECT_DOUBLE_EQ(m->c.componentWarning->y(), LevelScreen::kWarningShownY) << "held for 3 s";
    seconds(1.2);
    EXPECT_DOUBLE_EQ(m->c.componentWarning->y(), LevelScreen::kWarningHiddenY);
    EXPECT_EQ(take(), Lines{});

    // A second refusal mid-slide takes the strip over with its own frame; the map stays usable.
    GameStores::put(Keys::weapon("_damage1Equip"), false);
    // Tier one is now bought but not fitted, so the refusal changes from frame 2 to frame 5. The
    // second tap comes 0.3 s into the slide that the first one began.
    tap(&m->levelButton(16));
    seconds(0.3);
    tap(&m->levelButton(16));
    EXPECT_EQ(m->c.componentWarning->currentFrame(), 5);
    seconds(0.7);
    EXPECT_DOUBLE_EQ(m->c.componentWarning->y(), LevelScreen::kWarningShownY);
    // Damage two is enough for level 16 beside scope one. The mission starts while the strip is
    // still out, and the journal, last emptied before these taps, holds both refusal sounds ahead
    // of the start.
    hold("damage", 2);
    tap(&m->levelButton(16));
    seconds(0.5);
    EXPECT_EQ(take(),
              (Lines{"sound buyErr", "sound buyErr", "sound click1", "music off", "event showTitleScreen",
                     "event hideStartScreen", "event startLevel16", "event closeLevelScreen"}));
}

// Some lines come with the tap and some after a short delay; whether the music stops first differs
// from entry to entry. Menu and free cash finish at once, so their second list is empty.
TEST_F(ScreenTest, MapStartsEachEntryInItsOrder) {
    hold("scope", 4), hold("damage", 4);
    const Lines mission = {"event showTitleScreen", "event hideStartScreen"};
    struct Case {
        const char* what;
        std::function<rt::DisplayNode*(LevelScreen&)> button;
        Lines atOnce, after;
    };
    auto lvl = [](int n) { return [n](LevelScreen& m) -> rt::DisplayNode* { return &m.levelButton(n); }; };
    const Case cases[] = {
        {"plain mission",
         lvl(6),
         {"sound click1", "music off"},
         {"event showTitleScreen", "event hideStartScreen", "event startLevel6", "event closeLevelScreen"}},
        {"gated mission passed",
         lvl(20),
         {"sound click1", "music off"},
         {"event showTitleScreen", "event hideStartScreen", "event startLevel20", "event closeLevelScreen"}},
        {"cutscene 2",
         lvl(13),
         {"sound click1"},
         {"music level6 0.7", "event showIntro2", "event hideStartScreen", "event closeLevelScreen"}},
        {"cutscene 3",
         lvl(18),
         {"sound click1", "music off"},
         {"music level10 0.7", "event showIntro3", "event hideStartScreen", "event closeLevelScreen"}},
        {"information",
         lvl(25),
         {"sound click1", "music off"},
         {"music information 1.3", "event hideStartScreen", "event startLevel25", "event closeLevelScreen"}},
        {"weapons",
         lvl(26),
         {"sound click1", "music off"},
         {"music weapon 0.7", "event hideStartScreen", "event startLevel26", "event closeLevelScreen"}},
        {"race",
         [](LevelScreen& m) -> rt::DisplayNode* { return m.c.raceButton; },
         {"sound click1"},
         {"music race 1", "event showRaceScreen", "event closeLevelScreen"}},
        {"casino",
         [](LevelScreen& m) -> rt::DisplayNode* { return m.c.casinoButton; },
         {"sound click1"},
         {"music casino 0.5", "event showCasinoScreen", "event closeLevelScreen"}},
        {"home",
         [](LevelScreen& m) -> rt::DisplayNode* { return m.c.backButton; },
         {"sound click1"},
         {"event startLevel28", "event closeLevelScreen"}},
        {"menu",
         [](LevelScreen& m) -> rt::DisplayNode* { return m.c.MenuBut; },
         {"sound click2", "music level20 0.7", "event showStartScreen", "event closeLevelScreen"},
         {}},
        {"free cash",
         [](LevelScreen& m) -> rt::DisplayNode* { return m.c.freeCashB; },
         {"sound click1", "event showCashScreen"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root->removeChildren();
        auto m = show<LevelScreen>("LevelScreen");
        m->hideAllLevels();
        // These are the numbered entries the table taps. Level 20 is gated and passes because tier
        // four of both kinds was stored before the loop.
        for (int n : {6, 13, 18, 20, 25, 26})
            m->showLevel(n);
        m->showLevelRace();
        m->showLevelCasino();
        frames(1);
        take();
        tap(c.button(*m));
        EXPECT_EQ(take(), c.atOnce);
        frames(8); // 0.33 s
        EXPECT_EQ(take(), Lines{});
        // Eleven frames in all, about 0.46 s at 24 frames a second: the delayed lines must fall
        // after frame 8 and no later than frame 11, in the listed order.
        frames(3);
        EXPECT_EQ(take(), c.after);
    }
}

TEST_F(ScreenTest, MapShowsItsEntriesAndMoney) {
    GameLogic::_money = 400;
    auto m = show<LevelScreen>("LevelScreen");
    EXPECT_EQ(take(), Lines{"event cacheApplovinVideoAds"});
    EXPECT_EQ(m->c.moneyTxt->text(), "400$");
    GameLogic::_money = 1270;
    m->updateMoneyTxt();
    EXPECT_EQ(m->c.moneyTxt->text(), "1270$");
    GameLogic::_money = std::numeric_limits<int32_t>::max();
    m->updateMoneyTxt();
    EXPECT_EQ(m->c.moneyTxt->text(), "2147483647$");
    EXPECT_LE(GameWorld::drawnWidth(*m->c.moneyTxt), m->c.moneyTxt->boxWidth())
        << "the most money there is shows whole";
    m->hideAllLevels();
    // Level 28 is asked for in place of 5 and 24 in place of 7, so 5 and 7 are never requested and
    // must stay hidden. Asking for 28 and 24 twice must do no harm. The race entry has a call of
    // its own, so no number may bring it up.
    for (int n = 1; n <= 28; ++n)
        m->showLevel(n == 5 ? 28 : n == 7 ? 24 : n);
    for (int n : {1, 2, 3, 6, 20, 25, 26})
        EXPECT_TRUE(m->levelButton(n).visible()) << n;
    EXPECT_FALSE(m->levelButton(5).visible());
    EXPECT_FALSE(m->levelButton(7).visible());
    EXPECT_FALSE(m->c.raceButton->visible());
    EXPECT_TRUE(m->c.backButton->visible());
    EXPECT_FALSE(m->c.freeCashExclamImg->visible());
}

// The warning strip names the gear that lifts the refusal as the weapon shop's shelves name it: the
// tiers that pass are found by asking the map's own check.
TEST_F(ScreenTest, MapWarningsNameTheShopsGearOfTheTiersThatPass) {
    // A node's texts, left to right on the stage, below `below` when given.
    auto texts = [](rt::DisplayNode& n, double below = -1e9) {
        std::vector<std::pair<double, std::string>> out;
        n.forEachDescendant<rt::TextLabel>([&](rt::TextLabel& t) {
            const rt::Rect b = t.getBounds(nullptr);
            if (b.y > below) out.emplace_back(b.x, t.text());
        });
        std::sort(out.begin(), out.end());
        return out;
    };
    // A shelf's names, left to right, are its tiers 1 to 4; the panel's title stands above them.
    auto shelf = [&](const char* panel) {
        // Art that cannot be made leaves the list empty, and the size checks below then stop the
        // test before a name is used by index. The 20 px margin under the panel's top drops the
        // title.
        std::vector<std::string> names;
        if (auto p = rt::ArtLibrary::current().createAs<rt::DisplayNode>(panel))
            for (const auto& [x, t] : texts(*p, p->getBounds(nullptr).y + 20))
                names.push_back(t);
        return names;
    };
    const auto scopes = shelf("weapscopesPanel"), ammo = shelf("weapdamagePanel");
    ASSERT_EQ(scopes.size(), 4u);
    ASSERT_EQ(ammo.size(), 4u);

    auto m = show<LevelScreen>("LevelScreen");
    rt::Clip& strip = *m->c.componentWarning;
    // Puts the strip on a frame and collects each shelf name that occurs inside one of its labels,
    // since a label may hold other words around the name. The set drops order and repeats.
    auto namesOn = [&](int frame) {
        strip.gotoAndStop(frame);
        std::set<std::string> found;
        for (const auto& [x, t] : texts(strip))
            for (const auto& shelfNames : {scopes, ammo})
                for (const auto& n : shelfNames)
                    if (t.find(n) != std::string::npos) found.insert(n);
        return found;
    };
    for (int level = 1; level <= 20; ++level) {
        GameStores::resetAll();
        // Tier one of each gets past frame 5, so what remains are the refusals that depend on the
        // tier: levels 11, 14, 15 and 16 by the first table.
        hold("scope", 1), hold("damage", 1);
        const int frame = LevelScreen::equipmentRefusal(level);
        if (frame == 0 || frame == 5) continue;
        // Which kind of gear the rule asks for: the one whose best tier alone lifts the refusal.
        GameStores::resetAll();
        hold("scope", 4), hold("damage", 1);
        const bool scopeRule = LevelScreen::equipmentRefusal(level) == 0;
        std::set<std::string> passing;
        for (int tier = 1; tier <= 4; ++tier) {
            GameStores::resetAll();
            // The other kind is held at tier four so that its own tier cannot cause the refusal.
            // Tiers count from 1 and the shelf lists from 0: damage tier 2 passing puts ammo[1] in
            // the set.
            hold(scopeRule ? "scope" : "damage", tier), hold(scopeRule ? "damage" : "scope", 4);
            if (LevelScreen::equipmentRefusal(level) == 0)
                passing.insert((scopeRule ? scopes : ammo)[static_cast<size_t>(tier - 1)]);
        }
        EXPECT_EQ(namesOn(frame), passing) << "level " << level << ", frame " << frame;
    }
    EXPECT_EQ(namesOn(5), std::set<std::string>{}) << "no gear at all: no names";
}
