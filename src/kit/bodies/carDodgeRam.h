#pragma once
// The pick-up truck of the interrogation by truck.
#include "kit/bodies/OutlineBody.h"

class carDodgeRam : public OutlineBody {
  public:
    explicit carDodgeRam(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
