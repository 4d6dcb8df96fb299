/*
 * Decides the coin game by a draw and uses the physics only to tell when the drawn face may be
 * shown. setUp fixes the face, WIN and LOSE before the coin moves; the contact rules then latch
 * FINGER_COIN and TABLE_COIN. onFrame waits for both and for the coin to rest, then has judgeToss
 * show the face and pass on WIN, or offer a restart.
 */
#include "levels/betting/Level23.h"

#include "events/GameEvent.h"
#include "kit/kinds/boxDyn.h"
#include "kit/kinds/boxSens1.h"
#include "levels/betting/RestingSide.h"
#include "levels/betting/WeightedDraw.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Random.h"
#include "runtime/display/Stage.h"

RT_REGISTER_CLASS(Level23, "Level23");

namespace {
const BettingDef kCoin = {.mission = {.hud = HudRequest::Never, .touchPoints = false},
                          .winEvent = GameEvent::SHOW_CASINO_SCREEN2_WIN,
                          .loseEvent = GameEvent::SHOW_CASINO_SCREEN2_LOSE};
// Face frame 2 is side 1's, frame 1 side 2's; the side bet on comes up three times in four.
constexpr WeightedDraw::Entry kSideOne[] = {{0, 1}, {1, 3}};
constexpr WeightedDraw::Entry kSideTwo[] = {{0, 3}, {1, 1}};
} // namespace

Level23::Level23(const rt::SymbolDef* symbol) : CasinoTable(symbol, kCoin, &c) {}

int Level23::drawFace(int side, double r) {
    return WeightedDraw::pick(side == 1 ? std::span(kSideOne) : std::span(kSideTwo), r);
}

void Level23::setUp() {
    showHintOnce(*c.tutorCoinMC, Marks::tutorCoin);
    setUpRestart(*c.restBut);
    c.coinSide1MC->setVisible(false);
    c.coinSide2MC->setVisible(false);
    c.coinCasIconMC->stop();
    rt::PhysicsBody& coin = *c.coinCasino;
    onContacts({{coin, Touch::kind<boxDyn>(), [this] { FINGER_COIN = true; }},
                {coin, Touch::kind<boxSens1>(), [this] { TABLE_COIN = true; }}});
    // The icon shows the face of the side bet on: frame 2 side 1's, frame 1 side 2's.
    const int side = betSide();
    c.coinCasIconMC->gotoAndStop(side == 1 ? 2 : 1);
    opponentScoreVar = drawFace(side, rt::Random::uniform());
    // On side 1 a draw of 1 wins (weight 3 of 4), on side 2 a draw of 0 does (again 3 of 4).
    WIN = opponentScoreVar == (side == 1 ? 1 : 0);
    LOSE = !WIN;
    if (auto* s = stage())
        listenWhileShown(
            s->enterFrame, [this] { onFrame(); }, 10);
}

void Level23::onFrame() {
    // Despite its name the flag is true while the coin is awake, so !SLEEP_COIN below means at
    // rest.
    SLEEP_COIN = c.coinCasino->isAwake();
    // A coin struck but resting off the table can be restarted; if it reaches the table later, it
    // is still judged.
    if (FINGER_COIN && !TABLE_COIN && !SLEEP_COIN) offerRestart();
    if (FINGER_COIN && TABLE_COIN && !SLEEP_COIN && !CHECK_COIN_SIDE) {
        judgeToss();
        CHECK_COIN_SIDE = true;
    }
}

void Level23::judgeToss() {
    if (!judge()) return;
    rt::Clip* face = nullptr;
    switch (RestingSide::of(c.coinCasino->rotation())) {
    case RestingSide::Side::Flat:
        face = c.coinSide1MC;
        break;
    case RestingSide::Side::Over:
        face = c.coinSide2MC;
        break;
    default:
        offerRestart();
        return;
    }
    // Both sides get the same drawn frame: a draw of 1 shows frame 2 whether the coin lies flat or
    // over, so the picture agrees with WIN.
    face->gotoAndStop(opponentScoreVar + 1);
    face->setVisible(true);
    resultLater(WIN);
}
