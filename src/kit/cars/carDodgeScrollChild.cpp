/*
 * Registers the car by name and fixes the one table that its constructor hands to SideCarRig; the
 * class adds no behaviour of its own here.
 */
#include "kit/cars/carDodgeScrollChild.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(carDodgeScrollChild, "carDodgeScrollChild");

// Entries are matched to the fields of SideCarRig::Tuning by position alone. A field inserted or
// moved there shifts the meaning of what follows, and neighbouring flags or numbers can swap
// without a type error.
const SideCarRig::Tuning carDodgeScrollChild::kTuning = {"carDodge",
                                                         "carDodgeWheel1",
                                                         "carDodgeWheel2",
                                                         -7.5,
                                                         1.5,
                                                         1.5,
                                                         -3.5,
                                                         false,
                                                         true,
                                                         false,
                                                         true,
                                                         false,
                                                         false,
                                                         false,
                                                         true,
                                                         {},
                                                         {}};

carDodgeScrollChild::carDodgeScrollChild(const rt::SymbolDef* symbol) : SideCarRig(symbol, kTuning) {}
