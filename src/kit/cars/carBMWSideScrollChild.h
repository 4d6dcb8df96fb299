#pragma once
// The crane mission's car: it stops for good on a boxSens1 and ends the mission itself.
#include "kit/cars/SideCarRig.h"

class carBMWSideScrollChild : public SideCarRig {
  public:
    static const Tuning kTuning;
    static rt::ChildDecls declaredChildren() { return declare(kTuning); }
    explicit carBMWSideScrollChild(const rt::SymbolDef* symbol = nullptr);
};
