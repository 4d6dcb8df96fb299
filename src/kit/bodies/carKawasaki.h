#pragma once
// The frame of the target motorbike.
#include "kit/bodies/OutlineBody.h"

class carKawasaki : public OutlineBody {
  public:
    explicit carKawasaki(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
