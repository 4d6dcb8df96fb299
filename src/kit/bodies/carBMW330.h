#pragma once
// The car the crane's magnet picks up; the crane mission tests contacts for this class.
#include "kit/bodies/OutlineBody.h"

class carBMW330 : public OutlineBody {
  public:
    explicit carBMW330(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
