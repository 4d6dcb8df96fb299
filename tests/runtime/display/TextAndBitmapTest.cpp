// Text labels and in-place bitmap changes.
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextLabel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace rt;

namespace {

TEST(TextLabelTest, FormatsNumbersInTheShortestRoundTripForm) {
    struct Row {
        double v;
        const char* text;
    };
    for (auto r : {Row{0.4, "0.4"}, Row{1, "1"}, Row{1526, "1526"}, Row{0.1, "0.1"}, Row{2, "2"},
                   Row{1.5, "1.5"}, Row{100, "100"}, Row{-3, "-3"}, Row{0.7, "0.7"}, Row{-0.0, "0"},
                   Row{0.1 + 0.2, "0.30000000000000004"}, Row{1e21, "1e+21"}, Row{NAN, "NaN"}}) {
        EXPECT_EQ(TextLabel::formatNumber(r.v), r.text) << r.text;
    }
}

TEST(TextLabelTest, CharacterLimitBindsOnlyTypingAndScrollReachesTheEnd) {
    TextLabel t(40, 20);
    t.maxChars = 10;
    t.setText("01234567890123"); // code may set anything
    EXPECT_EQ(t.text(), "01234567890123");
    EXPECT_FALSE(t.typeText("x")); // not an input field
    t.input = true;
    t.setText("12345678");
    // Two of the three characters fit under the limit of 10 and are kept. The result is false here
    // as well, so it does not tell whether any text was added.
    EXPECT_FALSE(t.typeText("abc"));
    EXPECT_EQ(t.text(), "12345678ab");
    EXPECT_FALSE(t.typeText("c"));

    // The measurer is shared by all labels and stays until it is replaced, so a test that sets one
    // clears it again with nullptr. At 10 units a character the 19 characters below are 190 wide,
    // which leaves 150 to scroll in a box of 40.
    TextLabel::setMeasurer([](const std::string& s, const TextStyle&, double) {
        return Point{10.0 * s.size(), 14};
    });
    t.setText("a long line of text");
    EXPECT_EQ(t.maxScrollH(), 190 - 40);
    t.scrollToEnd();
    EXPECT_EQ(t.scrollH(), 150);
    t.setText("short"); // scroll stays within the new text
    EXPECT_EQ(t.scrollH(), 10);
    TextLabel::setMeasurer(nullptr);
    EXPECT_GT(t.textWidth(), 0); // the estimate without a renderer
}

TEST(TextLabelTest, ATextNotScrolledIsNotMeasuredWhenItIsSetOrChanged) {
    int measured = 0;
    TextLabel::setMeasurer([&](const std::string& s, const TextStyle&, double) {
        ++measured;
        return Point{10.0 * s.size(), 14};
    });
    TextLabel t(40, 20);
    t.setText("a line far wider than its box");
    // A negative offset becomes 0 without the text width being known, so even this call must not
    // measure.
    t.setScrollH(-5);
    EXPECT_EQ(measured, 0);
    EXPECT_EQ(t.scrollH(), 0);
    t.setScrollH(1000); // scrolled: only as far as the text goes
    EXPECT_EQ(t.scrollH(), 290 - 40);
    EXPECT_GT(measured, 0);
    // Starts the count afresh, so that the last check speaks for setText and the read after it
    // alone.
    measured = 0;
    t.setText("short"); // a scrolled text is clamped again
    EXPECT_EQ(t.scrollH(), 10);
    EXPECT_GT(measured, 0);
    // The measurer refers to the local count and must be gone before that goes out of scope.
    TextLabel::setMeasurer(nullptr);
}

TEST(BitmapDataTest, ColorTransformIsClippedToTheBitmapClampedAndKeepsAlpha) {
    BitmapData bmp(4, 3, 0xFF101010);
    bmp.setPixel32(3, 2, 0x80F00010); // half transparent
    uint64_t v = bmp.version();
    ColorTransform darker;
    darker.ro = darker.go = darker.bo = -20;
    ColorTransform lighter;
    lighter.ro = lighter.go = lighter.bo = 20;
    // The right edge is -10 + 12 = 2 and the bottom is -10 + 11.5 = 1.5; row 1 is only half
    // covered and is changed all the same.
    bmp.colorTransform(Rect{-10, -10, 12, 11.5}, darker); // covers x 0..1, y 0..1 only
    bmp.colorTransform(Rect{3, 2, 50, 50}, lighter);
    EXPECT_GT(bmp.version(), v);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF000000u); // 0x10 - 20 clamps at 0
    EXPECT_EQ(bmp.getPixel32(1, 1), 0xFF000000u);
    EXPECT_EQ(bmp.getPixel32(2, 0), 0xFF101010u); // outside the rectangle
    EXPECT_EQ(bmp.getPixel32(0, 2), 0xFF101010u);
    uint32_t p = bmp.getPixel32(3, 2);
    EXPECT_EQ(p >> 24, 0x80u);          // alpha kept
    EXPECT_EQ((p >> 16) & 0xFF, 0xFFu); // 0xF0 + 20 clamps at 255
    EXPECT_NEAR(double((p >> 8) & 0xFF), 20, 2);
    EXPECT_NEAR(double(p & 0xFF), 0x24, 2);         // premultiplied storage loses a little
    bmp.colorTransform(Rect{10, 10, 5, 5}, darker); // wholly outside: nothing
    // A width that is not a number must change nothing, just like a rectangle outside the bitmap.
    bmp.colorTransform(Rect{0, 0, NAN, 2}, darker);
    EXPECT_EQ(bmp.getPixel32(2, 0), 0xFF101010u);
    EXPECT_EQ(bmp.getPixel32(-1, 0), 0u);
}

TEST(BitmapDataTest, ColorTransformGivesEachTexelWhatItsChannelsWorkedOutOneByOneGive) {
    // Every alpha and channel value, premultiplied as stored.
    BitmapData start(256, 4);
    // Alpha runs along x while red falls, green jumps about and blue steps through 0, 80, 160 and
    // 240 by row, so many colours meet both low and high alpha.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 256; ++x)
            start.setPixel32(x, y,
                             uint32_t(x) << 24 | uint32_t(255 - x) << 16 | uint32_t(x * 7 % 256) << 8 |
                                 uint32_t(y * 80));
    // Rounds to the nearest whole number and clamps to 0..255; zero and anything below it give 0.
    auto channel = [](double v) { return v > 0 ? v >= 255 ? 255u : uint32_t(std::lround(v)) : 0u; };
    for (const auto& [rm, ro, am, ao] :
         {std::array<double, 4>{1, -20, 1, 0}, {0.5, 30.4, 1, 0}, {1.7, -3, 0.5, 10}, {1, 0, 2, -40.5}}) {
        ColorTransform ct;
        ct.rm = rm, ct.ro = ro, ct.gm = rm * 0.9, ct.go = -ro, ct.bm = 1.1, ct.bo = ro / 2, ct.am = am,
        ct.ao = ao;
        // Each set of factors begins from a copy, because start is read again below as the source
        // of the expected values.
        BitmapData bmp = start;
        bmp.colorTransform(Rect{0, 0, 256, 4}, ct);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 256; ++x) {
                // Read back from the bitmap rather than worked out from x and y, because storing
                // the colour premultiplied may already have changed it.
                const uint32_t s = start.getPixel32(x, y);
                // The expected colour goes through a bitmap of its own, so it suffers the same
                // premultiplying loss and the two can be compared exactly.
                BitmapData want(1, 1);
                want.setPixel32(0, 0,
                                channel((s >> 24) * ct.am + ct.ao) << 24 |
                                    channel(((s >> 16) & 0xFF) * ct.rm + ct.ro) << 16 |
                                    channel(((s >> 8) & 0xFF) * ct.gm + ct.go) << 8 |
                                    channel((s & 0xFF) * ct.bm + ct.bo));
                ASSERT_EQ(bmp.getPixel32(x, y), want.getPixel32(0, 0)) << x << "," << y << " rm " << rm;
            }
    }
}

TEST(BitmapDataTest, BitmapNodeIsHitInsideItsPixels) {
    auto node = std::make_shared<Bitmap>(std::make_shared<BitmapData>(8, 4));
    EXPECT_EQ(node->getBounds(node.get()), (Rect{0, 0, 8, 4}));
    EXPECT_EQ(node->width(), 8);
    auto stage = std::make_shared<Stage>();
    stage->addChild(node);
    node->setPosition(10, 10);
    // On the stage the node spans x 10 to 18: 17.5 is 7.5 inside it, and 18.5 is past its width of
    // 8.
    EXPECT_TRUE(node->hitTestPoint(17.5, 13));
    EXPECT_FALSE(node->hitTestPoint(18.5, 13));
    EXPECT_EQ(stage->pickTarget({11, 11}), node.get());
}

} // namespace
