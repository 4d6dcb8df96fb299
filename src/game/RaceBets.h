#pragma once
// What the race select screen offers the document class when a race starts: its two bets and the car
// bet on. The screen class derives from it.
#include <cstdint>

class RaceBets {
  public:
    virtual ~RaceBets() = default;
    static constexpr uint32_t kMin = 100, kMax = 300, kStep = 50;
    uint32_t betRaceOne = kMin; // the driven race
    uint32_t betRaceTwo = kMin; // the race bet on one of four cars
    bool CAR1_SEL = true, CAR2_SEL = false, CAR3_SEL = false, CAR4_SEL = false;
};
