#pragma once
// A piece of the cut tree branch; cached as a bitmap so a tumbling piece never redraws its masked picture.
// Contacts with a piece name this class.
#include "kit/sliced/SlicedBodyShape.h"

class TreeSlicedBodyShape : public SlicedBodyShape {
  public:
    explicit TreeSlicedBodyShape(const Vertices& vertices, double x = 0, double y = 0, double rot = 0,
                                 double vx = 0, double vy = 0, double angV = 0, double textureX = 0,
                                 double textureY = 0, double textureRot = 0);
};
