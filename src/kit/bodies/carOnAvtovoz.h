#pragma once
// The car standing on the car carrier.
#include "kit/bodies/OutlineBody.h"

class carOnAvtovoz : public OutlineBody {
  public:
    explicit carOnAvtovoz(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
