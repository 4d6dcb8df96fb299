/*
 * Keeps a betting screen's two bets and its pick, and carries the bets to and from the store.
 * Arrow presses go through raise() and lower(), which change a bet only by a full step inside the
 * range; stored bets come back through lastBet(), which puts them on a valid step first.
 */
#include "game/BetChoice.h"

#include "game/GameStores.h"

#include <algorithm>

namespace {
const IntKey& keyOne(BetChoice::Kind k) {
    return k == BetChoice::Kind::Race ? Keys::lastBet1Rac : Keys::lastBet1Cas;
}
const IntKey& keyTwo(BetChoice::Kind k) {
    return k == BetChoice::Kind::Race ? Keys::lastBet2Rac : Keys::lastBet2Cas;
}
} // namespace

BetChoice::BetChoice(Kind kind) : betOne(0), betTwo(0), kind_(kind) {
    betOne = betTwo = range().min;
}

BetChoice BetChoice::fromLastBets(Kind kind) {
    BetChoice c(kind);
    c.betOne = lastBet(keyOne(kind), c.range());
    c.betTwo = lastBet(keyTwo(kind), c.range());
    return c;
}

void BetChoice::press(int n) {
    if (n < 1 || n > pickCount()) return;
    pick = pick == n ? 0 : n;
}

bool BetChoice::raise(int64_t& bet) const {
    const Range& r = range();
    // Compares the room left instead of adding first: a race bet of 280 has 20 left below 300,
    // less than the step of 50, so it stays.
    if (bet > r.max || r.max - bet < r.step) return false;
    bet += r.step;
    return true;
}

bool BetChoice::lower(int64_t& bet) const {
    const Range& r = range();
    if (bet < r.min || bet - r.min < r.step) return false;
    bet -= r.step;
    return true;
}

void BetChoice::storeAsLast() const {
    GameStores::put(keyOne(kind_), betOne);
    GameStores::put(keyTwo(kind_), betTwo);
}

int64_t BetChoice::lastBet(const IntKey& key, const Range& range) {
    const auto v = GameStores::get(key);
    if (!v) return range.min;
    const int64_t u = std::clamp(*v, range.min, range.max);
    // Steps count from the minimum, not from zero: a stored race bet of 270 gives 100 + 170 / 50 *
    // 50 = 250. A step of 0 skips the division.
    return range.step ? range.min + (u - range.min) / range.step * range.step : u;
}
