/*
 * Describes to SideCarRig a car that starts and brakes gradually, and registers it by name. It
 * reports neither explosion nor game-over contacts to the level; its one sensor switch is the full
 * stop on boxSens1.
 */
#include "kit/cars/carBMWSideScrollChild.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(carBMWSideScrollChild, "carBMWSideScrollChild");

// Braking from -12 in steps of 4 takes three ticks to reach 0. Starting from rest passes the limit
// of -15 on the fourth step, at -16, which is faster than the cruise spin. Both joints break, each
// with its own impulse.
const SideCarRig::Tuning carBMWSideScrollChild::kTuning = {"carBMWSide",
                                                           "carBMWSideWheel1",
                                                           "carBMWSideWheel2",
                                                           -12,
                                                           4,
                                                           4,
                                                           -15,
                                                           false,
                                                           false,
                                                           true,
                                                           false,
                                                           false,
                                                           true,
                                                           true,
                                                           true,
                                                           {-0.1, -0.3},
                                                           {0.04, -0.14}};

carBMWSideScrollChild::carBMWSideScrollChild(const rt::SymbolDef* symbol) : SideCarRig(symbol, kTuning) {}
