#pragma once
// The decoy's bike: it rolls in from the start of the ride, riderless or not, and sets the target off
// when its front wheel meets the start sensor.
#include "levels/sniper2/KawasakiRig.h"

class carKawasakiScrollChildFake : public KawasakiRig {
  public:
    static constexpr double kSpin = -10; // rad/s: rolling to the left

    explicit carKawasakiScrollChildFake(const rt::SymbolDef* symbol = nullptr);
    void kill() override;

  private:
    void parseInput() override;
    void handleContact(const rt::ContactReport& c) override;
};
