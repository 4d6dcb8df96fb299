// The index the build writes of a checked catalogue, and the catalogue opened from it: the same symbols,
// recipes, settings and colours as a whole load, each symbol converted when something first asks for it;
// an index that no longer speaks for the files or the code is refused, and the library stays empty.
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "support/Spawn.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace hosttest;

namespace {

void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Two files, one in a sub-folder; the scene uses a body drawn in the other file, in a colour that file
// names.
struct SmallCatalogue {
    TempDir tmp;
    fs::path art = tmp / "art", index = tmp / "art.index";
    SmallCatalogue() {
        write(art / "scene.json", R"({
  "symbols": {
    "Scene": {"layers": [{"items": [{"use": "Piece", "name": "piece", "x": 5, "body": {"friction": 0.3}},
                                    {"text": "Hello", "name": "label", "color": "ink"}]}]},
    "//": "a comment between entries",
    "Lonely": {"items": [{"shape": [{"circle": [0, 0, 3]}], "fill": "ink"}]}
  },
  "sounds": {"beep": {"wave": "sine", "freq": 880, "duration": 0.1}},
  "settings": {"link": "https://example.org/a \"quoted\" one"}
})");
        write(art / "more" / "piece.json", R"({"palette": {"ink": "#102030"},
  "symbols": {"Piece": {"body": {"density": 2}, "items": [{"shape": [{"rect": [0, 0, 8, 8]}], "fill": "ink"}]}},
  "music": {"tune": {"tempo": 90, "bars": 1, "tracks": []}}})");
    }
};

// Everything a converted symbol holds that building it reads.
std::string describe(const rt::SymbolDef& s) {
    std::ostringstream o;
    o << s.name << " " << s.file << " " << s.frames << " " << s.className << " " << s.base << " "
      << s.requirements.dump() << " " << s.extra.dump() << " " << s.outline.size() << " " << bool(s.body)
      << bool(s.joint);
    for (const auto& [label, f] : s.labels)
        o << " " << label << "@" << f;
    for (const auto& [f, acts] : s.actions)
        o << " act" << f << ":" << acts.size();
    for (const auto& layer : s.layers)
        for (const auto& key : layer.keys) {
            o << "\n " << layer.name << " " << key.frame << "+" << key.duration << " " << key.tween
              << key.ease;
            for (const auto& p : key.items) {
                o << "\n  " << int(p.kind) << " " << p.identity << " " << p.name << " " << p.symbol << " "
                  << p.transform.x << "," << p.transform.y << "," << p.transform.rotation << " " << p.alpha
                  << " " << p.startFrame << " " << p.extra.dump() << " "
                  << (p.symbolDef ? p.symbolDef->name : "-");
                if (p.shape) o << " shape" << p.shape->items().size();
                if (p.text) o << " text:" << p.text->text;
                if (p.body)
                    o << " body " << p.body->density.value_or(-1) << " " << p.body->friction.value_or(-1)
                      << " " << p.body->type.value_or("?");
                if (p.joint)
                    o << " joint " << (p.joint->type ? int(*p.joint->type) : -1) << " "
                      << p.joint->bodyA.value_or("?") << " " << p.joint->bodyB.value_or("?");
            }
        }
    return o.str();
}

} // namespace

TEST(ArtIndex, OpensWithoutConvertingAndConvertsWhatIsAskedForWithWhatItUses) {
    SmallCatalogue c;
    rt::ArtLibrary whole;
    whole.loadDirectory(c.art);
    whole.writeIndex(c.art, c.index);

    rt::ArtLibrary lib;
    ASSERT_TRUE(lib.openIndexed(c.art, c.index));
    EXPECT_EQ(lib.convertedSymbols(), 0u);
    EXPECT_TRUE(lib.has("Lonely"));
    EXPECT_FALSE(lib.has("Nobody"));
    EXPECT_EQ(lib.symbolNames(), whole.symbolNames());
    EXPECT_EQ(lib.soundNames(), whole.soundNames());
    EXPECT_EQ(lib.musicNames(), whole.musicNames());
    EXPECT_EQ(lib.setting("link"), whole.setting("link"));
    EXPECT_EQ(lib.palette(), whole.palette());
    EXPECT_EQ(lib.convertedSymbols(), 0u) << "names, settings and colours come from the index alone";

    const rt::SymbolDef* scene = lib.symbol("Scene");
    ASSERT_TRUE(scene);
    EXPECT_EQ(lib.convertedSymbols(), 2u) << "the scene and the piece it uses, not the lonely one";
    EXPECT_EQ(describe(*scene), describe(*whole.symbol("Scene")));
    const rt::PlacementDef& piece = scene->layers[0].keys[0].items[0];
    EXPECT_EQ(piece.symbolDef, lib.symbol("Piece"));
    EXPECT_EQ(piece.body->density, 2) << "the piece's own body values under the placement's";
    EXPECT_EQ(piece.body->friction, 0.3);
    EXPECT_EQ(scene->file, "art/scene.json");
    ASSERT_TRUE(lib.sound("beep") && lib.music("tune"));
    EXPECT_EQ(*lib.sound("beep"), *whole.sound("beep"));
    EXPECT_EQ(*lib.music("tune"), *whole.music("tune"));
    EXPECT_FALSE(lib.sound("tune"));
}

// Every symbol of the game's catalogue read back from its slice of the file is the one the whole load
// made; the cross-checks still run on a library opened from an index, over everything.
TEST(ArtIndex, TheGamesCatalogueConvertsFromItsIndexAsAWholeLoadDoes) {
    TempDir tmp;
    rt::ArtLibrary whole;
    whole.loadDirectory(MARKSMAN_ART_DIR);
    whole.writeIndex(MARKSMAN_ART_DIR, tmp / "art.index");
    rt::ArtLibrary lib;
    ASSERT_TRUE(lib.openIndexed(MARKSMAN_ART_DIR, tmp / "art.index"));
    const auto names = whole.symbolNames();
    ASSERT_EQ(lib.symbolNames(), names);
    for (const auto& name : names) {
        const rt::SymbolDef* s = lib.symbol(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(describe(*s), describe(*whole.symbol(name)));
    }
    for (const auto& name : whole.soundNames())
        EXPECT_EQ(*lib.sound(name), *whole.sound(name)) << name;
    for (const auto& name : whole.musicNames())
        EXPECT_EQ(*lib.music(name), *whole.music(name)) << name;
    EXPECT_NO_THROW(lib.validate());
}

TEST(ArtIndex, AnIndexThatNoLongerSpeaksForTheFilesOrTheCodeIsRefused) {
    struct Case {
        const char* what;
        std::function<void(SmallCatalogue&)> change;
    };
    const Case cases[] = {
        {"a byte of a file changed",
         [](SmallCatalogue& c) {
             std::string text = readFile(c.art / "scene.json");
             text[text.find("880")] = '9';
             write(c.art / "scene.json", text);
         }},
        {"a file added", [](SmallCatalogue& c) { write(c.art / "extra.json", R"({"symbols": {}})"); }},
        {"a file gone", [](SmallCatalogue& c) { fs::remove(c.art / "more" / "piece.json"); }},
        {"a file moved", [](SmallCatalogue& c) { fs::rename(c.art / "more", c.art / "other"); }},
        {"not an index", [](SmallCatalogue& c) { write(c.index, "{\"format\": "); }},
        {"no index", [](SmallCatalogue& c) { fs::remove(c.index); }},
    };
    for (const Case& k : cases) {
        SmallCatalogue c;
        rt::ArtLibrary whole;
        whole.loadDirectory(c.art);
        whole.writeIndex(c.art, c.index);
        k.change(c);
        rt::ArtLibrary lib;
        EXPECT_FALSE(lib.openIndexed(c.art, c.index)) << k.what;
        EXPECT_TRUE(lib.symbolNames().empty()) << k.what;
        EXPECT_FALSE(lib.has("Scene")) << k.what;
    }
    // Code with a class more: the index was checked against other needs.
    SmallCatalogue c;
    rt::ArtLibrary whole;
    whole.loadDirectory(c.art);
    whole.writeIndex(c.art, c.index);
    auto& registry = rt::ClassRegistry::instance();
    registry.add("IndexTestNewcomer",
                 [](const rt::SymbolDef*) { return std::make_shared<rt::DisplayNode>(); });
    rt::ArtLibrary lib;
    EXPECT_FALSE(lib.openIndexed(c.art, c.index));
    registry.remove("IndexTestNewcomer");
    EXPECT_TRUE(lib.openIndexed(c.art, c.index)) << "the same code as the index's again";
    // A class that comes to need another frame of its clip: the index no longer speaks for it.
    int frame = 1;
    registry.add(
        "IndexTestNewcomer", [](const rt::SymbolDef*) { return std::make_shared<rt::DisplayNode>(); },
        [&frame] { return rt::ChildDecls{{"clip", rt::ChildKind::Any, true, {frame}, {}}}; });
    const std::string before = registry.needsDigest();
    frame = 40;
    EXPECT_NE(registry.needsDigest(), before);
    registry.remove("IndexTestNewcomer");
}
