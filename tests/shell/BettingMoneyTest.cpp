/*
 * Follows the player's money through the race and casino games: a select screen takes the bets, a
 * check event hands them to the shell, a level starts, and a result event settles the money, the
 * save, the achievement counters and any bank credit. The tests send the same events the screens
 * send and read the outcome from GameLogic, GameStores and the journal. The journal is cleared
 * just before the event under test, because opening a game already logs screens being made.
 * Counters are compared as differences, since they add up within a test.
 */
#include "Shell2Fixture.h"

#include "shell/BettingMoney.h"

#include <limits>

namespace {
class Betting : public Shell2Test {
  protected:
    void SetUp() override {
        Shell2Test::SetUp();
        startWithHost();
    }
    // Gives -1 for an id the achievement table lacks, which keeps it apart from a counter still at
    // 0.
    int count(const char* id) const { return ach::db.count(id) ? ach::db.at(id).cntCur : -1; }
    // A game started from its select screen with these bets, as the screens send it.
    void startGame(const char* showScreen, const char* level, uint32_t one, uint32_t two) {
        // The order matters: showing creates the select screen, so its choice can be filled in
        // only afterwards; the check event then copies the bets out of that choice, and the screen
        // is closed last, once the level has been asked for.
        send(showScreen);
        const bool race = std::string(showScreen) == GameEvent::SHOW_RACE_SCREEN;
        // Binds to the fixture's own pointer, and sendFrom passes that screen as the sender, as a
        // press on it would.
        auto& screen = race ? raceScreen : casinoScreen;
        screen->choice.betOne = one;
        screen->choice.betTwo = two;
        sendFrom(screen, race ? GameEvent::CHECK_RACE : GameEvent::CHECK_CASINO);
        send(level);
        send(race ? GameEvent::CLOSE_RACE_SCREEN : GameEvent::CLOSE_CASINO_SCREEN);
    }
};
} // namespace

TEST_F(Betting, SettlementTable) {
    // Levels 22 and 23 settle bet one, levels 21 and 24 bet two, so the "2" in a result's name
    // means bet two for races but bet one for the casino. A credit replaces the balance instead of
    // adding to it: in the sixth row 50 - 90 = -40 becomes 100, not 60. A loss that leaves money,
    // such as 200 - 100 = 100, brings neither credit nor counter.
    const struct {
        const char* screen;
        const char* level;
        const char* result;
        int money;
        uint32_t one, two;
        int after; // money once settled (after any credit)
        const char* counter;
        bool credit;
        const char* next;
    } table[] = {
        {GameEvent::SHOW_RACE_SCREEN, GameEvent::START_LEVEL_22, GameEvent::SHOW_RACE_SCREEN_LOSE, 150, 150,
         100, 100, "bankrupt", true, "RaceSelectScreen"},
        {GameEvent::SHOW_RACE_SCREEN, GameEvent::START_LEVEL_21, GameEvent::SHOW_RACE_SCREEN2_LOSE, 200, 300,
         100, 100, "", false, "RaceSelectScreen"},
        {GameEvent::SHOW_RACE_SCREEN, GameEvent::START_LEVEL_22, GameEvent::SHOW_RACE_SCREEN_WIN, 200, 300,
         100, 500, "drive", false, "RaceSelectScreen"},
        {GameEvent::SHOW_RACE_SCREEN, GameEvent::START_LEVEL_21, GameEvent::SHOW_RACE_SCREEN2_WIN, 200, 100,
         250, 450, "drive", false, "RaceSelectScreen"},
        {GameEvent::SHOW_CASINO_SCREEN, GameEvent::START_LEVEL_23, GameEvent::SHOW_CASINO_SCREEN2_WIN, 50, 40,
         90, 90, "oneArmBand", false, "CasinoSelectScreen"},
        {GameEvent::SHOW_CASINO_SCREEN, GameEvent::START_LEVEL_24, GameEvent::SHOW_CASINO_SCREEN_LOSE, 50, 40,
         90, 100, "bankrupt", true, "CasinoSelectScreen"},
        {GameEvent::SHOW_CASINO_SCREEN, GameEvent::START_LEVEL_23, GameEvent::SHOW_CASINO_SCREEN2_LOSE, 50,
         40, 90, 10, "", false, "CasinoSelectScreen"},
    };
    for (const auto& row : table) {
        GameLogic::_money = row.money;
        startGame(row.screen, row.level, row.one, row.two);
        // Taken after the game has started, so that the differences below cover the settlement
        // alone.
        const int bankrupt = count("bankrupt"), drive = count("drive"), casino = count("oneArmBand");
        journal().clear();
        send(row.result);
        EXPECT_EQ(GameLogic::_money, row.after) << row.result;
        EXPECT_EQ(GameStores::get(Keys::money), row.after) << row.result;
        EXPECT_TRUE(journal().has("log store flushed savegame")) << row.result;
        EXPECT_EQ(count("bankrupt") - bankrupt, row.counter == std::string("bankrupt") ? 1 : 0) << row.result;
        EXPECT_EQ(count("drive") - drive, row.counter == std::string("drive") ? 1 : 0) << row.result;
        EXPECT_EQ(count("oneArmBand") - casino, row.counter == std::string("oneArmBand") ? 1 : 0)
            << row.result;
        // Compared both ways: a missing clip fails a row with credit, and an unexpected clip fails
        // a row without.
        EXPECT_EQ(journal().has("make paperBankCreditOnceMC"), row.credit) << row.result;
        const std::string made = std::string("make ") + row.next;
        if (row.credit) {
            EXPECT_FALSE(journal().has(made)) << "the screen waits for the credit clip";
            EXPECT_FALSE(held()->mouseChildren) << "the finished game takes no input meanwhile";
            // The next screen must still be absent after 71 frames and present after 73, which
            // pins the length of the wait to within two frames.
            frames(71);
            EXPECT_FALSE(journal().has(made));
            frames(2);
        }
        EXPECT_TRUE(journal().has(made)) << row.result;
        EXPECT_TRUE(journal().has(std::string(row.next) + ".updateMoneyTxt(0)")) << row.result;
        EXPECT_TRUE(held()->mouseChildren);
        // Closes the select screen that the settlement opened, so the next row starts by opening
        // its own.
        send(row.next == std::string("RaceSelectScreen") ? GameEvent::CLOSE_RACE_SCREEN
                                                         : GameEvent::CLOSE_CASINO_SCREEN);
    }
}

// Losing 100 of 100 leaves 0 and starts a credit, whose end would normally open the race select
// screen. Leaving for the map has to cancel that opening but not the credit.
TEST_F(Betting, AGameLeftDuringTheCreditGetsNoSelectScreen) {
    GameLogic::_money = 100;
    startGame(GameEvent::SHOW_RACE_SCREEN, GameEvent::START_LEVEL_22, 100, 100);
    journal().clear();
    send(GameEvent::SHOW_RACE_SCREEN_LOSE);
    send(GameEvent::SHOW_LEVEL_SCREEN); // the map unloads the finished race
    // Longer than the 73 frames by which the settlement table expects the screen, so a late
    // opening would be caught.
    frames(80);
    EXPECT_FALSE(journal().has("make RaceSelectScreen"));
    EXPECT_EQ(st().raceScreen, nullptr);
    EXPECT_EQ(GameLogic::_money, 100);
}

TEST_F(Betting, EnteringTheCasinoWithoutMoneyGivesThirty) {
    // Zero and below are topped up to exactly 30, so -40 gives 30 and not -10, while a balance of
    // 1 is left alone.
    for (int money : {0, -40, 1}) {
        GameLogic::_money = money;
        const int bankrupt = count("bankrupt");
        journal().clear();
        send(GameEvent::SHOW_CASINO_SCREEN);
        const bool credit = money <= 0;
        EXPECT_EQ(GameLogic::_money, credit ? 30 : money);
        EXPECT_EQ(count("bankrupt") - bankrupt, credit ? 1 : 0);
        // The money text is refreshed once on opening and once more after the credit, otherwise
        // the screen would keep showing the old balance.
        EXPECT_EQ(journal().count("CasinoSelectScreen.updateMoneyTxt(0)"), credit ? 2 : 1);
        if (credit) {
            EXPECT_EQ(GameStores::get(Keys::money), 30);
            ASSERT_TRUE(journal().has("make paperBankCreditOnceMC"));
            // The screen has to exist before the credit clip is made.
            EXPECT_LT(journal().at("make CasinoSelectScreen"), journal().at("make paperBankCreditOnceMC"));
        }
        send(GameEvent::CLOSE_CASINO_SCREEN);
    }
}

TEST_F(Betting, StartsCopyTheBetsAndTheChoiceAndSaveTheLastBets) {
    auto& g = *st().gameSprite;
    send(GameEvent::SHOW_RACE_SCREEN);
    raceScreen->choice.press(3);
    sendFrom(raceScreen, GameEvent::CHECK_RACE_BET);
    EXPECT_TRUE(!g.CAR1_SEL && !g.CAR2_SEL && g.CAR3_SEL && !g.CAR4_SEL) << "the chosen car only";
    // Pressing the chosen car again clears the choice, so this check event arrives with nothing
    // chosen and must leave the earlier selection standing.
    raceScreen->choice.press(3);
    sendFrom(raceScreen, GameEvent::CHECK_RACE_BET);
    EXPECT_TRUE(g.CAR3_SEL) << "none chosen: unchanged";
    raceScreen->choice.betOne = 150;
    raceScreen->choice.betTwo = 300;
    // This event carries the amounts: it copies both bets to the shell and saves them as the last
    // bets, before any level starts.
    sendFrom(raceScreen, GameEvent::CHECK_RACE);
    EXPECT_EQ(st().betRacOne, 150u);
    EXPECT_EQ(st().betRacTwo, 300u);
    EXPECT_EQ(GameStores::get(Keys::lastBet1Rac), 150);
    EXPECT_EQ(GameStores::get(Keys::lastBet2Rac), 300);

    send(GameEvent::SHOW_CASINO_SCREEN);
    casinoScreen->choice.press(2);
    sendFrom(casinoScreen, GameEvent::CHECK_CASINO_BET);
    EXPECT_TRUE(!g.COIN1_SEL && g.COIN2_SEL);
    casinoScreen->choice.press(2);
    sendFrom(casinoScreen, GameEvent::CHECK_CASINO_BET);
    EXPECT_TRUE(!g.COIN1_SEL && g.COIN2_SEL) << "none chosen: unchanged";
    casinoScreen->choice.press(1);
    sendFrom(casinoScreen, GameEvent::CHECK_CASINO_BET);
    EXPECT_TRUE(g.COIN1_SEL && !g.COIN2_SEL);
    casinoScreen->choice.betOne = 20;
    casinoScreen->choice.betTwo = 70;
    sendFrom(casinoScreen, GameEvent::CHECK_CASINO);
    EXPECT_EQ(GameStores::get(Keys::lastBet1Cas), 20);
    EXPECT_EQ(GameStores::get(Keys::lastBet2Cas), 70);
    EXPECT_EQ(st().betCasOne, 20u);
    EXPECT_EQ(st().betCasTwo, 70u);
}

TEST_F(Betting, MoneyNeverWrapsAndANegativeBalancePassesNoBet) {
    constexpr auto kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(GameLogic::sumMoney(kMax, 300), kMax);
    EXPECT_EQ(GameLogic::sumMoney(kMin + 10, -300), kMin);
    // Adding these two would overflow even 64 bits, so the limit has to hold without first forming
    // the plain sum.
    EXPECT_EQ(GameLogic::sumMoney(kMax, std::numeric_limits<int64_t>::max()), kMax);
    EXPECT_EQ(GameLogic::sumMoney(-50, 100), 50);
    // Bets are unsigned: a balance of -100 converted to 32 unsigned bits would be 4294967196 and
    // would cover any bet here.
    EXPECT_FALSE(BetChoice::affordable(-100, 10));
    EXPECT_FALSE(BetChoice::affordable(99, 100));
    EXPECT_TRUE(BetChoice::affordable(100, 100));
    EXPECT_TRUE(BetChoice::affordable(kMax, 300));

    // A dice win at the top of the range keeps the top, in memory and in the save.
    GameLogic::_money = kMax;
    startGame(GameEvent::SHOW_CASINO_SCREEN, GameEvent::START_LEVEL_24, 10, 10);
    send(GameEvent::SHOW_CASINO_SCREEN_WIN);
    EXPECT_EQ(GameLogic::_money, kMax);
    EXPECT_EQ(GameStores::getRaw(Store::Save, "_money"), kMax);
    // Five below the top, a win of 300 would overshoot by 295, so the clamp is also tested from a
    // balance that can still grow.
    GameLogic::_money = kMax - 5;
    startGame(GameEvent::SHOW_RACE_SCREEN, GameEvent::START_LEVEL_22, 300, 100);
    send(GameEvent::SHOW_RACE_SCREEN_WIN);
    EXPECT_EQ(GameLogic::_money, kMax);
    EXPECT_EQ(GameStores::getRaw(Store::Save, "_money"), kMax);
}

TEST_F(Betting, TheCasinoScreensCreditIsTheShellsToGiveAndStore) {
    // A positive balance on entry avoids the entry credit; the money is then set to 0 with the
    // screen open, so the credit counted below comes from the screen's own request.
    GameLogic::_money = 20;
    send(GameEvent::SHOW_CASINO_SCREEN);
    GameLogic::_money = 0;
    const int bankrupt = count("bankrupt");
    journal().clear();
    sendFrom(casinoScreen, GameEvent::CASINO_CREDIT);
    EXPECT_EQ(GameLogic::_money, BettingMoney::kCasinoCredit);
    EXPECT_EQ(GameStores::get(Keys::money), BettingMoney::kCasinoCredit);
    EXPECT_TRUE(journal().has("log store flushed savegame"));
    EXPECT_EQ(count("bankrupt") - bankrupt, 1);
    EXPECT_TRUE(journal().has("make paperBankCreditOnceMC"));
    EXPECT_TRUE(journal().has("CasinoSelectScreen.updateMoneyTxt(0)"));
    EXPECT_FALSE(journal().has("make CasinoSelectScreen")) << "the player stays on the open screen";
}
