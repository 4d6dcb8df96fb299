/*
 * Runs one throw of three dice against a score drawn beforehand. setUp draws that score, turns the
 * dice at random and arms the contact rules; shoot() opens the cup and starts a timeout. onFrame
 * waits for a table contact and three resting dice, then calls judgeThrow once, which turns
 * rotations into faces and compares the sums. Ties, dice that lie askew and throws that take too
 * long end in a restart offer.
 */
#include "levels/betting/Level24.h"

#include "events/GameEvent.h"
#include "kit/kinds/boxSens1.h"
#include "levels/betting/RestingSide.h"
#include "levels/betting/WeightedDraw.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tweener.h"
#include "services/sounds.h"

#include <cmath>
#include <numbers>

RT_REGISTER_CLASS(Level24, "Level24");

namespace {
const BettingDef kDice = {.mission = {.hud = HudRequest::Never, .touchPoints = true},
                          .winEvent = GameEvent::SHOW_CASINO_SCREEN_WIN,
                          .loseEvent = GameEvent::SHOW_CASINO_SCREEN_LOSE};

// The sums three dice showing 1, 3, 4 or 6 can make; the weights add up to 38.2.
constexpr WeightedDraw::Entry kOpponent[] = {{3, 3},  {5, 4},  {6, 4},  {7, 4},  {8, 4.2}, {9, 3},  {10, 3},
                                             {11, 3}, {12, 4}, {13, 2}, {14, 1}, {15, 1},  {16, 1}, {18, 1}};

struct Layout {
    int flat, over, clockwise, counter;
};
// Opposite sides add up to 7 in both layouts (4 and 3, 6 and 1); B is A given a quarter turn.
constexpr Layout kLayoutA{4, 3, 6, 1};
constexpr Layout kLayoutB{6, 1, 4, 3};
} // namespace

Level24::Level24(const rt::SymbolDef* symbol) : CasinoTable(symbol, kDice, &c) {}

int Level24::face(int die, double rotation) {
    const Layout& l = die == 1 ? kLayoutA : kLayoutB;
    switch (RestingSide::of(rotation)) {
    case RestingSide::Side::Flat:
        return l.flat;
    case RestingSide::Side::Over:
        return l.over;
    case RestingSide::Side::Clockwise:
        return l.clockwise;
    case RestingSide::Side::Counter:
        return l.counter;
    default:
        // No layout contains 0, so judgeThrow can use it as the sign of a die without a readable
        // face.
        return 0;
    }
}

int Level24::opponentFor(double r) {
    return WeightedDraw::pick(kOpponent, r);
}

rt::PhysicsBody& Level24::die(int n) const {
    return n == 1 ? *c.dice1 : n == 2 ? *c.dice2 : *c.dice3;
}

void Level24::setUp() {
    showHintOnce(*c.tutorDiceMC, Marks::tutorDice);
    opponentScoreVar = opponentFor(rt::Random::uniform());
    c.opponentScore->setText(std::to_string(opponentScoreVar));
    c.armCasino->stop();
    setUpRestart(*c.restBut);
    for (int n = 1; n <= 3; ++n) {
        // The angle is drawn in whole degrees, but setAngle takes radians: 90 becomes about 1.571.
        const int degrees = RestingSide::wholeDegrees(rt::Random::range(-180, 180));
        die(n).setAngle(degrees * std::numbers::pi / 180);
    }
    std::vector<ContactRule> rules;
    // The three rules share one flag, so a single die on the table is enough; onFrame still waits
    // for all three to rest.
    for (int n = 1; n <= 3; ++n)
        rules.push_back({die(n), Touch::kind<boxSens1>(), [this] { TABLE_DICE = true; }});
    onContacts(std::move(rules));
    c.shootBut->buttonMode = true;
    c.shootBut->mouseChildren = false;
    c.shootBut->addEventListener(
        rt::ev::TouchTap, [this](rt::TreeEvent&) { shoot(); }, rt::Owner(*this));
    if (auto* s = stage())
        listenWhileShown(
            s->enterFrame, [this] { onFrame(); }, 10);
}

void Level24::shoot() {
    if (SHOT) return;
    SHOT = true;
    sounds::PlaySnd("click1");
    c.shootBut->setVisible(false);
    c.armCasino->play();
    // The lid's part leaves the world with it, and the dice can fall out.
    c.topGlass->removeFromParent();
    // The timeout only offers the restart. Dice that settle later are still judged, and a win or
    // loss then takes the button away again.
    rt::Tweener::delayedCall(rt::Owner(*this), kThrowTimeout, [this] {
        if (CHECK_COIN_SIDE) return;
        rt::Log::line("dice", "the throw was not judged in time: restart offered");
        offerRestart();
    });
}

void Level24::onFrame() {
    // As with the coin, these flags are true while a die is awake, so all three must be false
    // before judging.
    SLEEP_DICE1 = die(1).isAwake();
    SLEEP_DICE2 = die(2).isAwake();
    SLEEP_DICE3 = die(3).isAwake();
    if (TABLE_DICE && !SLEEP_DICE1 && !SLEEP_DICE2 && !SLEEP_DICE3 && !CHECK_COIN_SIDE) {
        judgeThrow();
        CHECK_COIN_SIDE = true;
    }
}

void Level24::judgeThrow() {
    if (!judge()) return;
    int* scores[] = {&score1, &score2, &score3};
    for (int n = 1; n <= 3; ++n) {
        *scores[n - 1] = face(n, die(n).rotation());
        if (*scores[n - 1] == 0) DICE_INCORRECT = true;
    }
    if (DICE_INCORRECT) {
        offerRestart();
        return;
    }
    // With die 1 flat (4), die 2 flat (6) and die 3 over (1) the sum is 11: it beats 9, loses to
    // 13 and ties with 11.
    scoreAll = score1 + score2 + score3;
    c.playerCasinoScore->setText(std::to_string(scoreAll));
    if (scoreAll == opponentScoreVar)
        offerRestart();
    else
        resultLater(scoreAll > opponentScoreVar);
}
