/*
 * Gives a physics body one circle sized from its drawing.
 */
#include "runtime/physics/CircleShape.h"

namespace rt {

CircleShape::CircleShape(const SymbolDef* symbol) : PhysicsBody(symbol) {}

void CircleShape::localShapes(std::vector<LocalShape>& out) const {
    const Rect r = fillBounds();
    // Height plays no part: width 30 gives radius 15.
    if (r.width <= 0) return;
    LocalShape s;
    s.circle = true;
    s.radius = r.width / 2;
    out.push_back(std::move(s));
}

} // namespace rt
