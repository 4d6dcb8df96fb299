/*
 * Gives a physics body one rectangle taken from its drawing.
 */
#include "runtime/physics/BoxShape.h"

namespace rt {

BoxShape::BoxShape(const SymbolDef* symbol) : PhysicsBody(symbol) {}

void BoxShape::localShapes(std::vector<LocalShape>& out) const {
    const Rect r = fillBounds();
    if (r.empty()) return;
    // Half extents: 40 by 20 gives corners from (-20, -10) to (20, 10).
    const double hw = r.width / 2, hh = r.height / 2;
    LocalShape s;
    s.polygon = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    out.push_back(std::move(s));
}

} // namespace rt
