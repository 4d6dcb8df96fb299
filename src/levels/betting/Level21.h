#pragma once
// The bet race: four computer cars run one lap while the camera follows the car the player bet on.
// That car alone keeps the places and reports the race; three times in four it also draws from the
// better ranges when it re-rolls its driving.
#include "levels/betting/RaceTrack.h"
#include "levels/betting/carJaguarTop.h"

class Level21 : public RaceTrack {
  public:
    static constexpr int kCameraBlendFrames = 30;

    explicit Level21(const rt::SymbolDef* symbol = nullptr);

    struct Children : TrackChildren {
        rt::Need<carJaguarTop> car1{this, "car1"}, car2{this, "car2"}, car3{this, "car3"}, car4{this, "car4"};
    };
    Children c;

    int opponentScoreVar = 0; // 1: the bet car is favoured
    bool FOCUS_TRIG = false;

    // Car k (1 to 4), as the race screen numbers them.
    carJaguarTop& car(int k) const;
    // The number of the car bet on: the first chosen, car 1 when the host chose none.
    int betCarNumber() const;
    carJaguarTop& betCar() const { return car(betCarNumber()); }
    // Whether r, uniform in [0, 1), favours the bet car (1) or not (0).
    static int favourFor(double r);

  private:
    std::vector<RaceCar*> cars() const override;
    RaceCar* followed() const override { return &betCar(); }
    void onCarsFetched() override;
    void onRaceFrame() override;
};
