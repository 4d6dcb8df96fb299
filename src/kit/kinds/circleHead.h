#pragma once
// A head; its art child holeHB is the bullet hole, left as the art has it.
// Contact handlers tell kinds apart by exact class, so no kind derives from another.
#include "runtime/physics/CircleShape.h"

class circleHead : public rt::CircleShape {
  public:
    explicit circleHead(const rt::SymbolDef* symbol = nullptr);
    void create() override;
};
