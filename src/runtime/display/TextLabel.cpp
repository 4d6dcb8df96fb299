/*
 * Keeps a text field's text, style, box and horizontal scroll, and raises a version number as they
 * change, so that a reader can tell an older layout is stale. Sizes come from one measurer shared
 * by all labels or, while none is set, from a rough estimate. The scroll limit is worked out from
 * that width, so new text is stored before the scroll is clamped again.
 */
#include "runtime/display/TextLabel.h"

#include "runtime/core/Log.h"

#include <charconv>
#include <cmath>

namespace rt {

namespace {
TextLabel::Measurer& measurer() {
    static TextLabel::Measurer m;
    return m;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
// once.
size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The first `n` code points of `s`.
std::string prefix(const std::string& s, size_t n) {
    size_t i = 0, seen = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Stops at the lead byte of the next code point, after the continuation bytes of the
            // last one kept, so a cut never splits a character.
            if (seen == n) break;
            ++seen;
        }
    }
    return s.substr(0, i);
}

// Without the renderer's Pango measurer: an average glyph is about 0.6 em wide.
Point estimate(const std::string& text, const TextStyle& style, double wrapWidth) {
    double lineH = style.size * 1.2 + style.leading;
    double widest = 0, cur = 0;
    int lines = text.empty() ? 0 : 1;
    double glyph = style.size * 0.6;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        cur = codePoints(line) * glyph;
        if (wrapWidth > 0 && cur > wrapWidth) {
            // At size 10 a glyph is 6 wide, so 40 characters take 240; wrapped at 100 that is
            // ceil(2.4) - 1 = 2 extra lines.
            lines += static_cast<int>(std::ceil(cur / wrapWidth)) - 1;
            cur = wrapWidth;
        }
        widest = std::max(widest, cur);
        if (end == std::string::npos) break;
        ++lines;
        start = end + 1;
    }
    return {widest, lines * lineH};
}
} // namespace

TextLabel::TextLabel(double width, double height, TextStyle style) : style_(std::move(style)) {
    setBoxSize(width, height);
}

void TextLabel::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    ++version_;
    // The new text may be narrower: with a box of 100, a scroll of 200 drops to 50 when the text
    // becomes 150 wide.
    setScrollH(scrollH_);
}

bool TextLabel::typeText(const std::string& t) {
    if (!input) return false;
    if (maxChars <= 0) {
        setText(text_ + t);
        return true;
    }
    // setText ignores the limit, so the text may already be longer; the test keeps the unsigned
    // subtraction from wrapping round.
    size_t have = codePoints(text_), room = have >= size_t(maxChars) ? 0 : size_t(maxChars) - have;
    size_t want = codePoints(t);
    if (room > 0) setText(text_ + prefix(t, std::min(room, want)));
    // False also when only part fitted: with maxChars 5, typing "xyz" after "abc" leaves "abcxy"
    // and returns false.
    return want <= room;
}

void TextLabel::setStyle(const TextStyle& s) {
    if (s == style_) return;
    style_ = s;
    ++version_;
}

void TextLabel::setBoxSize(double w, double h) {
    if (!std::isfinite(w) || !std::isfinite(h)) {
        Log::warnOnce("TextLabel.setBoxSize", "TextLabel: non-finite box size ignored");
        return;
    }
    boxW_ = std::max(0.0, w);
    boxH_ = std::max(0.0, h);
    ++version_;
}

void TextLabel::setScrollH(double v) {
    if (!std::isfinite(v)) return;
    // No scroll needs no measuring: laying out a text at a size not used before costs a millisecond.
    double s = v > 0 ? std::clamp(v, 0.0, maxScrollH()) : 0.0;
    if (s != scrollH_) {
        scrollH_ = s;
        ++version_;
    }
}

double TextLabel::maxScrollH() const {
    if (style_.multiline) return 0;
    return std::max(0.0, textWidth() - boxW_);
}

double TextLabel::textWidth() const {
    double wrap = style_.multiline ? boxW_ : 0;
    return (measurer() ? measurer()(text_, style_, wrap) : estimate(text_, style_, wrap)).x;
}

double TextLabel::textHeight() const {
    double wrap = style_.multiline ? boxW_ : 0;
    return (measurer() ? measurer()(text_, style_, wrap) : estimate(text_, style_, wrap)).y;
}

void TextLabel::setMeasurer(Measurer m) {
    measurer() = std::move(m);
}

std::string TextLabel::formatNumber(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0"; // also -0
    char buf[64];
    // Plain to_chars picks the shorter form, which would turn 100000 into "1e+05"; fixed keeps
    // whole numbers as digits, at most 21 of them here.
    if (std::trunc(v) == v && std::fabs(v) < 1e21) {
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        return std::string(buf, r.ptr);
    }
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace rt
