/*
 * Ties one Tuning table to SideCarRig, used both to declare the children and to build the car.
 */
#pragma once
// The road-bomb mission's first car.
#include "kit/cars/SideCarRig.h"

class carDodgeScrollChild : public SideCarRig {
  public:
    static const Tuning kTuning;
    static rt::ChildDecls declaredChildren() { return declare(kTuning); }
    explicit carDodgeScrollChild(const rt::SymbolDef* symbol = nullptr);
};
