#pragma once
// Turning outline polygons into shapes the engine accepts: at most 8 vertices, counter-clockwise in
// the engine's frame, not degenerate. Anything the engine would assert on is refused here.
#include "runtime/physics/Vec2.h"

#include <box2d/b2_polygon_shape.h>

#include <vector>

namespace rt::polygon {

// Signed area (positive: the engine's winding).
double signedArea(const std::vector<Vec2>& v);
// Convex hull with the engine's vertex welding; empty when fewer than 3 vertices remain or the area
// is too small for the engine.
std::vector<Vec2> cleanHull(const std::vector<Vec2>& v);
// Splits a convex polygon into fans of at most 8 vertices and appends the engine shapes. Returns
// false (appending nothing) for a polygon that the engine would refuse.
bool toShapes(const std::vector<Vec2>& v, std::vector<b2PolygonShape>& out);

} // namespace rt::polygon
