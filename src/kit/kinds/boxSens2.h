#pragma once
// Trigger zone number 2.
// Contact handlers tell kinds apart by exact class, so no kind derives from another.
#include "runtime/physics/BoxShape.h"

class boxSens2 : public rt::BoxShape {
  public:
    explicit boxSens2(const rt::SymbolDef* symbol = nullptr);
    void create() override;
};
