#pragma once
// A grey-drawn ragdoll limb.
// Contact handlers tell kinds apart by exact class, so no kind derives from another.
#include "runtime/physics/BoxShape.h"

class boxDynXGray : public rt::BoxShape {
  public:
    explicit boxDynXGray(const rt::SymbolDef* symbol = nullptr);
    void create() override;
};
