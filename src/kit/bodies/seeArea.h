#pragma once
// The crane mission's watch area, a triangle.
#include "kit/bodies/OutlineBody.h"

class seeArea : public OutlineBody {
  public:
    explicit seeArea(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
