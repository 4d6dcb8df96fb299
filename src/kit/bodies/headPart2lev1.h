#pragma once
// A piece of a burst head.
#include "kit/bodies/OutlineBody.h"

class headPart2lev1 : public OutlineBody {
  public:
    explicit headPart2lev1(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
