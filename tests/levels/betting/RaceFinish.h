#pragma once
// A race already on, and its followed car crossing the line the second time with the place list as last
// sorted: the car at `index`, the others in their order, the first of them over the line already but not
// sorted since.
#include "levels/betting/RaceTrack.h"

#include <vector>

inline void crossTheLineAt(RaceTrack& race, RaceCar& car, std::vector<RaceCar*> others, int index) {
    race.light_check = false;
    race.light_allow = true;
    others.front()->currPPtotal = RaceCar::kCheckpoints + 1;
    others.insert(others.begin() + index, &car);
    race.PlaceArray = others;
    car.currLap = RaceCar::kLaps;
    car.currPPnumb = RaceCar::kCheckpoints;
    car.changePP();
}
