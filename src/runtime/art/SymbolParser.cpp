/*
 * Builds a SymbolDef from one catalogue entry and reports what is wrong with it. parse() drives
 * the work: it reads the settings, turns layers, keyframes and items into placements, lays the
 * keyframes out on frames, and then resolves labels and actions, gives instances their identities
 * and checks names and masks across frames. The later steps depend on the frame numbers and
 * durations that layoutFrames fills in, so their order matters. The steps share the symbol under
 * construction through sym_. Some faults throw BadValue and end the current read, while others are
 * noted through problem() so that more can be found in one run.
 */
#include "runtime/art/SymbolParser.h"

#include "runtime/art/FixturePolygon.h"
#include "runtime/art/PhysicalValues.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

namespace rt::artload {

namespace {

// The runtime roles a symbol may take as its base when no class is bound.
const std::set<std::string> kBases = {"Clip",         "PhysicsBody", "BoxShape",    "CircleShape",
                                      "PhysicsJoint", "WorldChild",  "PhysicsWorld"};
// Far more than any timeline needs; keeps a typo such as 1e9 from reaching the clip's frame tables.
constexpr int kMaxFrames = 100000;

} // namespace

// Returns the finished symbol, or null if anything was reported while reading it. The members set
// at the top belong to this one symbol and are reset on each call.
std::unique_ptr<SymbolDef> SymbolParser::parse(const std::string& name, const json& j,
                                               const std::string& file) {
    auto def = std::make_unique<SymbolDef>();
    def->name = name;
    def->file = file;
    // The helper methods write straight into the symbol through this pointer, so they may only run
    // from within parse().
    sym_ = def.get();
    file_ = file;
    nextIdentity_ = 1;
    // problems_ can already hold entries from earlier symbols, so success is judged by whether it
    // grew and not by whether it is empty.
    size_t before = problems_.size();
    try {
        obj(j, "");
        onlyKeys(j, "",
                 {"frames", "labels", "layers", "items", "keys", "actions", "class", "base", "body", "joint",
                  "outline", "requires", "extra"});
        // A symbol that names no class takes its own name as the class name.
        def->className = j.contains("class") ? str(j["class"], "class") : name;
        def->base = j.contains("base") ? str(j["base"], "base") : "Clip";
        if (!kBases.count(def->base)) fail("base", "unknown base " + inQuotes(def->base));
        if (j.contains("body")) def->body = parseBody(j["body"], "body");
        if (j.contains("joint")) def->joint = parseJoint(j["joint"], "joint");
        // Has to be set before the layers are read, because drawOp consults it while drawing.
        fixture_ = def->body || def->base == "BoxShape" || def->base == "CircleShape";
        // parseOutline looks at the base, so this must follow the base check.
        if (j.contains("outline")) parseOutline(j["outline"]);
        if (j.contains("requires")) {
            def->requirements = obj(j["requires"], "requires");
            onlyKeys(def->requirements, "requires", {"frames", "labels", "children"});
        }
        if (j.contains("extra")) def->extra = j["extra"];

        // With none of the three, the symbol has no layers and, unless "frames" says otherwise, is
        // one frame long.
        int shapes = int(j.contains("items")) + int(j.contains("keys")) + int(j.contains("layers"));
        if (shapes > 1) fail("", "give only one of \"layers\", \"keys\" and \"items\"");
        // Holds the keyframes of each layer until layoutFrames has placed them. raw[i] belongs to
        // def->layers[i], which is why parseLayer adds to raw exactly once per layer.
        std::vector<std::vector<RawKey>> raw;
        if (j.contains("layers")) {
            auto& ls = arr(j["layers"], "layers");
            for (size_t i = 0; i < ls.size(); ++i)
                def->layers.push_back(parseLayer(ls[i], idx("layers", i), raw));
        } else if (j.contains("keys") || j.contains("items")) {
            // The short forms are wrapped into a single layer named "main", so there is only one
            // way of reading keyframes. The empty path keeps messages from mentioning a layer the
            // catalogue does not have.
            json layer = json::object();
            layer["name"] = "main";
            if (j.contains("keys"))
                layer["keys"] = j["keys"];
            else
                layer["items"] = j["items"];
            def->layers.push_back(parseLayer(layer, "", raw));
        }
        // Fixes the frame count and every keyframe's span. Labels and actions are checked against
        // that count, and the last two steps compare spans.
        layoutFrames(j, raw);
        parseLabelsAndActions(j);
        assignIdentities();
        checkFrames();
    } catch (const BadValue& e) {
        problem(e.what());
    }
    return problems_.size() == before ? std::move(def) : nullptr;
}

// Returns the layer with its name only. Its keyframes go to raw, and layoutFrames moves them into
// the layer once their frames are known.
LayerDef SymbolParser::parseLayer(const json& j, const std::string& where,
                                  std::vector<std::vector<RawKey>>& raw) {
    obj(j, where);
    onlyKeys(j, where, {"name", "keys", "items"});
    LayerDef layer;
    if (j.contains("name")) layer.name = str(j["name"], sub(where, "name"));
    if (j.contains("keys") && j.contains("items")) fail(where, "give either \"keys\" or \"items\"");
    std::vector<RawKey> keys;
    if (j.contains("items")) {
        // A layer with bare "items" is one keyframe without frame or duration, so it starts on
        // frame 1 and lasts to the symbol's end.
        keys.push_back(parseKey(json{{"items", j["items"]}}, where, nullptr));
    } else if (j.contains("keys")) {
        // Each keyframe is handed the one before it for "same". The pointer is used only during
        // the call, before push_back may move the elements.
        auto& ks = arr(j["keys"], sub(where, "keys"));
        for (size_t i = 0; i < ks.size(); ++i)
            keys.push_back(
                parseKey(ks[i], idx(sub(where, "keys"), i), keys.empty() ? nullptr : &keys.back()));
    }
    raw.push_back(std::move(keys));
    return layer;
}

// Reads one keyframe but leaves its place open: a frame or duration not given keeps its initial
// value, and layoutFrames takes 0 as "not given". That is why an explicit 0 is refused here.
SymbolParser::RawKey SymbolParser::parseKey(const json& j, const std::string& where, const RawKey* prev) {
    obj(j, where);
    onlyKeys(j, where, {"frame", "duration", "tween", "ease", "items", "same"});
    RawKey k;
    k.where = where;
    if (j.contains("frame")) {
        k.frame = integer(j["frame"], sub(where, "frame"));
        if (k.frame < 1 || k.frame > kMaxFrames) fail(sub(where, "frame"), "must be between 1 and 100000");
    }
    if (j.contains("duration")) {
        k.duration = integer(j["duration"], sub(where, "duration"));
        if (k.duration < 1 || k.duration > kMaxFrames)
            fail(sub(where, "duration"), "must be between 1 and 100000");
    }
    if (j.contains("tween")) k.def.tween = boolean(j["tween"], sub(where, "tween"));
    if (j.contains("ease")) {
        k.def.ease = str(j["ease"], sub(where, "ease"));
        if (k.def.ease != "" && k.def.ease != "in" && k.def.ease != "out" && k.def.ease != "inOut")
            fail(sub(where, "ease"), "ease must be \"in\", \"out\" or \"inOut\"");
    }
    bool same = j.contains("same") && boolean(j["same"], sub(where, "same"));
    // prev is dereferenced further down when "same" is set, so the first keyframe of a layer has
    // to be stopped here.
    if (same && !prev) fail(sub(where, "same"), "the first keyframe of a layer has nothing to repeat");
    json items = j.contains("items") ? arr(j["items"], sub(where, "items")) : json::array();
    if (same) {
        // Item i patches item i of the previous keyframe; further items are new.
        json merged = prev->items;
        // Standard JSON merge patch: keys in the patch replace, null removes, the rest stays.
        // {"use": "Ball", "x": 10, "alpha": 0.5} patched with {"x": 20, "alpha": null} becomes
        // {"use": "Ball", "x": 20}. With fewer patches than items, the remaining items repeat
        // unchanged.
        for (size_t i = 0; i < items.size(); ++i) {
            if (i < merged.size())
                merged[i].merge_patch(obj(items[i], idx(sub(where, "items"), i)));
            else
                merged.push_back(items[i]);
        }
        items = std::move(merged);
    }
    // Keeps the merged JSON, not the patches, so a run of "same" keyframes builds up: the third
    // starts from the second as already patched.
    k.items = items;
    for (size_t i = 0; i < items.size(); ++i) {
        std::string w = idx(sub(where, "items"), i);
        // Caught per item, so one bad item does not hide faults in the others. The item is left
        // out, but parse() then refuses the whole symbol.
        try {
            if (auto p = parseItem(items[i], w)) k.def.items.push_back(std::move(*p));
        } catch (const BadValue& e) {
            problem(e.what()); // the rest of the symbol is still worth checking
        }
    }
    return k;
}

// Reads the keys that all three kinds of item share; absent ones keep the defaults of
// PlacementDef. textColourIsStyle is set for text, where a string "color" has already been used by
// parseText.
void SymbolParser::parseCommon(const json& j, const std::string& where, PlacementDef& p,
                               bool textColourIsStyle) {
    if (j.contains("name")) p.name = str(j["name"], sub(where, "name"));
    auto d = [&](const char* k, double& f) {
        if (j.contains(k)) f = num(j[k], sub(where, k));
    };
    d("x", p.transform.x);
    d("y", p.transform.y);
    d("rotation", p.transform.rotation);
    // "scale" goes first so that a single axis can override it: {"scale": 2, "scaleY": 1} gives 2
    // across and 1 down.
    if (j.contains("scale")) p.transform.scaleX = p.transform.scaleY = num(j["scale"], sub(where, "scale"));
    d("scaleX", p.transform.scaleX);
    d("scaleY", p.transform.scaleY);
    d("alpha", p.alpha);
    if (p.alpha < 0 || p.alpha > 1) fail(sub(where, "alpha"), "must be between 0 and 1");
    if (j.contains("visible")) p.visible = boolean(j["visible"], sub(where, "visible"));
    if (j.contains("color") && !(textColourIsStyle && j["color"].is_string()))
        p.color = parseColor(j["color"], sub(where, "color"));
    if (j.contains("mask")) p.maskName = str(j["mask"], sub(where, "mask"));
    if (j.contains("mouseEnabled")) p.mouseEnabled = boolean(j["mouseEnabled"], sub(where, "mouseEnabled"));
    if (j.contains("mouseChildren"))
        p.mouseChildren = boolean(j["mouseChildren"], sub(where, "mouseChildren"));
}

// Reads one item. "use", "shape" or "text" decides its kind, which reader handles it and which
// keys count as its own.
std::optional<PlacementDef> SymbolParser::parseItem(const json& j, const std::string& where) {
    obj(j, where);
    int kinds = int(j.contains("use")) + int(j.contains("shape")) + int(j.contains("text"));
    if (kinds != 1) fail(where, "an item needs exactly one of \"use\", \"shape\" and \"text\"");
    // Every key the readers understand must be listed in these sets. They decide what is left over
    // for extra, not what is allowed.
    static const std::set<std::string> common = {
        "name",  "x",       "y",     "rotation", "scaleX",       "scaleY",        "scale",
        "alpha", "visible", "color", "mask",     "mouseEnabled", "mouseChildren", kComment};
    static const std::set<std::string> symbolKeys = {"use", "body", "joint", "startFrame", "stopped"};
    static const std::set<std::string> shapeKeys = {"shape", "fill", "fillAlpha", "stroke"};
    static const std::set<std::string> textKeys = {"text",  "size",      "bold",   "italic",
                                                   "align", "width",     "height", "maxChars",
                                                   "input", "multiline", "font",   "leading"};
    PlacementDef p;
    const std::set<std::string>* own = nullptr;
    if (j.contains("use")) {
        p.kind = PlacementDef::Kind::Symbol;
        own = &symbolKeys;
        p.symbol = str(j["use"], sub(where, "use"));
        if (p.symbol.empty()) fail(sub(where, "use"), "empty symbol name");
        // Body and joint settings here belong to this placement alone and are kept apart from
        // those of the symbol it uses.
        if (j.contains("body")) p.body = parseBody(j["body"], sub(where, "body"));
        if (j.contains("joint")) p.joint = parseJoint(j["joint"], sub(where, "joint"));
        if (j.contains("startFrame")) {
            p.startFrame = integer(j["startFrame"], sub(where, "startFrame"));
            if (p.startFrame < 1) fail(sub(where, "startFrame"), "frames start at 1");
        }
        if (j.contains("stopped")) p.startStopped = boolean(j["stopped"], sub(where, "stopped"));
    } else if (j.contains("shape")) {
        p.kind = PlacementDef::Kind::Shape;
        own = &shapeKeys;
        p.shape = parseShape(j, where);
    } else {
        p.kind = PlacementDef::Kind::Text;
        own = &textKeys;
        p.text = parseText(j, where);
    }
    parseCommon(j, where, p, p.kind == PlacementDef::Kind::Text);
    // Unknown keys are kept instead of refused: {"use": "Ball", "x": 3, "hp": 5} leaves {"hp": 5}.
    // A key that belongs to another kind, such as "size" on a shape, lands here too.
    p.extra = json::object();
    for (auto& [k, v] : j.items())
        if (!common.count(k) && !own->count(k)) p.extra[k] = v;
    return p;
}

// Places keyframes on frames: a keyframe without "frame" follows the previous one, and one without
// "duration" holds until the next keyframe of its layer (the last one until the symbol's last frame).
void SymbolParser::layoutFrames(const json& j, std::vector<std::vector<RawKey>>& raw) {
    // The first pass settles start frames and finds the last frame the keyframes need. One without
    // a duration counts as a single frame here, since its real length depends on what follows.
    int derived = 1;
    for (auto& keys : raw) {
        int next = 1;
        for (auto& k : keys) {
            if (k.frame == 0) k.frame = next;
            // Keyframes at 1 without a duration and at 10 with duration 5 give next = 2, then 15,
            // so the symbol is 14 frames long.
            next = k.frame + (k.duration ? k.duration : 1);
            derived = std::max(derived, next - 1);
        }
    }
    bool explicitFrames = j.contains("frames");
    if (explicitFrames) {
        sym_->frames = integer(j["frames"], "frames");
        if (sym_->frames < 1 || sym_->frames > kMaxFrames) fail("frames", "must be between 1 and 100000");
    } else {
        sym_->frames = derived;
    }
    // The second pass fills in missing durations, which had to wait for the next keyframe's start
    // and the symbol's length.
    for (size_t li = 0; li < raw.size(); ++li) {
        auto& keys = raw[li];
        for (size_t i = 0; i < keys.size(); ++i) {
            auto& k = keys[i];
            // With starts at 1 and 10, the first lasts 10 - 1 = 9 frames. A last keyframe at 10 in
            // a symbol of 20 frames lasts 20 - 10 + 1 = 11.
            if (k.duration == 0)
                k.duration = i + 1 < keys.size() ? std::max(1, keys[i + 1].frame - k.frame)
                                                 : sym_->frames - k.frame + 1;
            // A last keyframe that starts beyond the symbol's end comes out as 0 or less. Raised
            // to 1, it still ends past the last frame and is reported below.
            if (k.duration < 1) k.duration = 1;
            // The end is inclusive: start 10 and duration 5 cover frames 10 to 14.
            int end = k.frame + k.duration - 1;
            // Also catches keyframes listed out of order, because a next start at or before this
            // one is never past this end.
            if (i + 1 < keys.size() && keys[i + 1].frame <= end)
                problem(keys[i + 1].where + ": keyframe at frame " + std::to_string(keys[i + 1].frame) +
                        " overlaps the one at frame " + std::to_string(k.frame) + " (frames " +
                        std::to_string(k.frame) + "-" + std::to_string(end) + ")");
            if (end > sym_->frames)
                problem(k.where + ": keyframe reaches frame " + std::to_string(end) +
                        ", beyond the symbol's " + std::to_string(sym_->frames) + " frames");
            k.def.frame = k.frame;
            k.def.duration = k.duration;
            // Moves the definition out of the raw keyframe, whose def must not be read after this.
            // Only its frame, duration and where are still in use.
            sym_->layers[li].keys.push_back(std::move(k.def));
        }
    }
}

// Labels come first because an action may be keyed by one. Frame numbers count from 1 and are
// checked against the length set by layoutFrames.
void SymbolParser::parseLabelsAndActions(const json& j) {
    // Kept only to notice two labels on one frame; the symbol itself maps from label to frame.
    std::map<int, std::string> byFrame;
    if (j.contains("labels")) {
        for (auto& [label, frame] : obj(j["labels"], "labels").items()) {
            if (label == kComment) continue;
            int f = integer(frame, sub("labels", label));
            if (f < 1 || f > sym_->frames) {
                problem("label " + inQuotes(label) + " on frame " + std::to_string(f) +
                        " is outside frames 1-" + std::to_string(sym_->frames));
                // A label outside the symbol is reported but not stored, and the remaining labels
                // are still read.
                continue;
            }
            if (auto [it, fresh] = byFrame.emplace(f, label); !fresh)
                problem("labels " + inQuotes(it->second) + " and " + inQuotes(label) + " share frame " +
                        std::to_string(f));
            sym_->labels[label] = f;
        }
    }
    if (j.contains("actions")) {
        for (auto& [key, list] : obj(j["actions"], "actions").items()) {
            if (key == kComment) continue;
            std::string w = sub("actions", key);
            int f = 0;
            // Labels win over numbers: if a label "5" sits on frame 2, actions under "5" go to
            // frame 2.
            if (auto it = sym_->labels.find(key); it != sym_->labels.end()) {
                f = it->second;
            } else {
                auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), f);
                // The whole key must be a number: "12" is frame 12, while "12a" stops early and is
                // refused.
                if (ec != std::errc() || end != key.data() + key.size())
                    fail(w, "actions are keyed by a frame number or a label");
            }
            if (f < 1 || f > sym_->frames) fail(w, "frame " + std::to_string(f) + " is outside the symbol");
            // A lone "stop" is treated as ["stop"].
            json names = list.is_string() ? json::array({list}) : arr(list, w);
            for (size_t i = 0; i < names.size(); ++i) {
                const std::string& a = str(names[i], idx(w, i));
                if (a != "stop" && a != "play")
                    fail(idx(w, i), "unknown action " + inQuotes(a) + " (stop, play)");
                // Appends, so a label and a number that mean the same frame pool their actions.
                // Keys are visited in sorted order, which puts the number "4" before the label
                // "hit".
                sym_->actions[f].push_back(a);
            }
        }
    }
}

// A kind makes its own fixture from its drawing, so only drawn bodies take an outline.
void SymbolParser::parseOutline(const json& j) {
    // Reads the base from sym_, which parse() has filled in by now.
    if (sym_->base == "BoxShape" || sym_->base == "CircleShape")
        fail("outline", "a " + sym_->base + " kind takes its fixture from its drawing, not an outline");
    auto& polys = arr(j, "outline");
    if (polys.empty()) fail("outline", "expected at least one polygon");
    for (size_t i = 0; i < polys.size(); ++i) {
        auto& pts = arr(polys[i], idx("outline", i));
        std::vector<Point> poly;
        for (size_t k = 0; k < pts.size(); ++k)
            poly.push_back(point(pts[k], idx(idx("outline", i), k)));
        // polygonProblem answers with an empty string when the polygon will do, so any text is the
        // reason for refusing it.
        if (auto why = polygonProblem(poly); !why.empty()) fail(idx("outline", i), "polygon " + why);
        sym_->outline.push_back(std::move(poly));
    }
}

namespace {

// Only what the catalogue can express: colours and gradients, never bitmaps.
bool sameFill(const FillStyle& a, const FillStyle& b) {
    // Offsets, points and radii are compared exactly. That is enough here, since equal catalogue
    // text parses to equal numbers.
    if (a.kind != b.kind || !(a.color == b.color) || !(a.from == b.from) || !(a.to == b.to) ||
        a.radius != b.radius || a.stops.size() != b.stops.size())
        return false;
    for (size_t i = 0; i < a.stops.size(); ++i)
        if (a.stops[i].offset != b.stops[i].offset || !(a.stops[i].color == b.stops[i].color)) return false;
    return true;
}

// True when both hold the same items in the same order, with equal fills, strokes and path steps.
// An item with a mesh on either side never counts as equal.
bool sameDrawing(const Graphics& a, const Graphics& b) {
    auto& x = a.items();
    auto& y = b.items();
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (!sameFill(x[i].fill, y[i].fill) || !(x[i].stroke == y[i].stroke) || x[i].mesh || y[i].mesh)
            return false;
        if (x[i].path.size() != y[i].path.size()) return false;
        for (size_t k = 0; k < x[i].path.size(); ++k) {
            auto &s = x[i].path[k], &t = y[i].path[k];
            // All three points are compared whatever the op, including any that the op does not
            // use.
            if (s.op != t.op || !(s.p[0] == t.p[0]) || !(s.p[1] == t.p[1]) || !(s.p[2] == t.p[2]))
                return false;
        }
    }
    return true;
}

// Decides whether two placements are one thing that carries on. Position, scale, alpha and colour
// transform are left out on purpose, so an item may move or fade between keyframes and stay the
// same instance.
bool sameInstance(const PlacementDef& a, const PlacementDef& b) {
    if (a.kind != b.kind || a.name != b.name) return false;
    switch (a.kind) {
    case PlacementDef::Kind::Symbol:
        return a.symbol == b.symbol;
    case PlacementDef::Kind::Shape:
        return sameDrawing(*a.shape, *b.shape);
    case PlacementDef::Kind::Text:
        // The text, its style, box, length limit and input flag must all match; a label whose
        // words change becomes a new instance.
        return a.text->text == b.text->text && a.text->style == b.text->style &&
               a.text->width == b.text->width && a.text->height == b.text->height &&
               a.text->maxChars == b.text->maxChars && a.text->input == b.text->input;
    }
    return false;
}

} // namespace

// Item i of a keyframe continues item i of the keyframe just before it when it is the same thing
// (same symbol and name; same drawing; same text); otherwise it is a new instance.
void SymbolParser::assignIdentities() {
    for (auto& layer : sym_->layers) {
        for (size_t k = 0; k < layer.keys.size(); ++k) {
            auto& key = layer.keys[k];
            const KeyframeDef* prev = k > 0 ? &layer.keys[k - 1] : nullptr;
            // Spans must touch: one from frame 1 lasting 9 frames is followed directly only by a
            // keyframe at 10. After a gap the items were gone, so they come back as new instances.
            bool adjacent = prev && prev->frame + prev->duration == key.frame;
            for (size_t i = 0; i < key.items.size(); ++i) {
                auto& p = key.items[i];
                // Items are matched by position, so putting a new item at the front of a keyframe
                // shifts the others and can cost them their identity.
                if (adjacent && i < prev->items.size() && sameInstance(prev->items[i], p)) {
                    // Keyframes are handled in order, so the previous one already has its number
                    // and an identity passes along a whole run.
                    p.identity = prev->items[i].identity;
                    if (p.kind == PlacementDef::Kind::Shape) p.shape = prev->items[i].shape; // one drawing
                } else {
                    // The counter runs on across layers, so no two separate instances of a symbol
                    // get the same number.
                    p.identity = nextIdentity_++;
                }
            }
        }
    }
}

namespace {

// Spans of frames on which each instance name is present.
struct NameSpan {
    std::string name;
    // Both ends are inclusive.
    int from, to;
    // Points into the symbol's layers, so the spans must not outlive them or a change to their
    // lists.
    const PlacementDef* p;
};

// Gives one span per named item per keyframe: frame 3 with duration 4 becomes 3 to 6. An instance
// that continues over several keyframes therefore has several spans, and unnamed items have none.
std::vector<NameSpan> nameSpans(const SymbolDef& s) {
    std::vector<NameSpan> out;
    for (auto& layer : s.layers)
        for (auto& key : layer.keys)
            for (auto& p : key.items)
                if (!p.name.empty()) out.push_back({p.name, key.frame, key.frame + key.duration - 1, &p});
    return out;
}

// Looks through all layers' spans and returns the first match, or null if the name is absent on
// that frame.
const PlacementDef* placedAt(const std::vector<NameSpan>& spans, const std::string& name, int frame) {
    for (auto& s : spans)
        if (s.name == name && s.from <= frame && frame <= s.to) return s.p;
    return nullptr;
}

} // namespace

// Checks rules that span layers: a name stands for one instance on a frame, and a mask must exist
// where it is used. Faults are only reported, so both checks run to the end.
void SymbolParser::checkFrames() {
    auto spans = nameSpans(*sym_);
    // Holds pointers into spans, which must not grow from here on.
    std::map<std::string, std::vector<const NameSpan*>> byName;
    for (auto& s : spans)
        byName[s.name].push_back(&s);
    for (auto& [name, list] : byName) {
        // Within one layer consecutive keyframes do not overlap, so any overlap is two instances.
        for (size_t a = 0; a < list.size(); ++a)
            for (size_t b = a + 1; b < list.size(); ++b)
                if (list[a]->from <= list[b]->to && list[b]->from <= list[a]->to) {
                    int f = std::max(list[a]->from, list[b]->from);
                    problem("two instances named " + inQuotes(name) + " on frame " + std::to_string(f));
                    // Ends the outer loop as well, so a name is reported once however many clashes
                    // it has.
                    a = list.size();
                    break;
                }
    }
    // A mask is looked up by instance name and may sit in any layer. The frame asked about is the
    // first one of the masked item's keyframe.
    for (auto& layer : sym_->layers)
        for (auto& key : layer.keys)
            for (auto& p : key.items)
                if (!p.maskName.empty() && !placedAt(spans, p.maskName, key.frame))
                    problem("frame " + std::to_string(key.frame) + ": mask " + inQuotes(p.maskName) + " of " +
                            (p.name.empty() ? "an item" : inQuotes(p.name)) + " is not on that frame");
}

} // namespace rt::artload
