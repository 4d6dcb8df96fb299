#pragma once
// The invisible collision box inside most drawn bodies, and free boxes.
// Contact handlers tell kinds apart by exact class, so no kind derives from another.
#include "runtime/physics/BoxShape.h"

class boxDyn : public rt::BoxShape {
  public:
    explicit boxDyn(const rt::SymbolDef* symbol = nullptr);
    void create() override;
};
