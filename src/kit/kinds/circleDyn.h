#pragma once
// Wheels, the saw blade and other round colliders: present but transparent.
// Contact handlers tell kinds apart by exact class, so no kind derives from another.
#include "runtime/physics/CircleShape.h"

class circleDyn : public rt::CircleShape {
  public:
    explicit circleDyn(const rt::SymbolDef* symbol = nullptr);
    void create() override;
};
