#pragma once
// The minivan of the staged-accident scene.
#include "kit/bodies/OutlineBody.h"

class carChryslerVoyag : public OutlineBody {
  public:
    explicit carChryslerVoyag(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
