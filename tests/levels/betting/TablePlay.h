#pragma once
// What the casino tests put on the table: the coin or the dice asleep where a throw would leave them.
#include "levels/betting/Level23.h"
#include "levels/betting/Level24.h"

#include <array>
#include <numbers>

namespace tableplay {

inline void rest(rt::PhysicsBody& b, rt::Point at, double degrees) {
    b.setTransform(b.world()->toMetres(at), degrees * std::numbers::pi / 180);
    b.setLinearVelocity({0, 0});
    b.setAngularVelocity(0);
    b.setAwake(false);
}

// The coin struck and asleep at this angle, on the table or (touchedTable false) off it.
inline void restCoin(Level23& l, double degrees, bool touchedTable = true) {
    l.FINGER_COIN = true;
    l.TABLE_COIN = touchedTable;
    rest(*l.c.coinCasino, {240, 240}, degrees);
}

inline rt::PhysicsBody& die(Level24& l, int n) {
    return n == 1 ? *l.c.dice1 : n == 2 ? *l.c.dice2 : *l.c.dice3;
}

// The three dice asleep on the table at these angles.
inline void restDice(Level24& l, std::array<double, 3> degrees) {
    l.TABLE_DICE = true;
    for (int n = 1; n <= 3; ++n)
        rest(die(l, n), {150.0 + 60 * n, 230}, degrees[static_cast<size_t>(n - 1)]);
}

} // namespace tableplay
