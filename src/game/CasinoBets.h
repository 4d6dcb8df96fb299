#pragma once
// What the casino select screen offers the document class when a game starts: its two bets and the coin
// side (CAR1_SEL side 1, CAR2_SEL side 2). The screen class derives from it.
#include <cstdint>

class CasinoBets {
  public:
    virtual ~CasinoBets() = default;
    static constexpr uint32_t kMin = 10, kMax = 100, kStep = 10;
    uint32_t betCasinoOne = kMin; // the coin game
    uint32_t betCasinoTwo = kMin; // the dice game
    bool CAR1_SEL = true, CAR2_SEL = false;
};
