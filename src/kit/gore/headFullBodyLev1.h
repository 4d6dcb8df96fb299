#pragma once
// A head in five pieces; only the first three are thrown, the others fall where they were placed.
#include "kit/gore/BlastRig.h"

class headFullBodyLev1 : public BlastRig {
  public:
    explicit headFullBodyLev1(const rt::SymbolDef* symbol = nullptr);
};
