/*
 * Supplies the TextureBranch picture to the shared piece constructor and passes outline, pose,
 * motion and texture placement through unchanged.
 */
#include "kit/sliced/BranchSlicedBodyShape.h"

BranchSlicedBodyShape::BranchSlicedBodyShape(const Vertices& vertices, double x, double y, double rot,
                                             double vx, double vy, double angV, double textureX,
                                             double textureY, double textureRot)
    : SlicedBodyShape("TextureBranch", vertices, x, y, rot, vx, vy, angV, textureX, textureY, textureRot) {}
