#pragma once
// The Audi of the road-bomb mission's side-view car rig.
#include "kit/bodies/OutlineBody.h"

class carAudiTTRS : public OutlineBody {
  public:
    explicit carAudiTTRS(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
