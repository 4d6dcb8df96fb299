#pragma once
// A piece of a drawn body cut along a shot: a dynamic body of one convex polygon that shows the cut
// body's picture clipped to that polygon and carries on the cut body's motion.
#include "runtime/physics/PhysicsBody.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class SlicedBodyShape : public rt::PhysicsBody {
  public:
    using Vertices = std::vector<std::pair<double, double>>;

    // `vertices`: pixels of the piece's own frame, either winding. `x`, `y`: world pixels; `rot` and
    // `textureRot`: degrees; velocities in m/s and rad/s; the texture placement in the piece's frame.
    SlicedBodyShape(const std::string& textureSymbol, const Vertices& vertices, double x, double y,
                    double rot, double vx, double vy, double angV, double textureX, double textureY,
                    double textureRot);

    // The picture, placed in the piece's frame; the slicer reads its x, y and rotation to cut again.
    std::shared_ptr<rt::DisplayNode> texture;
    // The outline drawn filled: only the mask of the picture, never shown itself.
    std::shared_ptr<rt::DisplayNode> outlineShape;
};
