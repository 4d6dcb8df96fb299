#pragma once
// A piece of a burst head.
#include "kit/bodies/OutlineBody.h"

class headPart4lev1 : public OutlineBody {
  public:
    explicit headPart4lev1(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
