#pragma once
// The target's bike: still until the decoy passes the start sensor, then it races off; its front wheel
// slows the world in the slow-motion sensor and fails the mission at the end sensor.
#include "levels/sniper2/KawasakiRig.h"

class carKawasakiScrollChild : public KawasakiRig {
  public:
    static constexpr double kFrontSpin = 215, kBackSpin = 60; // rad/s
    static constexpr double kSlowStep = 0.007, kNormalStep = 0.05;

    explicit carKawasakiScrollChild(const rt::SymbolDef* symbol = nullptr);
    void create() override;
    void kill() override;

    bool MOTO2_KILL = false;
    bool SLOW_TIME = false;
    bool GAME_OVER = false;
    bool MOTO2_ACTIVE = false;

  private:
    void parseInput() override;
    void handleContact(const rt::ContactReport& c) override;
    void handleEndContact(const rt::ContactReport& c) override;
};
