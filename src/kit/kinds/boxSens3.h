#pragma once
// Trigger zone number 3.
// Contact handlers tell kinds apart by exact class, so no kind derives from another.
#include "runtime/physics/BoxShape.h"

class boxSens3 : public rt::BoxShape {
  public:
    explicit boxSens3(const rt::SymbolDef* symbol = nullptr);
    void create() override;
};
