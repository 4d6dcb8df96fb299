#pragma once
// The road-bomb mission's third car; it also reports reaching the escape zone (boxSens2).
#include "kit/cars/SideCarRig.h"

class carAudiScrollChild : public SideCarRig {
  public:
    static const Tuning kTuning;
    static rt::ChildDecls declaredChildren() { return declare(kTuning); }
    explicit carAudiScrollChild(const rt::SymbolDef* symbol = nullptr);
};
