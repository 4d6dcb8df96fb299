/*
 * Picks out the car bet on, decides by a weighted draw whether to favour it, and points the camera
 * at it. The draw is made in onCarsFetched, but the car gets it on the first race frame, where
 * FOCUS_TRIG lets this happen once. The car is looked up from the selection flags at each use, so
 * they must stay unchanged during the race.
 */
#include "levels/betting/Level21.h"

#include "events/GameEvent.h"
#include "levels/betting/WeightedDraw.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Random.h"
#include "runtime/display/Stage.h"

RT_REGISTER_CLASS(Level21, "Level21");

namespace {
const BettingDef kBetRace = {.mission = {.hud = HudRequest::Never, .touchPoints = false, .dragBodies = false},
                             .winEvent = GameEvent::SHOW_RACE_SCREEN2_WIN,
                             .loseEvent = GameEvent::SHOW_RACE_SCREEN2_LOSE};
// The bet car is favoured three times in four.
constexpr WeightedDraw::Entry kFavour[] = {{0, 1}, {1, 3}};
} // namespace

// The base receives c before c is constructed, so base constructors may keep its address but not
// read it.
Level21::Level21(const rt::SymbolDef* symbol) : RaceTrack(symbol, kBetRace, c) {}

int Level21::favourFor(double r) {
    return WeightedDraw::pick(kFavour, r);
}

carJaguarTop& Level21::car(int k) const {
    switch (k) {
    case 2:
        return *c.car2;
    case 3:
        return *c.car3;
    case 4:
        return *c.car4;
    default:
        return *c.car1;
    }
}

int Level21::betCarNumber() const {
    const bool chosen[] = {CAR1_SEL, CAR2_SEL, CAR3_SEL, CAR4_SEL};
    for (int k = 1; k <= 4; ++k)
        if (chosen[k - 1]) return k;
    return 1;
}

std::vector<RaceCar*> Level21::cars() const {
    return {&car(1), &car(2), &car(3), &car(4)};
}

void Level21::onCarsFetched() {
    opponentScoreVar = favourFor(rt::Random::uniform());
    carJaguarTop& bet = betCar();
    bet.BOOL_POS = true;
    carSelectMC().setPosition(bet.x(), bet.y());
}

void Level21::onRaceFrame() {
    // Tested ahead of the FOCUS_TRIG return, so holding either key asks for the blend on each
    // frame of the race.
    if (auto* s = stage(); s && (s->keys().isDown("A") || s->keys().isDown("LEFT")))
        blendToFocus(kCameraBlendFrames);
    if (FOCUS_TRIG) return;
    carJaguarTop& bet = betCar();
    if (opponentScoreVar == 1) bet.RANDOM_PRIOR = true;
    FOCUS_TRIG = true;
    setFocus(&bet.body());
}
