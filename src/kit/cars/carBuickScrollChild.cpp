/*
 * Configures SideCarRig for a car that reports explosion contacts but no escape zone, and
 * registers it by name. All behaviour comes from the base class; the row here only selects it.
 */
#include "kit/cars/carBuickScrollChild.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(carBuickScrollChild, "carBuickScrollChild");

// From rest, a single start step of 3.5 already reaches the limit of -3.5, so the climb to the
// cruise spin of -10.5 is not made in start steps. A braking step of 13.5 likewise outweighs that
// spin. Only the first joint breaks, and its impulse is zero.
const SideCarRig::Tuning carBuickScrollChild::kTuning = {"carBuick",
                                                         "carBuickWheel1",
                                                         "carBuickWheel2",
                                                         -10.5,
                                                         13.5,
                                                         3.5,
                                                         -3.5,
                                                         true,
                                                         true,
                                                         false,
                                                         true,
                                                         false,
                                                         false,
                                                         true,
                                                         false,
                                                         {},
                                                         {}};

carBuickScrollChild::carBuickScrollChild(const rt::SymbolDef* symbol) : SideCarRig(symbol, kTuning) {}
