#pragma once
// A drawn body whose collision shape is a list of convex polygons in pixels of its own drawing,
// declared on its first frame. The physics binding applies them when the body is built, or at once if
// it already exists; either way the body ends with exactly these fixtures.
#include "runtime/physics/PhysicsBody.h"

#include <vector>

class OutlineBody : public rt::PhysicsBody {
  public:
    using Outline = std::vector<std::vector<rt::Point>>;
    OutlineBody(const rt::SymbolDef* symbol, const Outline& outline);

  private:
    const Outline& declared_;
};
