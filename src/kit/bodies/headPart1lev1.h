#pragma once
// A piece of a burst head.
#include "kit/bodies/OutlineBody.h"

class headPart1lev1 : public OutlineBody {
  public:
    explicit headPart1lev1(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
