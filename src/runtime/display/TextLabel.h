#pragma once
// A text field: a box at (0, 0) of the given size with one style. Its drawn area (for hit tests and
// bounds) is the box.
#include "runtime/display/DisplayNode.h"

#include <functional>
#include <string>

namespace rt {

struct TextStyle {
    std::string font = "DejaVu Sans";
    double size = 12;
    bool bold = false;
    bool italic = false;
    uint32_t color = 0x000000;
    enum class Align { Left, Center, Right } align = Align::Left;
    bool multiline = false; // wrap at the box width
    double leading = 0;     // extra pixels between lines
    bool operator==(const TextStyle&) const = default;
};

class TextLabel : public DisplayNode {
public:
    TextLabel() = default;
    TextLabel(double width, double height, TextStyle style = {});

    const std::string& text() const { return text_; }
    // Code may set any text; the character limit binds only typing.
    void setText(std::string t);
    void appendText(const std::string& t) { setText(text_ + t); }
    // Typing: refused past maxChars (0 = no limit) and for non-input fields.
    bool typeText(const std::string& t);
    int maxChars = 0;
    bool input = false;
    bool selectable = false;

    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& s);
    double boxWidth() const { return boxW_; }
    double boxHeight() const { return boxH_; }
    void setBoxSize(double w, double h);

    // Horizontal scroll in pixels; maxScrollH is the overflow of a single-line text past the box.
    double scrollH() const { return scrollH_; }
    void setScrollH(double v);
    double maxScrollH() const;
    void scrollToEnd() { setScrollH(maxScrollH()); }
    // Size of the laid-out text in pixels (needs the text measurer the renderer installs).
    double textWidth() const;
    double textHeight() const;

    // The renderer installs Pango measurement here; without it a rough estimate is used.
    using Measurer = std::function<Point(const std::string& text, const TextStyle& style, double wrapWidth)>;
    static void setMeasurer(Measurer m);

    uint64_t version() const { return version_; }

    // Shortest text that reads back as the same double: 0.4 gives "0.4", 1 gives "1", 1526 gives "1526".
    static std::string formatNumber(double v);

protected:
    Rect contentBounds() const override { return {0, 0, boxW_, boxH_}; }
    bool contentHit(Point p) const override { return p.x >= 0 && p.y >= 0 && p.x <= boxW_ && p.y <= boxH_; }

private:
    std::string text_;
    TextStyle style_;
    double boxW_ = 100, boxH_ = 20;
    double scrollH_ = 0;
    uint64_t version_ = 1;
};

} // namespace rt
