#pragma once
// How the design stage lies on the output: scaled to the output height and centred, so wide outputs show
// extra design width at both sides; outputs narrower than 3:2 are scaled to the width and letterboxed.
#include "runtime/geom/Geom.h"
#include "runtime/render/PixelRect.h"

#include <optional>

namespace rt {

struct OutputMapping {
    Matrix m;     // design coordinates to output pixels
    Rect visible; // the design area that shows
    std::optional<PixelRect> letterbox;

    static OutputMapping of(int width, int height);
    double scale() const { return m.a > 0 ? m.a : 1; }
};

} // namespace rt
