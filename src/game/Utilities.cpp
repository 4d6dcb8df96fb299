#include "game/Utilities.h"

#include <algorithm>
#include <cmath>

namespace {
bool usable(double v) {
    return std::isfinite(v) && v > 0;
}
} // namespace

void Utilities::reset() {
    _dpiFinal = _buttOffsetX = 0;
    _face = _twit = false;
    _APPLOVIN_VIDEO = _FREE_CASH_SCREEN = false;
}

Utilities::ScreenScale Utilities::measureScreen(double fullScreenWidthPx, double dpi, double resolutionX,
                                                double resolutionY) {
    if (!usable(fullScreenWidthPx) || !usable(dpi) || !usable(resolutionX) || !usable(resolutionY))
        return {1.0, 0.0};

    const double inches = std::clamp(fullScreenWidthPx / dpi, 5.5, 9.5);
    // Cut to hundredths, held as a count of 0.01 so that 0.57 is 57 * 0.01 exactly.
    const double dpiFinal = std::trunc(1.0 / (inches / 5.5) * 100.0) * 0.01;

    // Whole pixels: the longer side over the shorter, whichever way the device is held.
    const double a = std::trunc(resolutionX), b = std::trunc(resolutionY);
    if (a <= 0 || b <= 0) return {1.0, 0.0};
    const double aspect = std::clamp(std::max(a, b) / std::min(a, b), 1.5, 1.775);
    const double offset = (aspect - 1.5) * 44.0 / 0.275;
    return {dpiFinal, offset};
}
