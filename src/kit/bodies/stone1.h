#pragma once
// A falling rock; the only one that sets off the rockfall car's hook.
#include "kit/bodies/OutlineBody.h"

class stone1 : public OutlineBody {
  public:
    explicit stone1(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
