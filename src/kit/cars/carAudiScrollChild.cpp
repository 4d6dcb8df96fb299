/*
 * Gives SideCarRig the row of numbers and switches for this car and registers the class under its
 * name. The constructor and declaredChildren() both use that row, so the parts declared and the
 * parts bound carry the same names.
 */
#include "kit/cars/carAudiScrollChild.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(carAudiScrollChild, "carAudiScrollChild");

// Values go by position in Tuning's field order; a switch inserted midway would shift the later
// ones and still compile. One braking step of 25.5 exceeds the whole cruise spin of 9.5. Of the
// joints, only the second breaks.
const SideCarRig::Tuning carAudiScrollChild::kTuning = {"carAudi",
                                                        "carAudiTTWheel1",
                                                        "carAudiTTWheel2",
                                                        -9.5,
                                                        25.5,
                                                        3.5,
                                                        -3.5,
                                                        true,
                                                        true,
                                                        false,
                                                        true,
                                                        true,
                                                        false,
                                                        false,
                                                        true,
                                                        {},
                                                        {}};

carAudiScrollChild::carAudiScrollChild(const rt::SymbolDef* symbol) : SideCarRig(symbol, kTuning) {}
