/*
 * Turns path text into segments with absolute points, then replays such segments onto a Graphics.
 * The parser reads a command letter and its numbers in turn, carrying the current point, the
 * subpath's start and the last command from one round to the next. Since relative coordinates are
 * resolved while parsing, the replay needs no state of its own. Malformed text fails with `where`
 * and, for most number errors, the offset.
 */
#include "runtime/art/PathString.h"

#include "runtime/art/ArtValues.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace rt::artload {

// An SVG-like path: M L H V Q C Z, upper case absolute, lower case relative to the current point.
std::vector<PathSeg> parsePath(const std::string& d, const std::string& where) {
    std::vector<PathSeg> out;
    size_t pos = 0;
    auto skipSpace = [&] {
        while (pos < d.size() && (std::isspace(static_cast<unsigned char>(d[pos])) || d[pos] == ','))
            ++pos;
    };
    // Moves past spaces and commas before it looks, so number() can start reading at `pos`.
    auto atNumber = [&] {
        skipSpace();
        if (pos >= d.size()) return false;
        char c = d[pos];
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+';
    };
    auto number = [&]() -> double {
        if (!atNumber()) fail(where, "path: expected a number at offset " + std::to_string(pos));
        size_t start = pos;
        bool neg = false;
        // The sign is taken off by hand because std::from_chars does not accept a leading plus.
        if (d[pos] == '+' || d[pos] == '-') neg = d[pos++] == '-';
        size_t numStart = pos;
        // A sign ends the run, so "10-5" reads as 10 and then -5 with no separator.
        while (pos < d.size() && (std::isdigit(static_cast<unsigned char>(d[pos])) || d[pos] == '.'))
            ++pos;
        if (pos < d.size() && (d[pos] == 'e' || d[pos] == 'E')) {
            ++pos;
            if (pos < d.size() && (d[pos] == '+' || d[pos] == '-')) ++pos;
            while (pos < d.size() && std::isdigit(static_cast<unsigned char>(d[pos])))
                ++pos;
        }
        double v = 0;
        auto [end, ec] = std::from_chars(d.data() + numStart, d.data() + pos, v);
        // The number must use up all the scanned characters: "1.5.2" stops at its second dot, and
        // "1e" before its e, so both fail.
        if (ec != std::errc() || end != d.data() + pos || !std::isfinite(v))
            fail(where, "path: bad number at offset " + std::to_string(start));
        return neg ? -v : v;
    };
    Point cur, start;
    char cmd = 0;
    bool haveStart = false;
    while (true) {
        skipSpace();
        if (pos >= d.size()) break;
        char c = d[pos];
        // Without a new letter the previous command stays in force and takes the next numbers, so
        // "L 1 1 2 2" gives two lines.
        if (std::isalpha(static_cast<unsigned char>(c))) {
            cmd = c;
            ++pos;
        } else if (cmd == 0) {
            fail(where, "path: must start with M");
        } else if (cmd == 'Z' || cmd == 'z') {
            fail(where, "path: numbers after Z at offset " + std::to_string(pos));
        }
        bool rel = std::islower(static_cast<unsigned char>(cmd));
        // Absolute commands use a zero origin, so the cases below add `o` in either mode.
        Point o = rel ? cur : Point{};
        char up = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
        if (!haveStart && up != 'M') fail(where, "path: must start with M");
        switch (up) {
        case 'M': {
            // Declarators are evaluated left to right, so x is read before y; as arguments of one
            // call the order would not be fixed.
            double x = number(), y = number();
            cur = start = o + Point{x, y};
            out.push_back({PathSeg::Op::Move, {cur}});
            haveStart = true;
            // "m 10 10 5 0" moves to (10, 10) and then draws a line to (15, 10).
            cmd = rel ? 'l' : 'L'; // further pairs are lines
            break;
        }
        case 'L': {
            double x = number(), y = number();
            cur = o + Point{x, y};
            out.push_back({PathSeg::Op::Line, {cur}});
            break;
        }
        case 'H':
            // Only x changes; y is carried over, so the result is an ordinary line segment.
            cur = {(rel ? cur.x : 0) + number(), cur.y};
            out.push_back({PathSeg::Op::Line, {cur}});
            break;
        case 'V':
            cur = {cur.x, (rel ? cur.y : 0) + number()};
            out.push_back({PathSeg::Op::Line, {cur}});
            break;
        case 'Q': {
            double cx = number(), cy = number(), x = number(), y = number();
            // In relative mode the control point and the end point are both measured from the
            // point before the curve, so `cur` moves only afterwards.
            out.push_back({PathSeg::Op::Quad, {o + Point{cx, cy}, o + Point{x, y}}});
            cur = o + Point{x, y};
            break;
        }
        case 'C': {
            double ax = number(), ay = number(), bx = number(), by = number(), x = number(), y = number();
            out.push_back({PathSeg::Op::Cubic, {o + Point{ax, ay}, o + Point{bx, by}, o + Point{x, y}}});
            cur = o + Point{x, y};
            break;
        }
        case 'Z':
            out.push_back({PathSeg::Op::Close, {}});
            // Closing returns to the subpath's start, so after "M10 10 h5 v5 z" a relative command
            // counts from (10, 10) and not (15, 15).
            cur = start;
            break;
        default:
            fail(where, std::string("path: unsupported command '") + cmd + "'");
        }
    }
    // Reached with no segments only when the text is empty or holds nothing but spaces and commas.
    if (out.empty()) fail(where, "path: empty");
    return out;
}

// The points in `p` are in drawing order with the end point last: one for a move or line, two for
// a quad, three for a cubic. Close has none, so its case must not read `p`.
void replayPath(Graphics& g, const std::vector<PathSeg>& segs) {
    for (auto& s : segs) {
        switch (s.op) {
        case PathSeg::Op::Move:
            g.moveTo(s.p[0].x, s.p[0].y);
            break;
        case PathSeg::Op::Line:
            g.lineTo(s.p[0].x, s.p[0].y);
            break;
        case PathSeg::Op::Quad:
            g.curveTo(s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y);
            break;
        case PathSeg::Op::Cubic:
            g.cubicTo(s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y);
            break;
        case PathSeg::Op::Close:
            g.closePath();
            break;
        }
    }
}

} // namespace rt::artload
