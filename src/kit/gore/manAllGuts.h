#pragma once
// Six guts torn out of a body, thrown and spun alike.
#include "kit/gore/BlastRig.h"

class manAllGuts : public BlastRig {
  public:
    explicit manAllGuts(const rt::SymbolDef* symbol = nullptr);
};
