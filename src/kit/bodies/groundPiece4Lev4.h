#pragma once
// Road debris thrown by the bomb.
#include "kit/bodies/OutlineBody.h"

class groundPiece4Lev4 : public OutlineBody {
  public:
    explicit groundPiece4Lev4(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
