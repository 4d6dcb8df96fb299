#pragma once
// The Dodge of the road-bomb mission's side-view car rig.
#include "kit/bodies/OutlineBody.h"

class carDodgeChall8 : public OutlineBody {
  public:
    explicit carDodgeChall8(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
