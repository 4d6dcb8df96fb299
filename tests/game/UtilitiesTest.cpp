/*
 * Feeds screen reports to one measuring function and checks the button scale and the sideways
 * offset it derives. The scale depends on the physical width, pixels divided by dpi, and the
 * offset on the aspect ratio of the last two arguments. Both are held within limits, and an
 * unusable report gives a scale of 1 and an offset of 0.
 */
#include "game/Utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

TEST(ScreenMetrics, ButtonScaleFromScreenWidthInInches) {
    struct Case {
        double widthPx, dpi, expected;
    } cases[] = {
        {1280, 160, 0.68}, // 8.0 inches
        {880, 160, 1.0},   // exactly 5.5
        {480, 160, 1.0},   // narrower than 5.5
        {1520, 160, 0.57}, // exactly 9.5
        {4000, 160, 0.57}, // wider than 9.5
        {1024, 132, 0.70}, // 7.76 inches: 0.7088 cut to 0.70
    };
    // The expected values fit 5.5 divided by the width in inches, with the width held between 5.5
    // and 9.5 and the result cut to hundredths: 1280 / 160 is 8 inches, and 5.5 / 8 = 0.6875
    // becomes 0.68.
    for (const auto& c : cases) {
        const auto s = Utilities::measureScreen(c.widthPx, c.dpi, 960, 640);
        EXPECT_DOUBLE_EQ(s.dpiFinal, c.expected) << c.widthPx << " px at " << c.dpi;
    }
    // Cut, not rounded, and held as hundredths.
    EXPECT_EQ(Utilities::measureScreen(1520, 160, 960, 640).dpiFinal, 57 * 0.01);
    // EXPECT_EQ allows no rounding difference, so the result must be the same product of a whole
    // number and 0.01.
    EXPECT_EQ(Utilities::measureScreen(1280, 160, 960, 640).dpiFinal, 68 * 0.01);
}

TEST(ScreenMetrics, WideScreenOffsetFromAspect) {
    struct Case {
        double w, h, expected;
    } cases[] = {
        {960, 640, 0},    // 3:2
        {1024, 768, 0},   // 4:3 is raised to 1.5
        {1280, 800, 16},  // 16:10
        {800, 1280, 16},  // portrait report of the same screen
        {1136, 640, 44},  // the maximum
        {2400, 1080, 44}, // wider is cut to 1.775
        {640, 1136, 44},
    };
    // The offsets fit 160 times the aspect above 1.5: 1280 / 800 is 1.6 and gives 16, and the
    // limit of 1.775 gives 44. The longer side counts as the width.
    for (const auto& c : cases) {
        const auto s = Utilities::measureScreen(1280, 160, c.w, c.h);
        EXPECT_NEAR(s.buttOffsetX, c.expected, 1e-9) << c.w << " x " << c.h;
    }
}

TEST(ScreenMetrics, ReportsThatCannotBeRightGiveNeutralValues) {
    struct Case {
        double widthPx, dpi, w, h;
    } cases[] = {
        {1280, 0, 1280, 800},   {1280, -160, 1280, 800}, {1280, kNaN, 1280, 800}, {1280, kInf, 1280, 800},
        {0, 160, 1280, 800},    {kNaN, 160, 1280, 800},  {1280, 160, 0, 800},     {1280, 160, 1280, 0},
        {1280, 160, kNaN, 800}, {1280, 160, -1280, 800},
    };
    // One bad number resets both results. A width of 0 also drops the offset, although 1280 by 800
    // alone would give 16.
    for (const auto& c : cases) {
        const auto s = Utilities::measureScreen(c.widthPx, c.dpi, c.w, c.h);
        EXPECT_EQ(s.dpiFinal, 1.0) << c.widthPx << " " << c.dpi << " " << c.w << "x" << c.h;
        EXPECT_EQ(s.buttOffsetX, 0.0) << c.widthPx << " " << c.dpi << " " << c.w << "x" << c.h;
        EXPECT_FALSE(std::isnan(s.dpiFinal) || std::isnan(s.buttOffsetX));
    }
}
