#pragma once
// The box kind role: a box of the drawing's fill rectangle, centred on the origin, turned and scaled
// with the instance. A body of its own when it stands in a world outside any drawn body; one fixture
// of the enclosing drawn body when drawn inside one; display only when in no world.
#include "runtime/physics/PhysicsBody.h"

namespace rt {

class BoxShape : public PhysicsBody {
  public:
    explicit BoxShape(const SymbolDef* symbol = nullptr);
    bool isKind() const override { return true; }

  protected:
    void localShapes(std::vector<LocalShape>& out) const override;
};

} // namespace rt
