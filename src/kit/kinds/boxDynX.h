#pragma once
// A ragdoll limb whose drawing is the limb itself.
// Contact handlers tell kinds apart by exact class, so no kind derives from another.
#include "runtime/physics/BoxShape.h"

class boxDynX : public rt::BoxShape {
  public:
    explicit boxDynX(const rt::SymbolDef* symbol = nullptr);
    void create() override;
};
