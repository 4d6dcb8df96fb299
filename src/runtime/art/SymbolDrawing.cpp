// The drawn parts of a symbol: shapes and their fills and strokes, text labels, colour transforms.
#include "runtime/art/FixturePolygon.h"
#include "runtime/art/PathString.h"
#include "runtime/art/SymbolParser.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace rt::artload {

// Builds a colour transform in two steps: the tint shorthand fills in multipliers and offsets,
// then the explicit keys overwrite single fields.
ColorTransform SymbolParser::parseColor(const json& j, const std::string& where) {
    obj(j, where);
    onlyKeys(j, where, {"rm", "gm", "bm", "am", "ro", "go", "bo", "ao", "tint", "amount"});
    ColorTransform c;
    if (j.contains("tint")) {
        uint32_t rgb = colour(j["tint"], sub(where, "tint"), palette_);
        double a = j.contains("amount") ? num(j["amount"], sub(where, "amount")) : 1.0;
        if (a < 0 || a > 1) fail(sub(where, "amount"), "must be between 0 and 1");
        // Fades the old colour out by the same share as the tint comes in. Tint 0xFF8000 with
        // amount 0.5 gives multipliers of 0.5 and offsets of 127.5, 64 and 0; amount 1, the
        // default, leaves only the tint.
        c.rm = c.gm = c.bm = 1 - a;
        c.ro = a * ((rgb >> 16) & 0xFF);
        c.go = a * ((rgb >> 8) & 0xFF);
        c.bo = a * (rgb & 0xFF);
    } else if (j.contains("amount")) {
        fail(sub(where, "amount"), "goes with \"tint\"");
    }
    auto d = [&](const char* k, double& f) {
        if (j.contains(k)) f = num(j[k], sub(where, k));
    };
    // Must come after the tint: with both "tint" and "ro" given, the tint sets all three offsets
    // and "ro" then replaces the red one.
    d("rm", c.rm), d("gm", c.gm), d("bm", c.bm), d("am", c.am);
    d("ro", c.ro), d("go", c.go), d("bo", c.bo), d("ao", c.ao);
    return c;
}

// Expects "text" to be present, which parseItem has made sure of. Unknown keys are not refused
// here, because parseItem gathers them into the placement's extra values.
TextDef SymbolParser::parseText(const json& j, const std::string& where) {
    TextDef t;
    t.text = str(j["text"], sub(where, "text"));
    auto& s = t.style;
    if (j.contains("font")) s.font = str(j["font"], sub(where, "font"));
    if (j.contains("size")) s.size = num(j["size"], sub(where, "size"));
    // Tested even when "size" is absent, and before the height is worked out, since the default
    // height depends on it: size 12 gives ceil(16.8) = 17.
    if (s.size <= 0) fail(sub(where, "size"), "must be positive");
    if (j.contains("bold")) s.bold = boolean(j["bold"], sub(where, "bold"));
    if (j.contains("italic")) s.italic = boolean(j["italic"], sub(where, "italic"));
    // Only a string is the colour of the letters. An object under the same key is a colour
    // transform, which parseCommon reads, so the two tests must stay in step.
    if (j.contains("color") && j["color"].is_string())
        s.color = colour(j["color"], sub(where, "color"), palette_);
    if (j.contains("align")) {
        const std::string& a = str(j["align"], sub(where, "align"));
        if (a == "left")
            s.align = TextStyle::Align::Left;
        else if (a == "center")
            s.align = TextStyle::Align::Center;
        else if (a == "right")
            s.align = TextStyle::Align::Right;
        else
            fail(sub(where, "align"), "align must be left, center or right");
    }
    if (j.contains("multiline")) s.multiline = boolean(j["multiline"], sub(where, "multiline"));
    if (j.contains("leading")) s.leading = num(j["leading"], sub(where, "leading"));
    if (j.contains("width")) t.width = num(j["width"], sub(where, "width"));
    // One line of the font by default, so that a label needs no height of its own.
    t.height = j.contains("height") ? num(j["height"], sub(where, "height")) : std::ceil(s.size * 1.4);
    // Runs after both values are settled, so it covers the defaults as well as what the JSON gave.
    if (t.width <= 0 || t.height <= 0) fail(where, "text box must have a positive width and height");
    if (j.contains("maxChars")) t.maxChars = integer(j["maxChars"], sub(where, "maxChars"));
    if (t.maxChars < 0) fail(sub(where, "maxChars"), "must not be negative");
    if (j.contains("input")) t.input = boolean(j["input"], sub(where, "input"));
    return t;
}

// Draws all ops of one item into a single Graphics, in list order. The item's own fill, fillAlpha
// and stroke serve as defaults for ops that give none.
std::shared_ptr<const Graphics> SymbolParser::parseShape(const json& j, const std::string& where) {
    const json& ops = arr(j["shape"], sub(where, "shape"));
    if (ops.empty()) fail(sub(where, "shape"), "a shape needs at least one op");
    // These point into j rather than copy it, with null for "not given", so they hold only as long
    // as j does.
    const json* defFill = j.contains("fill") ? &j["fill"] : nullptr;
    const json* defStroke = j.contains("stroke") ? &j["stroke"] : nullptr;
    const json* defFillAlpha = j.contains("fillAlpha") ? &j["fillAlpha"] : nullptr;
    if (defFillAlpha && !defFill) fail(sub(where, "fillAlpha"), "goes with \"fill\"");
    auto g = std::make_shared<Graphics>();
    for (size_t i = 0; i < ops.size(); ++i) {
        std::string w = idx(sub(where, "shape"), i);
        drawOp(*g, obj(ops[i], w), w, defFill, defFillAlpha, defStroke);
    }
    return g;
}

// Starts a fill on g and leaves it open; the caller draws the geometry and ends it. b is the
// bounding box of that geometry, from which gradients take their default placing.
void SymbolParser::applyFill(Graphics& g, const json& f, double alpha, const std::string& where, Rect b) {
    if (f.is_string()) {
        if (f.get_ref<const std::string&>() == "none") return;
        g.beginFill(colour(f, where, palette_), alpha);
        return;
    }
    obj(f, where);
    // Reads the stops shared by both gradient kinds. The callers check that "stops" exists first,
    // so a missing one is reported with its place and not as the json library's own exception.
    auto stops = [&](const json& gj, const std::string& w) {
        std::vector<GradientStop> out;
        const json& ss = arr(gj.at("stops"), sub(w, "stops"));
        if (ss.size() < 2) fail(sub(w, "stops"), "a gradient needs at least two stops");
        for (size_t i = 0; i < ss.size(); ++i) {
            std::string sw = idx(sub(w, "stops"), i);
            const json& s = arr(ss[i], sw);
            if (s.size() != 2 && s.size() != 3)
                fail(sw, "a stop is [offset, colour] or [offset, colour, alpha]");
            double off = num(s[0], idx(sw, 0));
            if (off < 0 || off > 1) fail(idx(sw, 0), "offset must be between 0 and 1");
            double a = s.size() == 3 ? num(s[2], idx(sw, 2)) : 1.0;
            // The fill's alpha scales each stop's own: 0.5 on a stop under a fill alpha of 0.5
            // gives 0.25. The clamp matters because a stop's alpha has no range check of its own.
            out.push_back({off, Color{colour(s[1], idx(sw, 1), palette_), std::clamp(a * alpha, 0.0, 1.0)}});
        }
        return out;
    };
    if (f.contains("linear")) {
        std::string w = sub(where, "linear");
        const json& gj = obj(f["linear"], w);
        onlyKeys(gj, w, {"stops", "from", "to"});
        if (!gj.contains("stops")) fail(w, "missing \"stops\"");
        // Top to bottom across the op by default: the usual light-from-above look.
        Point from = gj.contains("from") ? point(gj["from"], sub(w, "from")) : Point{b.x, b.y};
        // For bounds that start at (10, 20) and measure 100 by 50, the default runs from (10, 20)
        // to (10, 70).
        Point to = gj.contains("to") ? point(gj["to"], sub(w, "to")) : Point{b.x, b.bottom()};
        g.beginLinearGradient(stops(gj, w), from, to);
    } else if (f.contains("radial")) {
        std::string w = sub(where, "radial");
        const json& gj = obj(f["radial"], w);
        onlyKeys(gj, w, {"stops", "center", "radius", "focal"});
        if (!gj.contains("stops")) fail(w, "missing \"stops\"");
        Point c = gj.contains("center") ? point(gj["center"], sub(w, "center"))
                                        : Point{b.x + b.width / 2, b.y + b.height / 2};
        // Half the longer side: bounds of 100 by 50 give a radius of 50.
        double r =
            gj.contains("radius") ? num(gj["radius"], sub(w, "radius")) : std::max(b.width, b.height) / 2;
        // The default can fail too: geometry whose bounds have no width and no height gives a
        // radius of 0.
        if (r <= 0) fail(sub(w, "radius"), "must be positive");
        std::optional<Point> focal;
        if (gj.contains("focal")) focal = point(gj["focal"], sub(w, "focal"));
        g.beginRadialGradient(stops(gj, w), c, r, focal);
    } else {
        fail(where, "a fill is a colour, \"none\", {\"linear\": ...} or {\"radial\": ...}");
    }
}

// Draws one op in a fixed order: find its geometry, measure it, settle fill and stroke, then draw
// for real. Settings given on the op win over the item's defaults.
void SymbolParser::drawOp(Graphics& g, const json& op, const std::string& where, const json* defFill,
                          const json* defFillAlpha, const json* defStroke) {
    onlyKeys(op, where,
             {"rect", "roundRect", "circle", "ellipse", "poly", "path", "fill", "fillAlpha", "stroke"});
    static const char* geoms[] = {"rect", "roundRect", "circle", "ellipse", "poly", "path"};
    const char* geo = nullptr;
    // Goes through the whole list without stopping at the first match, so that an op with both
    // "rect" and "circle" is refused instead of losing one of them.
    for (const char* k : geoms) {
        if (!op.contains(k)) continue;
        if (geo) fail(where, std::string("one op draws one thing: \"") + geo + "\" and \"" + k + "\"");
        geo = k;
    }
    if (!geo) fail(where, "an op needs one of rect, roundRect, circle, ellipse, poly, path");
    std::string gw = sub(where, geo);
    const json& v = op[geo];
    // The geometry is kept as a callable because it runs twice, once to be measured and once to be
    // drawn. The lambdas capture their numbers by value.
    std::function<void(Graphics&)> draw;
    std::string g0 = geo;
    if (g0 == "rect") {
        auto n = numbers(v, gw, 4);
        draw = [n](Graphics& gr) { gr.drawRect(n[0], n[1], n[2], n[3]); };
    } else if (g0 == "roundRect") {
        auto n = numbers(v, gw, 5);
        draw = [n](Graphics& gr) { gr.drawRoundRect(n[0], n[1], n[2], n[3], n[4]); };
    } else if (g0 == "circle") {
        auto n = numbers(v, gw, 3);
        if (n[2] <= 0) fail(gw, "radius must be positive");
        draw = [n](Graphics& gr) { gr.drawCircle(n[0], n[1], n[2]); };
    } else if (g0 == "ellipse") {
        auto n = numbers(v, gw, 4);
        if (n[2] <= 0 || n[3] <= 0) fail(gw, "radii must be positive");
        draw = [n](Graphics& gr) { gr.drawEllipse(n[0], n[1], n[2], n[3]); };
    } else if (g0 == "poly") {
        // Two points are enough at this stage, since a stroked line is a valid drawing; the
        // stricter rule for filled polygons comes at the end.
        arr(v, gw);
        if (v.size() < 2) fail(gw, "a polygon needs at least 2 points");
        std::vector<Point> pts;
        for (size_t i = 0; i < v.size(); ++i)
            pts.push_back(point(v[i], idx(gw, i)));
        draw = [pts](Graphics& gr) { gr.drawPolygon(pts); };
    } else {
        auto segs = parsePath(str(v, gw), gw);
        draw = [segs](Graphics& gr) { replayPath(gr, segs); };
    }

    // A throwaway drawing supplies the bounds, because a gradient's defaults need them before the
    // fill begins, and the fill has to begin before the geometry is drawn on g.
    Graphics probe;
    draw(probe);
    Rect b = probe.bounds();

    const json* fill = op.contains("fill") ? &op["fill"] : defFill;
    const json* stroke = op.contains("stroke") ? &op["stroke"] : defStroke;
    // Tests whether a setting was given, not whether it paints: "none" counts as given.
    if (!fill && !stroke) fail(where, "draws nothing: give a \"fill\" or a \"stroke\"");
    double fillAlpha = 1;
    // The default alpha belongs to the default fill. Under an item fillAlpha of 0.5, an op with
    // its own "fill" and no "fillAlpha" is drawn at 1.
    if (op.contains("fillAlpha"))
        fillAlpha = num(op["fillAlpha"], sub(where, "fillAlpha"));
    else if (!op.contains("fill") && defFillAlpha)
        fillAlpha = num(*defFillAlpha, "fillAlpha");
    if (fillAlpha < 0 || fillAlpha > 1) fail(sub(where, "fillAlpha"), "must be between 0 and 1");

    g.endFill();
    if (stroke && !(stroke->is_string() && stroke->get_ref<const std::string&>() == "none")) {
        std::string sw = op.contains("stroke") ? sub(where, "stroke") : "stroke";
        if (stroke->is_string()) {
            g.lineStyle(1, colour(*stroke, sw, palette_));
        } else {
            obj(*stroke, sw);
            onlyKeys(*stroke, sw, {"color", "width", "alpha", "hairline"});
            uint32_t rgb =
                stroke->contains("color") ? colour((*stroke)["color"], sub(sw, "color"), palette_) : 0;
            double width = stroke->contains("width") ? num((*stroke)["width"], sub(sw, "width")) : 1.0;
            double alpha = stroke->contains("alpha") ? num((*stroke)["alpha"], sub(sw, "alpha")) : 1.0;
            bool hair = stroke->contains("hairline") && boolean((*stroke)["hairline"], sub(sw, "hairline"));
            if (width < 0) fail(sub(sw, "width"), "must not be negative");
            g.lineStyle(width, rgb, alpha, hair);
        }
    } else {
        // g is shared by all ops of the item, so an op without a stroke switches the line off
        // instead of keeping what an earlier op set.
        g.noLine();
    }
    bool filled = fill && !(fill->is_string() && fill->get_ref<const std::string&>() == "none");
    if (filled) applyFill(g, *fill, fillAlpha, op.contains("fill") ? sub(where, "fill") : "fill", b);
    draw(g);
    g.endFill();

    // Filled drawings of a symbol that makes fixtures must also be polygons the physics can take.
    // parse() sets fixture_ before it reads any drawing; stroke-only ops are exempt.
    if (fixture_ && filled) {
        // The op was drawn just now, so its path is in the last item of g.
        const auto& path = g.items().back().path;
        bool straight = std::none_of(path.begin(), path.end(), [](const PathSeg& s) {
            return s.op == PathSeg::Op::Quad || s.op == PathSeg::Op::Cubic;
        });
        // Paths with a curve skip the check. A path of several outlines is split by flatten, and
        // each must pass on its own.
        if (straight)
            for (auto& poly : Graphics::flatten(path))
                if (auto why = polygonProblem(poly); !why.empty()) fail(where, "fixture polygon " + why);
    }
    // An inherited fill counts as well: a two-point line under an item with a fill must say
    // "fill": "none" to be accepted.
    if (filled && g0 == "poly" && v.size() < 3) fail(gw, "a filled polygon needs at least 3 points");
}

} // namespace rt::artload
