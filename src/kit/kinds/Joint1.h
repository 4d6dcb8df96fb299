#pragma once
// The kind of every joint placed in the art: invisible from its first shown frame, whatever its
// editor picture.
#include "runtime/physics/PhysicsJoint.h"

class Joint1 : public rt::PhysicsJoint {
  public:
    explicit Joint1(const rt::SymbolDef* symbol = nullptr);
    void create() override;
};
