#pragma once
// The frame of the decoy motorbike: the target bike's outline mirrored and set half a pixel left.
#include "kit/bodies/OutlineBody.h"

class carKawasakiFake : public OutlineBody {
  public:
    explicit carKawasakiFake(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
