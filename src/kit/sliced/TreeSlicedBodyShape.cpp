/*
 * Supplies the TextureTree picture to the shared constructor, which builds the whole piece, and
 * then sets both bitmap-cache flags on it.
 */
#include "kit/sliced/TreeSlicedBodyShape.h"

TreeSlicedBodyShape::TreeSlicedBodyShape(const Vertices& vertices, double x, double y, double rot, double vx,
                                         double vy, double angV, double textureX, double textureY,
                                         double textureRot)
    : SlicedBodyShape("TextureTree", vertices, x, y, rot, vx, vy, angV, textureX, textureY, textureRot) {
    cacheAsBitmap = true;
    cacheAsBitmapFixedMatrix = true;
}
