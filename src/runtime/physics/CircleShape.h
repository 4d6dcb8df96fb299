#pragma once
// The circle kind role: a circle on the origin whose radius is half the drawing's width, scaled with
// the instance. Where it stands decides what it becomes, as for BoxShape.
#include "runtime/physics/PhysicsBody.h"

namespace rt {

class CircleShape : public PhysicsBody {
  public:
    explicit CircleShape(const SymbolDef* symbol = nullptr);
    bool isKind() const override { return true; }

  protected:
    void localShapes(std::vector<LocalShape>& out) const override;
};

} // namespace rt
