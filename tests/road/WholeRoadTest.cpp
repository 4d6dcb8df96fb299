// The whole game from an empty data folder, played by one script through the real binary as a player
// who does everything once: the opening, a new game, the training and the phone scene, then every story
// mission in order from the hub and its map, with each dossier taken in the information shop, the
// weapon shop's tutorial and later its scope and damage item for the missions that ask for them, the
// bet race, the coin and the dice on the way, every story cutscene watched to its end and the rate
// prompt put off once and refused once; the story's end earns "mistake", the start menu's chapter button
// asks for the rating, and the chapter is played to its end. The stores and achievements are read back.
#include "support/Roads.h"

#include "game/StoryTable.h"
#include "levels/hub/DossierTable.h"
#include "screens/IntroScreen.h"

#include <utility>

using namespace hosttest;

namespace {

void watch(Script& s, int cutscene) {
    s.wait(IntroScreen::cutscene(cutscene)->endFrame);
}

void informationShop(Script& s) {
    s.at(30, "tap @level_25").at(40, "tap @persBut1MC").at(15, "tap @buyButton").at(30, "tap @homeButMC");
}

// Opens a drawer of the weapon shop and drops one of its items on the group's slot.
void fit(Script& s, const std::string& drawer, const std::string& item, const std::string& slot) {
    s.at(20, "tap @" + drawer).at(30, "align @" + item + " @" + item + " @" + slot + " 8");
}

void weaponShopTutorial(Script& s) {
    s.at(30, "tap @level_26").wait(20);
    fit(s, "buttonHor", "scope2", "scopeTarget");
    s.at(20, "tap @buyButton").at(20, "tap @homeButMC");
}

// The scope tier 3 and the damage tier 4 that the later missions ask for, fitted and bought.
void weaponShopUpgrade(Script& s) {
    s.at(30, "tap @level_26").wait(20);
    fit(s, "buttonHor", "scope3", "scopeTarget");
    s.at(20, "tap @backButtonMC").wait(10);
    fit(s, "buttonDam", "damage4", "damageTarget");
    s.at(20, "tap @buyButton").at(20, "tap @homeButMC");
}

// From the map: a bet on race car 3, then the coin and the dice in the casino, each from a fresh select
// screen, and back to the map.
void bettingGames(Script& s) {
    s.at(30, "tap @raceButton").at(30, "tap @raceSelect2").at(25, "tap @car3Bet");
    s.at(5, "tap @RaceSelectScreen/view/raceScr3/upButton")
        .at(5, "tap @RaceSelectScreen/view/raceScr3/startButton");
    s.at(720, "tap @RaceSelectScreen/view/raceScr1/backButton");
    s.at(30, "tap @casinoButton").at(30, "tap @casinoSelect1").at(25, "tap @coin2Bet");
    s.at(5, "tap @CasinoSelectScreen/view/casinoScr2/upButton");
    s.at(5, "tap @CasinoSelectScreen/view/casinoScr2/startButton").at(30, "drag 105 160 110 80 1");
    s.at(200, "tap @casinoSelect2").at(25, "tap @CasinoSelectScreen/view/casinoScr3/startButton");
    s.at(30, "tap @shootBut").at(500, "tap @CasinoSelectScreen/view/casinoScr1/backButton");
}

std::string wholeRoad() {
    Script s;
    // A first start plays the opening in full; the start button's fade, then cutscene 1.
    s.at(960, "tap @startButton").wait(25);
    watch(s, 1);
    trainingAndPhoneScene(s);
    for (int progress = 0; progress < 20; ++progress) {
        if (progress == 13) watch(s, 4);
        if (progress == 16) watch(s, 5);
        if (progress == 7) s.at(30, "tap @laterRateB");
        if (progress == 12) s.at(30, "tap @noRateB");
        hubToMap(s);
        if (progress == 3) weaponShopTutorial(s);
        if (progress == 7) weaponShopUpgrade(s);
        if (DossierTable::atProgress(progress)) informationShop(s);
        if (progress == 12) bettingGames(s);
        missionFromTheMap(s, StoryTable::atStory(progress + 1)->level, 32, true);
    }
    // The story's end: cutscene 6, the credits, and the hub's menu button.
    watch(s, 6);
    watch(s, 99);
    s.at(40, "tap @MenuBut");
    chapterFromTheMenu(s);
    s.at(40, "quit");
    return s.text();
}

// The log lines the road must pass, in this order.
std::vector<std::string> milestones() {
    std::vector<std::string> out{"event startGameAfterIntro", "level loaded Level27 start",
                                 "event intro1Finished", "level loaded Level28 start"};
    for (int k = 1; k <= 20; ++k) {
        const int level = StoryTable::atStory(k)->level;
        if (k == 4 || k == 8) out.push_back("level loaded Level26 start");
        if (DossierTable::atProgress(k - 1)) out.push_back("level loaded Level25 start");
        if (k == 13)
            for (const char* game : {"Level21", "Level23", "Level24"})
                out.push_back(std::string("level loaded ") + game + " start");
        if (level == 13) out.push_back("event showIntro2");
        if (level == 18) out.push_back("event showIntro3");
        out.push_back("level loaded " + StoryTable::className(level) + " start");
        out.push_back("event level" + std::to_string(k) + "Passed");
        if (k == 13) out.push_back("event showIntro4");
        if (k == 16) out.push_back("event showIntro5");
    }
    for (const char* step : {"event showIntro6", "ach earned cinema", "event showIntroCredits",
                             "event showStartScreen", "event showScreenDLC2", "event startNewGameDLC"})
        out.push_back(step);
    for (int k = 1; k <= 5; ++k)
        out.push_back("event level" + std::to_string(k) + "PassedDLC");
    for (const char* step : {"ach earned cop1", "event showScreenDLC1", "event continueGameDLC"})
        out.push_back(step);
    return out;
}

// What the three bets left: the race on car 3 (150), the coin (20) and the dice (10), won or lost.
int settled(const GameRun& run) {
    int money = 400;
    for (const auto& [game, bet] :
         {std::pair{"showRace2Screen", 150}, {"showCasinoScreen2", 20}, {"showCasinoScreen", 10}}) {
        const bool won = run.has(std::string("event ") + game + "Win\n"),
                   lost = run.has(std::string("event ") + game + "Lose\n");
        EXPECT_NE(won, lost) << game << ": one result";
        money += won ? bet : -bet;
    }
    return money;
}

} // namespace

TEST(WholeRoad, EveryMissionFromAnEmptyDataFolderToTheChaptersEnd) {
    // About 37 500 frames: a quarter of a minute, four in a sanitizer build. The seed decides the bets
    // and the dice, which must not come out even (a draw throws again).
    const GameRun run = playGame({.script = wholeRoad(),
                                  .options = {"--screen", "480x320"},
                                  .seed = 4,
                                  .timeout = std::chrono::seconds(1200),
                                  .readBack = {{"savegame", ""},
                                               {"savegameDLC", ""},
                                               {"myAch", "/"},
                                               {"countForAch", "/"},
                                               {"countForDLC", "/"}}});
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> log = logLines(run.log);
    size_t at = 0;
    for (const std::string& step : milestones()) {
        const size_t next = findLine(log, step, at);
        ASSERT_NE(next, std::string::npos) << "missing after line " << at << ": " << step;
        at = next + 1;
    }
    EXPECT_EQ(findLine(log, "event endGame"), std::string::npos) << "no mission was lost";

    const nlohmann::json& story = run.stores.at("savegame");
    EXPECT_EQ(run.levelPassed(), 20) << story.dump();
    EXPECT_EQ(run.number("savegame", "_personBuy"), StoryTable::kDossiers);
    EXPECT_EQ(run.money(), settled(run));
    for (const char* key : {"intro4_isShown", "intro5_isShown", "intro6_isShown", "_scope2Buy", "_scope3Buy",
                            "_scope3Equip", "_damage4Buy", "_damage4Equip", "_recoil1Equip"})
        EXPECT_EQ(story.value(key, false), true) << key;
    EXPECT_EQ(story.value("_scope1Equip", true), false) << "scope 3 took the slot";
    const nlohmann::json& chapter = run.stores.at("savegameDLC");
    EXPECT_EQ(chapter,
              nlohmann::json({{"_levelPassedDLC", 5}, {"intro8_isShown", true}, {"intro9_isShown", true}}));

    const nlohmann::json& achs = run.stores.at("myAch")["cookie"];
    for (const char* id :
         {"lev1", "interrog", "testar", "xgames", "cinema", "mistake", "sniper", "cop1", "cop3"})
        EXPECT_EQ(achs.value(std::string("key_") + id + "_active", false), true) << id << " " << achs.dump();
    for (const char* id : {"killCitiz", "hunt", "misog", "cop2", "bankrupt"})
        EXPECT_FALSE(achs.contains(std::string("key_") + id + "_active")) << id;
    const nlohmann::json& marks = run.stores.at("countForAch")["cookie"];
    for (const char* k : {"key_cutscene0", "key_cutscene6", "key_cutsceneDaughter", "key_rateAppNo"})
        EXPECT_TRUE(marks.contains(k)) << k << " " << marks.dump();
    EXPECT_FALSE(marks.contains("key_rateAppYes"));
    const nlohmann::json& chapterMarks = run.stores.at("countForDLC")["cookie"];
    for (const char* k : {"key_rateAppDLC", "key_cutscene7", "key_cutscene8", "key_cutscene9"})
        EXPECT_TRUE(chapterMarks.contains(k)) << k << " " << chapterMarks.dump();
}
