// The race and casino select screens: the bets and their arrows, the picks, the refusals by money and
// pick, the requests of each start and of the way back, the warning strip, the panel slides, and the
// bank's credit note and what it lends.
#include "ScreenFixture.h"

#include "game/BetChoice.h"
#include "runtime/display/TextLabel.h"
#include "screens/BetSelectScreen.h"
#include "screens/CasinoSelectScreen.h"
#include "screens/RaceSelectScreen.h"
#include "screens/paperBankCreditOnceMC.h"
#include "shell/BettingMoney.h"

#include <limits>

namespace {
// One screen's bet range and panel places, so the same test body can run for the race and the
// casino. Bets go from lo to hi in equal steps: the race has (300 - 100) / 50 = 4 presses between
// its limits, the casino (100 - 10) / 10 = 9. The last three are the x at which a panel rests: in
// view, or out to either side.
struct Kind {
    const char* cls;
    uint32_t lo, hi, step;
    double centre, left, right;
};
const Kind kRace{"RaceSelectScreen", 100, 300, 50, 109, -320, 530};
const Kind kCasino{"CasinoSelectScreen", 10, 100, 10, 98, -360, 540};

class BetScreens : public ScreenTest {
  protected:
    // Drops whatever an earlier call left on the root, then discards the lines recorded while the
    // new screen opened, so the next take() holds only what the test itself causes. Stored bets
    // must be in place before this call, since the screen shows them as soon as it is open.
    std::shared_ptr<BetSelectScreen> open(const Kind& k) {
        root->removeChildren();
        auto s = show<BetSelectScreen>(k.cls);
        frames(1);
        take();
        return s;
    }
    // Slides the game's panel in, as a player taps its button.
    void slideIn(BetSelectScreen& s, int game) {
        // The wait outlasts the 0.7 s slide, so the panel is at rest before its own buttons are
        // used. The click sound of this tap is thrown away with the rest.
        tap(&s.gameButton(game));
        seconds(0.8);
        take();
    }
};
} // namespace

TEST_F(BetScreens, AFirstVisitShowsTheLowestBetsAndAStoredOneIsKept) {
    GameLogic::_money = 375;
    for (const Kind* k : {&kRace, &kCasino}) {
        SCOPED_TRACE(k->cls);
        GameStores::resetAll();
        auto s = open(*k);
        for (int game = 1; game <= 2; ++game) {
            EXPECT_EQ(s->betText(game).text(), std::to_string(k->lo));
            EXPECT_DOUBLE_EQ(s->downButton(game).alpha(), BetSelectScreen::kShadedAlpha);
            EXPECT_DOUBLE_EQ(s->upButton(game).alpha(), 1);
        }
        EXPECT_EQ(s->moneyVal().text(), "375") << "a plain number";
        // The widest number an int32_t can hold, ten digits. The screen is already open, so
        // updateMoneyTxt has to be called for the label to follow the new value.
        GameLogic::_money = std::numeric_limits<int32_t>::max();
        s->updateMoneyTxt();
        EXPECT_EQ(s->moneyVal().text(), "2147483647");
        EXPECT_LE(GameWorld::drawnWidth(s->moneyVal()), s->moneyVal().boxWidth())
            << "the most money there is shows whole";
        // Put back for the casino's turn in the loop, which expects 375 in its money label too.
        GameLogic::_money = 375;
        EXPECT_EQ(s->moneyWarning().currentFrame(), 1);
        EXPECT_FALSE(s->moneyWarning().isPlaying());
        EXPECT_EQ(s->choice.pick, 1);
        for (int t = 1; t <= s->toggleCount(); ++t)
            EXPECT_EQ(s->toggle(t).currentLabel(), t == 1 ? "_selected" : "_up");
        EXPECT_DOUBLE_EQ(s->panel(1).x(), k->centre);
        EXPECT_DOUBLE_EQ(s->panel(2).x(), k->left);
        EXPECT_DOUBLE_EQ(s->panel(3).x(), k->right);

        const bool race = k == &kRace;
        // The stores are filled only now, after the first visit has been checked on empty ones.
        // The race gets 150 and 300, the casino 20 and 100: one bet between the limits and one at
        // the top, so the second game's up arrow must open shaded.
        GameStores::put(race ? Keys::lastBet1Rac : Keys::lastBet1Cas, static_cast<int>(k->lo + k->step));
        GameStores::put(race ? Keys::lastBet2Rac : Keys::lastBet2Cas, static_cast<int>(k->hi));
        s = open(*k);
        EXPECT_EQ(s->betText(1).text(), std::to_string(k->lo + k->step));
        EXPECT_EQ(s->betText(2).text(), std::to_string(k->hi));
        EXPECT_DOUBLE_EQ(s->upButton(2).alpha(), BetSelectScreen::kShadedAlpha);
        EXPECT_DOUBLE_EQ(s->downButton(2).alpha(), 1);
    }
}

TEST_F(BetScreens, TheArrowsStopAtBothLimits) {
    for (const Kind* k : {&kRace, &kCasino}) {
        for (int game = 1; game <= 2; ++game) {
            SCOPED_TRACE(std::string(k->cls) + " game " + std::to_string(game));
            GameStores::resetAll();
            auto s = open(*k);
            slideIn(*s, game);
            tap(&s->downButton(game));
            EXPECT_EQ(take(), Lines{}) << "at the lowest bet the down arrow does nothing";
            // Exactly the presses that lead from the lowest bet to the highest, 4 for the race and
            // 9 for the casino. Each must sound once, so the expected list is that many equal
            // lines.
            const int steps = static_cast<int>((k->hi - k->lo) / k->step);
            for (int i = 0; i < steps; ++i)
                tap(&s->upButton(game));
            EXPECT_EQ(take(), Lines(static_cast<size_t>(steps), "sound click2"));
            EXPECT_EQ(s->betText(game).text(), std::to_string(k->hi));
            EXPECT_DOUBLE_EQ(s->upButton(game).alpha(), BetSelectScreen::kShadedAlpha);
            EXPECT_DOUBLE_EQ(s->downButton(game).alpha(), 1);
            tap(&s->upButton(game));
            EXPECT_EQ(take(), Lines{}) << "nor the up arrow at the highest";
            EXPECT_EQ(s->betText(game).text(), std::to_string(k->hi));
            tap(&s->downButton(game));
            EXPECT_EQ(take(), Lines{"sound click2"});
            EXPECT_EQ(s->betText(game).text(), std::to_string(k->hi - k->step));
            EXPECT_DOUBLE_EQ(s->upButton(game).alpha(), 1);
            EXPECT_DOUBLE_EQ(s->downButton(game).alpha(), 1);
            // 3 - game names the other game: 2 for 1, and 1 for 2. Its bet has to be still at the
            // lowest after all these presses.
            EXPECT_EQ(s->betText(3 - game).text(), std::to_string(k->lo)) << "each game has its own bet";
        }
    }
}

TEST_F(BetScreens, ATogglePressMovesThePickOrTakesItBack) {
    auto s = open(kRace);
    slideIn(*s, 2);
    tap(&s->toggle(3));
    EXPECT_EQ(s->choice.pick, 3);
    tap(&s->toggle(3));
    EXPECT_EQ(s->choice.pick, 0) << "the selected toggle pressed again leaves none";
    EXPECT_EQ(take(), (Lines{"sound click2", "sound click2"}));
    for (int t = 1; t <= 4; ++t)
        EXPECT_EQ(s->toggle(t).currentLabel(), "_up");
    // From no pick, 4 is chosen and then 2 without releasing 4 first. The pick moves, and the
    // label loop shows that the old toggle lets go by itself.
    tap(&s->toggle(4));
    tap(&s->toggle(2));
    EXPECT_EQ(s->choice.pick, 2);
    for (int t = 1; t <= 4; ++t)
        EXPECT_EQ(s->toggle(t).currentLabel(), t == 2 ? "_selected" : "_up");
}

TEST_F(BetScreens, StartsAreRefusedByMoneyFirstThenByThePick) {
    // What each start sends, in order. The two starts that depend on a pick, the race bet and the
    // coin, send checkRaceBet or checkCasinoBet ahead of the common check; the driven race and the
    // dice go without it.
    const Lines driven = {"sound click1",       "event hideStartScreen", "event checkRace",
                          "event startLevel22", "event showRaceHUD",     "event closeRaceScreen"};
    const Lines betRace = {"sound click1",         "event hideStartScreen", "event checkRaceBet",
                           "event checkRace",      "event startLevel21",    "event showRaceHUD",
                           "event closeRaceScreen"};
    const Lines coin = {"sound click1",      "event hideStartScreen", "event checkCasinoBet",
                        "event checkCasino", "event startLevel23",    "event closeCasinoScreen"};
    const Lines dice = {"sound click1", "event hideStartScreen", "event checkCasino", "event startLevel24",
                        "event closeCasinoScreen"};
    const Lines refused = {"sound buyErr"};
    const Lines credit = {"event casinoCredit"};
    // One start per row. Money equal to the bet is enough: at 250 in the race, three raises make
    // 100 + 3 * 50 = 250 and start, a fourth makes 300 and is refused. Rows without a pick that
    // are also short of money expect the money frame, which fixes the order of the two checks. An
    // empty purse at the casino brings the credit request, not a refusal.
    struct Case {
        const Kind* kind;
        int game;
        int raises; // arrow presses up from the lowest bet
        int money;
        bool picked;
        const Lines* want;
        // Frame 1 is for a bet above the money while the lowest bet could still be paid, and 2 is
        // for no pick. Frame 4 is the race's answer to some money below its lowest bet, even when
        // the bet was raised, as with 99 against 200. Frame 3 covers a race with nothing or a
        // debt, and a casino purse of 5.
        int warning; // the strip's frame, 0 for none
    } cases[] = {
        {&kRace, 1, 4, 250, true, &refused, 1},   {&kRace, 1, 3, 250, true, &driven, 0},
        {&kRace, 1, 0, 0, true, &refused, 3},     {&kRace, 2, 0, 100, false, &refused, 2},
        {&kRace, 2, 1, 100, false, &refused, 1},  {&kRace, 2, 0, 0, false, &refused, 3},
        {&kRace, 2, 0, -50, true, &refused, 3},   {&kRace, 2, 2, 200, true, &betRace, 0},
        {&kRace, 1, 0, 30, true, &refused, 4},    {&kRace, 2, 2, 99, false, &refused, 4},
        {&kCasino, 1, 0, 0, true, &credit, 0},    {&kCasino, 2, 0, 0, true, &credit, 0},
        {&kCasino, 1, 0, 5, true, &refused, 3},   {&kCasino, 1, 0, 50, false, &refused, 2},
        {&kCasino, 1, 1, 10, false, &refused, 1}, {&kCasino, 1, 4, 50, true, &coin, 0},
        {&kCasino, 2, 9, 100, false, &dice, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind->cls) + " game " + std::to_string(c.game) + " money " +
                     std::to_string(c.money) + " raises " + std::to_string(c.raises));
        GameStores::resetAll();
        GameLogic::_money = c.money;
        auto s = open(*c.kind);
        slideIn(*s, c.game);
        for (int i = 0; i < c.raises; ++i)
            tap(&s->upButton(c.game));
        // Toggle 1 is the pick a screen opens with, so pressing it once leaves none. The dice row
        // does this too and still expects a start.
        if (!c.picked && s->toggleCount()) tap(&s->toggle(1));
        take();
        tap(&s->startButton(c.game));
        EXPECT_EQ(take(), *c.want);
        // Frame 1 is also where the strip rests, so the frame alone can't tell a start from a
        // refusal for too high a bet. The strip's height, checked after its slide, can.
        EXPECT_EQ(s->moneyWarning().currentFrame(), c.warning ? c.warning : 1);
        seconds(0.7);
        EXPECT_DOUBLE_EQ(s->moneyWarning().y(),
                         c.warning ? BetSelectScreen::kWarningShownY : BetSelectScreen::kWarningHiddenY);
    }
}

TEST_F(BetScreens, ShortOfTheLowestBetTheStripSaysWhereMoneyComesFrom) {
    // The casino's credit of 30 leaves a race out of reach, and a lost coin toss at 30 leaves the
    // casino's lowest bet out of reach too: lowering is no answer there.
    struct Case {
        const Kind* kind;
        int money, frame;
        std::vector<const char*> says;
    } cases[] = {{&kRace, 30, 4, {"lowest bet", "+ CASH", "casino"}},
                 {&kCasino, 5, 3, {"lowest bet", "+ CASH"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind->cls);
        GameLogic::_money = c.money;
        auto s = open(*c.kind);
        slideIn(*s, 1);
        // The frames expected here hold at the lowest bet, so the case would prove little if a
        // stored bet had opened the screen higher.
        ASSERT_TRUE(s->choice.atLowest(s->choice.betOne));
        tap(&s->startButton(1));
        ASSERT_EQ(s->moneyWarning().currentFrame(), c.frame);
        std::string shown;
        // Joins the text of the visible labels at any depth in the strip, so wording from a hidden
        // label can't satisfy the search.
        s->moneyWarning().forEachDescendant<rt::TextLabel>([&](rt::TextLabel& t) {
            if (t.visible()) shown += t.text();
        });
        EXPECT_EQ(shown.find("lower it"), std::string::npos) << shown;
        for (const char* what : c.says)
            EXPECT_NE(shown.find(what), std::string::npos) << what << " in: " << shown;
    }
}

TEST_F(BetScreens, BackLeavesForTheMapAndOnlyTheRaceScreenSendsTheHudRequest) {
    auto race = open(kRace);
    tap(&race->backButton(1));
    EXPECT_EQ(take(), (Lines{"sound click1", "event hideRaceHUD", "music map 0.6", "event showLevelScreen",
                             "event closeRaceScreen"}));
    auto casino = open(kCasino);
    tap(&casino->backButton(1));
    EXPECT_EQ(take(),
              (Lines{"sound click1", "music map 0.6", "event showLevelScreen", "event closeCasinoScreen"}));
}

TEST_F(BetScreens, PanelsSlideInAndBack) {
    for (const Kind* k : {&kRace, &kCasino}) {
        SCOPED_TRACE(k->cls);
        auto s = open(*k);
        // Rows run in order on one screen, each starting from where the last one left the panels,
        // and hold the x of all three once the slide is over. Game 1 sends the menu panel right
        // and brings panel 2 in from the left; game 2 sends the menu left and brings panel 3 in
        // from the right.
        struct Step {
            std::function<void()> press;
            double p1, p2, p3;
        } steps[] = {
            {[&] { tap(&s->gameButton(1)); }, k->right, k->centre, k->right},
            {[&] { tap(&s->backButton(2)); }, k->centre, k->left, k->right},
            {[&] { tap(&s->gameButton(2)); }, k->left, k->left, k->centre},
            {[&] { tap(&s->backButton(3)); }, k->centre, k->left, k->right},
        };
        for (const auto& st : steps) {
            st.press();
            EXPECT_EQ(take(), Lines{"sound click1"});
            // Half way through the slide, then 0.75 s in all, just past its end. Panel 1 is the
            // one to watch because it moves in all four steps.
            seconds(0.35);
            EXPECT_NE(s->panel(1).x(), st.p1) << "a slide takes 0.7 s";
            seconds(0.4);
            EXPECT_DOUBLE_EQ(s->panel(1).x(), st.p1);
            EXPECT_DOUBLE_EQ(s->panel(2).x(), st.p2);
            EXPECT_DOUBLE_EQ(s->panel(3).x(), st.p3);
            EXPECT_DOUBLE_EQ(s->panel(2).y(), s->panel(1).y()) << "the panels keep their height";
        }
    }
}

TEST_F(BetScreens, TheWarningStripComesDownStaysAndGoesBackUp) {
    GameLogic::_money = 50;
    auto s = open(kRace);
    // Called directly, without sliding the panel in: 50 is below the lowest race bet of 100, so
    // the start is refused. The checks then fall at 0.6, 3.4 and 4.3 s after it.
    s->pressStart(1);
    seconds(0.6);
    EXPECT_DOUBLE_EQ(s->moneyWarning().y(), BetSelectScreen::kWarningShownY);
    seconds(2.8);
    EXPECT_DOUBLE_EQ(s->moneyWarning().y(), BetSelectScreen::kWarningShownY) << "it stays 3 s";
    seconds(0.9);
    EXPECT_DOUBLE_EQ(s->moneyWarning().y(), BetSelectScreen::kWarningHiddenY);

    // A second refusal while it shows switches the frame and starts the slides again.
    s->pressStart(1);
    seconds(1);
    // Takes back the opening pick, and the money now covers the bet, so this refusal is for the
    // pick and must change the frame.
    s->choice.press(1);
    GameLogic::_money = 500;
    s->pressStart(2);
    EXPECT_EQ(s->moneyWarning().currentFrame(), BetSelectScreen::NoPick);
    // This is 4.3 s after the earlier refusal, when its strip would already be up again as shown
    // above. Still being down proves that the new refusal restarted the wait.
    seconds(3.3);
    EXPECT_DOUBLE_EQ(s->moneyWarning().y(), BetSelectScreen::kWarningShownY);
    seconds(1);
    EXPECT_DOUBLE_EQ(s->moneyWarning().y(), BetSelectScreen::kWarningHiddenY);
}

TEST_F(BetScreens, TheBanksCreditNotePlaysThreeSecondsAndGoes) {
    auto note = show<paperBankCreditOnceMC>("paperBankCreditOnceMC");
    ASSERT_TRUE(note);
    note->play();
    // Two frames short of the last the note must still hang on the root; two more take it off and
    // stop it. The test's shared pointer keeps it alive, so it can be examined after its removal.
    frames(paperBankCreditOnceMC::kLastFrame - 2);
    EXPECT_EQ(note->parent(), root.get());
    frames(2);
    EXPECT_EQ(note->parent(), nullptr);
    EXPECT_FALSE(note->isPlaying());
}

TEST_F(BetScreens, TheBanksCreditNoteSaysWhatItLends) {
    auto note = show<paperBankCreditOnceMC>("paperBankCreditOnceMC");
    ASSERT_TRUE(note);
    note->gotoAndStop(paperBankCreditOnceMC::kLastFrame / 2);
    std::string words;
    // The line break after each label keeps digits of neighbouring labels from joining into an
    // amount. An amount and its dollar sign must therefore stand in one label.
    note->forEachDescendant<rt::TextLabel>([&](rt::TextLabel& t) { words += t.text() + "\n"; });
    // The amounts come from the constants the game uses, so changing one without the note's
    // wording fails here.
    for (int lent : {BettingMoney::kLossCredit, BettingMoney::kCasinoCredit})
        EXPECT_NE(words.find(std::to_string(lent) + "$"), std::string::npos) << lent << " in:\n" << words;
}
