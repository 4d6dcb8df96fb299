// The catalogue format: what each kind of item and keyframe turns into.
#include "runtime/art/ArtLibrary.h"
#include "runtime/display/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using nlohmann::json;
using rt::PlacementDef;

// Feeds small JSON catalogues to an ArtLibrary and compares the definitions it builds with values
// worked out by hand. Most tests go through load, which parses a document, runs the cross-checks
// and hands back one symbol; item and ops then pick out a placement or the operations of a drawn
// path. The symbol stays in the fixture's library, which gtest makes anew for each test, so
// nothing loaded by one test reaches another. The merge test needs no library and works on bare
// property structs, and the last test calls loadJson itself because it has no symbol to fetch.
class ArtLoaderTest : public ::testing::Test {
  protected:
    // Loads one document (with a small palette) and cross-checks it.
    const rt::SymbolDef& load(const std::string& symbols, const std::string& name) {
        // The symbols text is spliced in as it stands, so it must be a whole JSON object; the
        // brace added after it closes the document.
        json doc = json::parse(R"({"palette": {"night": "#0b1026", "amber": "#ffb03a"}, "symbols": )" +
                               symbols + "}");
        lib.loadJson(doc, "test.json");
        lib.validate();
        const rt::SymbolDef* s = lib.symbol(name);
        // Throwing fails the test at once with the missing name, where dereferencing the null
        // pointer would be undefined.
        if (!s) throw std::runtime_error("no symbol " + name);
        return *s;
    }
    // Indexes count from 0, while the frames stored in the keys count from 1. at() turns a wrong
    // index into an exception.
    static const PlacementDef& item(const rt::SymbolDef& s, size_t layer, size_t key, size_t i) {
        return s.layers.at(layer).keys.at(key).items.at(i);
    }
    // Drops the coordinates, so that the sequence of operations can be compared in one assertion
    // before single points are looked at.
    static std::vector<rt::PathSeg::Op> ops(const rt::Graphics& g, size_t item = 0) {
        std::vector<rt::PathSeg::Op> out;
        for (auto& s : g.items().at(item).path)
            out.push_back(s.op);
        return out;
    }
    // A member and not a local of load, because the reference load returns must stay valid for the
    // rest of the test.
    rt::ArtLibrary lib;
};

TEST_F(ArtLoaderTest, SymbolItemCarriesTransformFlagsAndExtra) {
    auto& s = load(R"({
        "Dot": {"items": [{"shape": [{"circle": [0, 0, 4]}], "fill": "amber"}]},
        "Host": {"items": [{"use": "Dot", "name": "d", "x": 10, "y": -5, "rotation": 30, "scale": 2, "scaleY": -1,
                            "alpha": 0.5, "visible": false, "startFrame": 1, "stopped": true,
                            "mouseEnabled": false, "mouseChildren": true, "color": {"tint": "night", "amount": 0.5},
                            "speed": 7, "tag": "x"}]}})",
                   "Host");
    auto& p = item(s, 0, 0, 0);
    EXPECT_EQ(p.kind, PlacementDef::Kind::Symbol);
    EXPECT_EQ(p.symbol, "Dot");
    EXPECT_EQ(p.symbolDef, lib.symbol("Dot"));
    EXPECT_EQ(p.name, "d");
    // scale sets both axes and scaleY then replaces the vertical one, so 2 and -1 give the pair
    // (2, -1).
    EXPECT_EQ(p.transform, (rt::Transform2D{10, -5, 30, 2, -1}));
    EXPECT_EQ(p.alpha, 0.5);
    EXPECT_FALSE(p.visible);
    EXPECT_TRUE(p.startStopped);
    EXPECT_EQ(p.mouseEnabled, false);
    EXPECT_EQ(p.mouseChildren, true);
    // A tint of amount 0.5 keeps half of the original colour and adds half of the tint. For night,
    // #0b1026, the red offset is 5.5 and the blue one 19.
    EXPECT_DOUBLE_EQ(p.color.rm, 0.5);
    EXPECT_DOUBLE_EQ(p.color.ro, 0.5 * 0x0b);
    EXPECT_DOUBLE_EQ(p.color.bo, 0.5 * 0x26);
    // Keys the loader has no meaning for are kept together here with their JSON types; the ones it
    // did use, such as x and alpha, must not turn up again.
    EXPECT_EQ(p.extra, json::parse(R"({"speed": 7, "tag": "x"})"));
    // The symbol names neither a class nor a base, so the class falls back to the symbol's own
    // name and the base to Clip.
    EXPECT_EQ(s.className, "Host");
    EXPECT_EQ(s.base, "Clip");
}

TEST_F(ArtLoaderTest, ShapeOpsDrawOneItemEachWithTheirStyles) {
    auto& s = load(R"({"S": {"items": [{"shape": [
        {"rect": [0, 0, 10, 20], "fill": "#ff0000"},
        {"roundRect": [0, 0, 40, 20, 5], "fill": "amber", "fillAlpha": 0.25},
        {"circle": [5, 5, 5], "stroke": {"color": "#00ff00", "width": 2, "alpha": 0.5}},
        {"ellipse": [0, 0, 8, 4], "fill": "#fff"},
        {"poly": [[0, 0], [10, 0], [5, 8]]},
        {"path": "M 0 0 L 10 0 Z", "fill": "none"}
      ], "fill": "night", "x": 3}]}})",
                   "S");
    auto& p = item(s, 0, 0, 0);
    ASSERT_EQ(p.kind, PlacementDef::Kind::Shape);
    EXPECT_EQ(p.transform.x, 3);
    auto& it = p.shape->items();
    // An assertion that stops the test, since the lines below index up to the sixth item.
    ASSERT_EQ(it.size(), 6u);
    EXPECT_EQ(it[0].fill.color, (rt::Color{0xff0000, 1}));
    // fillAlpha goes into the colour's alpha, also when the colour comes from the palette.
    EXPECT_EQ(it[1].fill.color, (rt::Color{0xffb03a, 0.25}));
    EXPECT_EQ(it[2].fill.kind, rt::FillStyle::Kind::Solid); // the item's default fill
    EXPECT_EQ(it[2].fill.color.rgb, 0x0b1026u);
    EXPECT_EQ(it[2].stroke.width, 2);
    EXPECT_EQ(it[2].stroke.color, (rt::Color{0x00ff00, 0.5}));
    // The short form doubles each digit, so #fff is ffffff.
    EXPECT_EQ(it[3].fill.color.rgb, 0xffffffu);
    EXPECT_FALSE(it[0].stroke.active());
    // "none" overrides the default fill, whereas leaving fill out, as the circle does, takes it.
    EXPECT_EQ(it[5].fill.kind, rt::FillStyle::Kind::None);
    // The bounds are in the shape's own coordinates, without the placement's x of 3. The ellipse,
    // centred on the origin with radii 8 and 4, gives the left -8 and top -4; the rounded
    // rectangle reaches 40 and 20, hence 48 by 24.
    EXPECT_EQ(p.shape->fillBounds(), (rt::Rect{-8, -4, 48, 24}));
    EXPECT_TRUE(p.shape->hitTest({6, 3}));
}

TEST_F(ArtLoaderTest, GradientsDefaultToTheOpsBounds) {
    auto& s = load(R"({"G": {"items": [{"shape": [
        {"rect": [10, 20, 100, 50], "fill": {"linear": {"stops": [[0, "night"], [1, "#ffffff", 0.5]]}}},
        {"circle": [0, 0, 10], "fill": {"radial": {"stops": [[0, "amber"], [1, "night"]], "focal": [2, 2]}}}
      ]}]}})",
                   "G");
    auto& it = item(s, 0, 0, 0).shape->items();
    EXPECT_EQ(it[0].fill.kind, rt::FillStyle::Kind::Linear);
    EXPECT_EQ(it[0].fill.from, (rt::Point{10, 20}));
    // With no end points given, a linear gradient runs straight down the op's bounds: x stays 10
    // and y goes from 20 to 20 + 50.
    EXPECT_EQ(it[0].fill.to, (rt::Point{10, 70}));
    ASSERT_EQ(it[0].fill.stops.size(), 2u);
    // The optional third entry of a stop is its alpha.
    EXPECT_EQ(it[0].fill.stops[1].color, (rt::Color{0xffffff, 0.5}));
    EXPECT_EQ(it[1].fill.kind, rt::FillStyle::Kind::Radial);
    EXPECT_EQ(it[1].fill.from, (rt::Point{0, 0}));
    // In a radial fill, from is the centre and to is the focal point; the radius is taken from the
    // circle.
    EXPECT_EQ(it[1].fill.to, (rt::Point{2, 2}));
    EXPECT_DOUBLE_EQ(it[1].fill.radius, 10);
}

TEST_F(ArtLoaderTest, TextItemReadsStyleAndBox) {
    auto& s = load(R"({"T": {"items": [
        {"text": "Hello", "name": "t", "size": 18, "bold": true, "color": "amber", "align": "center",
         "width": 150, "height": 30, "maxChars": 10, "input": true, "multiline": true, "font": "DejaVu Serif"},
        {"text": "x", "color": {"am": 0.5}}]}})",
                   "T");
    auto& p = item(s, 0, 0, 0);
    ASSERT_EQ(p.kind, PlacementDef::Kind::Text);
    ASSERT_TRUE(p.text);
    EXPECT_EQ(p.text->text, "Hello");
    EXPECT_EQ(p.text->style.size, 18);
    EXPECT_TRUE(p.text->style.bold);
    EXPECT_EQ(p.text->style.color, 0xffb03au);
    EXPECT_EQ(p.text->style.align, rt::TextStyle::Align::Center);
    EXPECT_TRUE(p.text->style.multiline);
    EXPECT_EQ(p.text->style.font, "DejaVu Serif");
    EXPECT_EQ(p.text->width, 150);
    EXPECT_EQ(p.text->height, 30);
    EXPECT_EQ(p.text->maxChars, 10);
    EXPECT_TRUE(p.text->input);
    EXPECT_TRUE(p.color.isIdentity()); // a string colour styles the text, it does not tint the node
    auto& q = item(s, 0, 0, 1);
    // 12 * 1.4 is 16.8, which is rounded up to 17.
    EXPECT_EQ(q.text->height, std::ceil(12 * 1.4)); // one line of the default size
    // An object under the same key goes to the placement's colour instead, leaving the text style
    // alone.
    EXPECT_EQ(q.color.am, 0.5);
}

TEST_F(ArtLoaderTest, PathStringsAbsoluteAndRelative) {
    auto& s = load(R"({"P": {"items": [{"shape": [
        {"path": "M10,10 l 5 0 h 15 V 20 q 5 5 10 0 C 1 2, 3 4, 5 6 z m 1 1 2 2", "fill": "night"}]}]}})",
                   "P");
    auto& path = item(s, 0, 0, 0).shape->items()[0].path;
    using Op = rt::PathSeg::Op;
    std::vector<Op> want = {Op::Move,  Op::Line,  Op::Line, Op::Line, Op::Quad,
                            Op::Cubic, Op::Close, Op::Move, Op::Line};
    // Has to hold before the points are read, because the lines below index as far as the ninth
    // segment.
    ASSERT_EQ(ops(*item(s, 0, 0, 0).shape), want);
    // The pen starts at (10, 10): l 5 0 moves it to (15, 10), h 15 to (30, 10) and V 20, being
    // absolute, to (30, 20). The quadratic curve adds its pairs to that point, giving control (35,
    // 25) and end (40, 20).
    EXPECT_EQ(path[1].p[0], (rt::Point{15, 10}));
    EXPECT_EQ(path[2].p[0], (rt::Point{30, 10}));
    EXPECT_EQ(path[3].p[0], (rt::Point{30, 20}));
    EXPECT_EQ(path[4].p[0], (rt::Point{35, 25})); // relative control point
    EXPECT_EQ(path[4].p[1], (rt::Point{40, 20}));
    // A cubic segment holds two control points and then its end. Capital C is absolute, so the
    // pen's position at (40, 20) plays no part.
    EXPECT_EQ(path[5].p[2], (rt::Point{5, 6}));
    EXPECT_EQ(path[7].p[0], (rt::Point{11, 11})); // after Z the current point is the subpath start
    EXPECT_EQ(path[8].p[0], (rt::Point{13, 13})); // extra pairs after m are relative lines
}

TEST_F(ArtLoaderTest, KeyframesFollowOnAndHoldUntilTheNext) {
    auto& s = load(R"({"A": {"layers": [
        {"name": "bg", "items": [{"shape": [{"rect": [0, 0, 5, 5]}], "fill": "night"}]},
        {"name": "fx", "keys": [{"items": []}, {"frame": 3, "duration": 3}, {"frame": 10, "items": []}, {}]}]}})",
                   "A");
    // No frame count is given, so it comes from the last keyframe: the empty one follows the key
    // at frame 10 and lands on 11.
    EXPECT_EQ(s.frames, 11);
    auto& bg = s.layers[0].keys;
    ASSERT_EQ(bg.size(), 1u);
    EXPECT_EQ(bg[0].frame, 1);
    EXPECT_EQ(bg[0].duration, 11); // the last keyframe holds to the symbol's end
    auto& fx = s.layers[1].keys;
    ASSERT_EQ(fx.size(), 4u);
    std::vector<std::pair<int, int>> spans;
    for (auto& k : fx)
        spans.push_back({k.frame, k.duration});
    // The first key lasts 2 frames because the next starts at 3. That one has a duration of its
    // own, so it covers 3 to 5 and is not stretched to the key at 10; frames 6 to 9 belong to no
    // key of this layer.
    EXPECT_EQ(spans, (std::vector<std::pair<int, int>>{{1, 2}, {3, 3}, {10, 1}, {11, 1}}));
    EXPECT_EQ(s.layers[1].name, "fx");
}

TEST_F(ArtLoaderTest, LabelsActionsAndTweens) {
    auto& s = load(
        R"({"A": {"frames": 20, "labels": {"open": 5, "shut": 12}, "actions": {"shut": ["stop"], "20": "play"},
        "keys": [{"tween": true, "ease": "inOut", "items": [{"use": "B"}]}, {"frame": 12, "items": [{"use": "B", "x": 9}]}]},
        "B": {"items": [{"shape": [{"rect": [0, 0, 1, 1]}], "fill": "night"}]}})",
        "A");
    EXPECT_EQ(s.labels, (std::map<std::string, int>{{"open", 5}, {"shut", 12}}));
    // An action is keyed by a label or by a frame number written as a string: "shut" resolves to
    // 12 and "20" to 20. A single command becomes a list of one.
    EXPECT_EQ(s.actions, (std::map<int, std::vector<std::string>>{{12, {"stop"}}, {20, {"play"}}}));
    // Keys written directly on the symbol, without layers, form its one layer.
    auto& keys = s.layers[0].keys;
    EXPECT_TRUE(keys[0].tween);
    EXPECT_EQ(keys[0].ease, "inOut");
    // Frames 1 to 11, up to the key at 12; the second key then runs from 12 to the declared end at
    // 20, which is 9 frames.
    EXPECT_EQ(keys[0].duration, 11);
    EXPECT_FALSE(keys[1].tween);
    EXPECT_EQ(keys[1].duration, 9);
}

TEST_F(ArtLoaderTest, IdentityContinuesForTheSameSymbolAndName) {
    auto& s = load(R"({
        "B": {"items": [{"shape": [{"rect": [0, 0, 1, 1]}], "fill": "night"}]},
        "A": {"layers": [
          {"keys": [
            {"items": [{"use": "B", "name": "a"}, {"use": "B", "name": "b"}, {"shape": [{"rect": [0, 0, 2, 2]}], "fill": "night"}]},
            {"items": [{"use": "B", "name": "a", "x": 5}, {"use": "B", "name": "c"}, {"shape": [{"rect": [0, 0, 2, 2]}], "fill": "night", "x": 1}]},
            {"frame": 5, "items": [{"use": "B", "name": "a"}]}]},
          {"items": [{"use": "B", "name": "z"}]}]}})",
                   "A");
    // Position plays no part in the matching: both the instance and the drawing get another x in
    // the second key and still continue.
    auto& k = s.layers[0].keys;
    EXPECT_EQ(k[1].items[0].identity, k[0].items[0].identity); // moved, same instance
    EXPECT_NE(k[1].items[1].identity, k[0].items[1].identity); // another name: a new one
    EXPECT_EQ(k[1].items[2].identity, k[0].items[2].identity); // the same drawing
    EXPECT_EQ(k[1].items[2].shape, k[0].items[2].shape);       // shared, not copied
    EXPECT_EQ(k[2].items[0].identity, k[1].items[0].identity); // frame 5 follows the key on frames 2-4
    std::set<int> ids;
    // The eight placements of both layers are gathered, so identities that clash between layers
    // would shrink the set.
    for (auto& layer : s.layers)
        for (auto& key : layer.keys)
            for (auto& p : key.items)
                ids.insert(p.identity);
    EXPECT_EQ(ids.size(), 5u); // a, b, shape, c, z: unique within the symbol
}

TEST_F(ArtLoaderTest, SameKeyframePatchesThePreviousItems) {
    auto& s = load(R"({
        "B": {"items": [{"shape": [{"rect": [0, 0, 1, 1]}], "fill": "night"}]},
        "A": {"keys": [
            {"items": [{"use": "B", "name": "a", "x": 1, "y": 2, "alpha": 0.5}, {"use": "B", "name": "b"}]},
            {"same": true, "tween": true, "items": [{"x": 10}, {}, {"use": "B", "name": "n"}]},
            {"same": true, "items": [{"alpha": null}]}]}})",
                   "A");
    auto& k = s.layers[0].keys;
    // Patches go by position: the first changes only x, the empty one leaves "b" as it was, and
    // the third has nothing before it at that place, so it is a full placement added to the end.
    ASSERT_EQ(k[1].items.size(), 3u);
    EXPECT_EQ(k[1].items[0].transform.x, 10);
    EXPECT_EQ(k[1].items[0].transform.y, 2);
    EXPECT_EQ(k[1].items[0].alpha, 0.5);
    EXPECT_EQ(k[1].items[0].identity, k[0].items[0].identity);
    EXPECT_EQ(k[1].items[1].identity, k[0].items[1].identity);
    EXPECT_EQ(k[1].items[2].name, "n");
    EXPECT_EQ(k[2].items[0].alpha, 1); // null removes a value
    // The x of 10 was set by the second key, so each patched key builds on the one just before it
    // and not on the first.
    EXPECT_EQ(k[2].items[0].transform.x, 10);
}

TEST_F(ArtLoaderTest, PlacementBodyAndJointMergeOverTheSymbols) {
    auto& s = load(R"({
        "Crate": {"base": "BoxShape", "body": {"type": "dynamic", "density": 2, "friction": 0.5, "maskBits": "0x00FF"},
                  "items": [{"shape": [{"rect": [-5, -5, 10, 10]}], "fill": "night"}]},
        "Pin": {"base": "PhysicsJoint", "joint": {"type": "revolute", "enableLimit": true, "lowerAngle": -30}},
        "Level": {"items": [
            {"use": "Crate", "name": "c1", "body": {"density": 5, "sensor": true}},
            {"use": "Crate", "name": "c2"},
            {"use": "Pin", "joint": {"bodyA": "c1", "bodyB": "", "anchorA": [1, 2], "upperAngle": 45}}]}})",
                   "Level");
    auto& c1 = item(s, 0, 0, 0);
    ASSERT_TRUE(c1.body);
    // The placement's 5 wins over the symbol's 2, while friction and type, which it leaves out,
    // come from the crate.
    EXPECT_EQ(c1.body->density, 5);
    EXPECT_EQ(c1.body->sensor, true);
    EXPECT_EQ(c1.body->friction, 0.5);
    EXPECT_EQ(c1.body->type, "dynamic");
    // Masks may be written as hexadecimal strings; "0x00FF" is 255.
    EXPECT_EQ(c1.body->maskBits, 0xFF);
    EXPECT_FALSE(c1.body->restitution);  // left to the engine default
    EXPECT_FALSE(item(s, 0, 0, 1).body); // no override: the symbol's values stand
    auto& pin = item(s, 0, 0, 2);
    ASSERT_TRUE(pin.joint);
    // The joint is put together from both sides: type, limit flag and lower angle from Pin,
    // bodies, anchor and upper angle from the placement.
    EXPECT_EQ(pin.joint->type, rt::JointKind::Revolute);
    EXPECT_EQ(pin.joint->bodyA, "c1");
    // An empty string counts as a value that was given, not as a missing one.
    EXPECT_EQ(pin.joint->bodyB, "");
    EXPECT_EQ(pin.joint->anchorA, (rt::Point{1, 2}));
    EXPECT_EQ(pin.joint->lowerAngle, -30);
    EXPECT_EQ(pin.joint->upperAngle, 45);
    EXPECT_EQ(pin.joint->enableLimit, true);
}

TEST(ArtPropsMerge, MergeFillsOnlyUnsetFields) {
    rt::BodyProps mine, base;
    mine.density = 3;
    base.density = 1;
    base.friction = 0.7;
    base.draggable = false;
    mine.mergeFrom(base);
    EXPECT_EQ(mine.density, 3);
    EXPECT_EQ(mine.friction, 0.7);
    // What counts is whether a field is set, not whether it is true: the base's false must be
    // carried over.
    EXPECT_EQ(mine.draggable, false);
    // Unset on both sides stays unset.
    EXPECT_FALSE(mine.type);
    rt::JointProps j, jb;
    j.bodyB = "";
    jb.bodyA = "a";
    jb.bodyB = "b";
    jb.maxForce = 10;
    j.mergeFrom(jb);
    EXPECT_EQ(j.bodyA, "a");
    EXPECT_EQ(j.bodyB, ""); // an explicit ground stays
    EXPECT_EQ(j.maxForce, 10);
}

TEST_F(ArtLoaderTest, SoundsMusicAndSettingsAreStoredByName) {
    // Neither palette nor symbols is required in a document.
    lib.loadJson(
        json::parse(R"({"sounds": {"shot": {"wave": "noise", "ms": 120}}, "music": {"theme": {"bpm": 90}},
                                 "settings": {"siteUrl": "https://example.org"}})"),
        "a.json");
    ASSERT_TRUE(lib.sound("shot"));
    EXPECT_EQ((*lib.sound("shot"))["ms"], 120);
    ASSERT_TRUE(lib.music("theme"));
    EXPECT_EQ(lib.setting("siteUrl"), "https://example.org");
    // The second argument is what a setting that was never loaded returns.
    EXPECT_EQ(lib.setting("missing", "fb"), "fb");
    // Names are shared by all documents loaded into one library, so a second "shot" from another
    // file is refused and does not replace the first.
    EXPECT_THROW(lib.loadJson(json::parse(R"({"sounds": {"shot": {}}})"), "b.json"), rt::ArtError);
}

} // namespace
