#pragma once
// Trigger zone number 1.
// Contact handlers tell kinds apart by exact class, so no kind derives from another.
#include "runtime/physics/BoxShape.h"

class boxSens1 : public rt::BoxShape {
  public:
    explicit boxSens1(const rt::SymbolDef* symbol = nullptr);
    void create() override;
};
