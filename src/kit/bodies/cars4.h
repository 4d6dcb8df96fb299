#pragma once
// The top-down rope-drag car's body.
#include "kit/bodies/OutlineBody.h"

class cars4 : public OutlineBody {
  public:
    explicit cars4(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
