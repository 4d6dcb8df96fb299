#pragma once
// Six guts; the second spins five hundred times harder than the last four.
#include "kit/gore/BlastRig.h"

class manAllGuts2 : public BlastRig {
  public:
    explicit manAllGuts2(const rt::SymbolDef* symbol = nullptr);
};
