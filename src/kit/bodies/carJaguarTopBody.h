#pragma once
// The top-down race car's body, nose towards +x.
#include "kit/bodies/OutlineBody.h"

class carJaguarTopBody : public OutlineBody {
  public:
    explicit carJaguarTopBody(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
