#pragma once
// A piece of a burst head.
#include "kit/bodies/OutlineBody.h"

class headPart3lev1 : public OutlineBody {
  public:
    explicit headPart3lev1(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
