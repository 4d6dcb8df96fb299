#pragma once
// What Box2D can take as a fixture polygon.
#include "runtime/geom/Geom.h"

#include <string>
#include <vector>

namespace rt::artload {

// Box2D takes convex polygons of 3 to 8 vertices with an area; anything else aborts or misbehaves.
// Returns what is wrong ("has 9 vertices ..."), empty for a good polygon.
std::string polygonProblem(const std::vector<Point>& raw);

} // namespace rt::artload
