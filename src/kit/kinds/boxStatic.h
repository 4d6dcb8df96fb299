#pragma once
// Ground, walls and other static scenery whose pictures are separate art.
// Contact handlers tell kinds apart by exact class, so no kind derives from another.
#include "runtime/physics/BoxShape.h"

class boxStatic : public rt::BoxShape {
  public:
    explicit boxStatic(const rt::SymbolDef* symbol = nullptr);
    void create() override;
};
