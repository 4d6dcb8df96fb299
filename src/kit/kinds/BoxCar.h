#pragma once
// Collision box of vehicle parts, the coin and the crane magnet: present but transparent.
// Contact handlers tell kinds apart by exact class, so no kind derives from another.
#include "runtime/physics/BoxShape.h"

class BoxCar : public rt::BoxShape {
  public:
    explicit BoxCar(const rt::SymbolDef* symbol = nullptr);
    void create() override;
};
