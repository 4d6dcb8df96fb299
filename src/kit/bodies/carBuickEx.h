#pragma once
// The Buick of the road-bomb mission's side-view car rig.
#include "kit/bodies/OutlineBody.h"

class carBuickEx : public OutlineBody {
  public:
    explicit carBuickEx(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
