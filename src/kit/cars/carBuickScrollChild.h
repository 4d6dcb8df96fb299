#pragma once
// The road-bomb mission's second car; STOP_DISAST keeps it parked for good.
#include "kit/cars/SideCarRig.h"

class carBuickScrollChild : public SideCarRig {
  public:
    static const Tuning kTuning;
    static rt::ChildDecls declaredChildren() { return declare(kTuning); }
    explicit carBuickScrollChild(const rt::SymbolDef* symbol = nullptr);
};
