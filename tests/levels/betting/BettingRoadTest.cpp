// Whole betting rounds in process on the real shell, screens and levels: the select screen as the map's
// entry opens it, a start, the game played to its result, and the shell's settlement in "savegame" and
// on the next select screen; a loss that bankrupts brings the bank's credit and the screen 3 s later.
#include "TablePlay.h"

#include "levels/betting/Level21.h"
#include "screens/CasinoSelectScreen.h"
#include "screens/RaceSelectScreen.h"
#include "shell/ShellFixture.h"

namespace {
class BettingRoad : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        useRealScreensAndLevels();
        // The opening cutscene would cover the screens: a stand-in takes its place.
        auto real = Main::screenMaker();
        Main::screenMaker() = [real](const std::string& cls) -> Main::ScreenPtr {
            if (cls == "IntroScreen") return std::make_shared<TestScreen>(cls);
            return real(cls);
        };
        startWithHost();
    }
    void TearDown() override {
        ShellTest::TearDown();
        Main::resetMakers();
    }

    BetSelectScreen* screen(bool race) const {
        return dynamic_cast<BetSelectScreen*>((race ? st().raceScreen : st().casinoScreen).get());
    }
    GameLevel* level() const { return st().gameSprite->physicsGame->levelArt.get(); }

    // Opens the screen, slides the game in, sets the bet `raises` steps above the lowest, picks, and
    // starts.
    void start(bool race, int game, int raises, int pick) {
        GameStores::resetAll(); // no last bets: the screen starts at the lowest
        send(race ? GameEvent::SHOW_RACE_SCREEN : GameEvent::SHOW_CASINO_SCREEN);
        BetSelectScreen* s = screen(race);
        ASSERT_TRUE(s);
        world.tap(&s->gameButton(game));
        world.seconds(0.8);
        for (int i = 0; i < raises; ++i)
            world.tap(&s->upButton(game));
        if (pick) world.tap(&s->toggle(pick));
        world.tap(&s->startButton(game));
        ASSERT_EQ(st().raceScreen, nullptr) << "the screen closes once the game starts";
        ASSERT_EQ(st().casinoScreen, nullptr);
        ASSERT_TRUE(level());
    }
    // Runs until the money changes (the settlement), at most `limit` frames.
    bool settle(int limit = 3000) {
        const int before = GameLogic::_money;
        for (int f = 0; f < limit && GameLogic::_money == before; ++f)
            frames(1);
        return GameLogic::_money != before;
    }
    void expectSaved(int money, bool race) {
        EXPECT_EQ(GameLogic::_money, money);
        EXPECT_EQ(GameStores::get(Keys::money), money);
        BetSelectScreen* next = screen(race);
        ASSERT_TRUE(next) << "a fresh select screen over the finished game";
        EXPECT_EQ(next->moneyVal().text(), std::to_string(money));
        EXPECT_DOUBLE_EQ(next->panel(1).x(), race ? 109 : 98) << "it opens on the choice of game";
    }
};
} // namespace

TEST_F(BettingRoad, ABetRaceWonAndLost) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        GameLogic::_money = 400;
        start(true, 2, 2, 3); // 200 on car 3
        auto* race = dynamic_cast<Level21*>(level());
        ASSERT_TRUE(race);
        EXPECT_EQ(race->betCarNumber(), 3);
        EXPECT_EQ(GameStores::get(Keys::lastBet2Rac), 200);
        // The others stay on the grid, or the bet car does (and the race ends by the places).
        for (int k = 1; k <= 4; ++k)
            if ((k == 3) != win) race->car(k).body().setActive(false);
        ASSERT_TRUE(settle());
        expectSaved(win ? 600 : 200, true);
        send(GameEvent::CLOSE_RACE_SCREEN);
    }
}

TEST_F(BettingRoad, ACoinTossWonAndLost) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        GameLogic::_money = 100;
        start(false, 1, 3, 2); // 40 on side 2 (tails)
        auto* coin = dynamic_cast<Level23*>(level());
        ASSERT_TRUE(coin);
        EXPECT_TRUE(coin->COIN2_SEL && !coin->COIN1_SEL);
        coin->WIN = win;
        coin->LOSE = !win;
        tableplay::restCoin(*coin, 180);
        ASSERT_TRUE(settle());
        expectSaved(win ? 140 : 60, false);
        send(GameEvent::CLOSE_CASINO_SCREEN);
    }
}

TEST_F(BettingRoad, ADiceThrowWonLostAndDrawn) {
    struct Case {
        int opponent;
        int money; // after; the starting 100 when drawn
    } cases[] = {{15, 150}, {18, 50}, {16, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opponent);
        GameLogic::_money = 100;
        start(false, 2, 4, 0); // 50 on the dice
        auto* dice = dynamic_cast<Level24*>(level());
        ASSERT_TRUE(dice);
        dice->opponentScoreVar = c.opponent;
        tableplay::restDice(*dice, {0, 0, 0}); // 16
        const bool settled = settle(200);
        EXPECT_EQ(settled, c.money != 100);
        if (!settled) {
            EXPECT_TRUE(dice->c.restBut->visible()) << "a draw throws again";
            world.tap(dice->c.restBut);
            ASSERT_TRUE(dynamic_cast<Level24*>(level()));
            EXPECT_NE(dynamic_cast<Level24*>(level())->c.restBut->visible(), true) << "a fresh game";
            EXPECT_EQ(GameLogic::_money, 100);
            continue;
        }
        expectSaved(c.money, false);
        send(GameEvent::CLOSE_CASINO_SCREEN);
    }
}

TEST_F(BettingRoad, ALossThatBankruptsBringsTheCreditAndTheScreenThreeSecondsLater) {
    GameLogic::_money = 150;
    start(true, 2, 1, 0); // all 150 on car 1, chosen when the screen opens
    auto* race = dynamic_cast<Level21*>(level());
    ASSERT_TRUE(race);
    race->car(1).body().setActive(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(GameLogic::_money, 100) << "the bank's credit";
    EXPECT_EQ(GameStores::get(Keys::money), 100);
    EXPECT_TRUE(journal().has("log screen shown paperBankCreditOnceMC"));
    EXPECT_EQ(st().raceScreen, nullptr);
    frames(70);
    EXPECT_EQ(st().raceScreen, nullptr) << "the note plays first";
    frames(4);
    ASSERT_TRUE(screen(true));
    EXPECT_EQ(screen(true)->moneyVal().text(), "100");
}
