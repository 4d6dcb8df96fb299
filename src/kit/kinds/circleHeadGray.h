#pragma once
// A grey-drawn head; its art child holeHG is the bullet hole.
// Contact handlers tell kinds apart by exact class, so no kind derives from another.
#include "runtime/physics/CircleShape.h"

class circleHeadGray : public rt::CircleShape {
  public:
    explicit circleHeadGray(const rt::SymbolDef* symbol = nullptr);
    void create() override;
};
