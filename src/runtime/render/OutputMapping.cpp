/*
 * Compares the aspect ratios by cross products, then fits the stage to the output's height or
 * width.
 */
#include "runtime/render/OutputMapping.h"

#include "runtime/display/Stage.h"

#include <cmath>

namespace rt {

OutputMapping OutputMapping::of(int w, int h) {
    OutputMapping o;
    double dw = Stage::kDesignWidth, dh = Stage::kDesignHeight;
    if (double(w) * dh >= double(h) * dw) {
        double s = h / dh, vw = w / s;
        // On an output wider than the stage vw exceeds dw, so visible.x is negative; the shift in
        // m takes that left edge to pixel 0.
        o.visible = {(dw - vw) / 2, 0, vw, dh};
        o.m = {s, 0, 0, s, -o.visible.x * s, 0};
    } else {
        double s = w / dw, top = (h - dh * s) / 2;
        o.visible = {0, 0, dw, dh};
        o.m = {s, 0, 0, s, 0, top};
        int y0 = int(std::lround(top)), y1 = int(std::lround(top + dh * s));
        o.letterbox = PixelRect{0, y0, w, y1 - y0};
    }
    return o;
}

} // namespace rt
