// The load-time checks, the directory loader and the real catalogue.
#include "runtime/art/ArtLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

using nlohmann::json;

// A small drawn symbol for cases that need something to place; "DOT" in a case stands for it.
const char* kDot = R"("Dot": {"items": [{"shape": [{"rect": [0, 0, 4, 4]}], "fill": "ink"}]})";

// Loads `symbols` as bad.json and cross-checks; returns the error text ("" if it loaded).
std::string problemsOf(std::string symbols) {
    // The search is case-sensitive and replaces one occurrence only, so references to "Dot" stay
    // as they are and a case may hold the placeholder once. For example {"A": {...}, DOT} becomes
    // {"A": {...}, "Dot": {"items": ...}}. A case without the placeholder gets no "Dot" symbol at
    // all.
    if (auto at = symbols.find("DOT"); at != std::string::npos) symbols.replace(at, 3, kDot);
    rt::ArtLibrary lib;
    try {
        // The wrapper defines "ink" as the only colour, which is why "teal" counts as unknown.
        // Text that is not valid JSON makes json::parse throw its own exception, which the
        // ArtError handler lets through, so a mistyped case breaks its test instead of passing as
        // a refusal.
        lib.loadJson(json::parse(R"({"palette": {"ink": "#000000"}, "symbols": )" + symbols + "}"),
                     "bad.json");
        // Runs only when loadJson accepted the document. The helper does not tell which of the two
        // stages threw, so a check can move between them without changing the cases.
        lib.validate();
    } catch (const rt::ArtError& e) {
        return e.what();
    }
    return "";
}

// One row of the refusal table. The title also becomes the test's name, so two titles must still
// differ after their punctuation and spaces turn into underscores.
struct BadCase {
    const char* what;
    const char* symbols;
    const char* expect; // part of the message, after the file and the symbol
};

// Where a message holds a number, it follows from the case. A key at frame 1 with duration 4
// covers frames 1 to 4, so a key at 3 overlaps it. A key at frame 2 with duration 5 reaches 2 + 5
// - 1 = 6, beyond 3 frames. The duplicate "d" shows on frame 3 because the second layer's item is
// there while the first layer's second key begins. The point (5, 2) dents the concave polygons,
// and (0,0), (5,5), (10,10) lie on one line, hence no area.
const BadCase kBadCases[] = {
    {"wrong type", R"({"A": {"items": [{"use": "Dot", "x": "ten"}]}, DOT})", "items[0].x: expected a number"},
    {"unknown key", R"({"A": {"lables": {}, "items": []}})", "unknown key \"lables\""},
    {"item of no kind", R"({"A": {"items": [{"x": 1}]}})", "exactly one of \"use\", \"shape\" and \"text\""},
    {"unknown symbol", R"({"A": {"items": [{"use": "Nope"}]}})", "uses unknown symbol \"Nope\""},
    {"unknown colour", R"({"A": {"items": [{"shape": [{"rect": [0, 0, 1, 1]}], "fill": "teal"}]}})",
     "unknown colour \"teal\""},
    {"bad path", R"({"A": {"items": [{"shape": [{"path": "M 0 0 L 5", "fill": "ink"}]}]}})",
     "path: expected a number"},
    {"path without M", R"({"A": {"items": [{"shape": [{"path": "L 1 1", "fill": "ink"}]}]}})",
     "path: must start with M"},
    {"bad ease", R"({"A": {"keys": [{"ease": "wobble"}]}})", "ease must be"},
    {"bad body type", R"({"A": {"body": {"type": "floaty"}, "items": []}})", "body type must be"},
    {"unknown body field", R"({"A": {"body": {"mass": 3}, "items": []}})", "unknown key \"mass\""},
    {"duplicate name on a frame",
     R"({"A": {"layers": [{"keys": [{"frame": 1, "items": []}, {"frame": 3, "items": [{"use": "Dot", "name": "d"}]}]},
                          {"items": [{"use": "Dot", "name": "d"}]}]}, DOT})",
     "two instances named \"d\" on frame 3"},
    {"overlapping keyframes", R"({"A": {"keys": [{"frame": 1, "duration": 4}, {"frame": 3}]}})",
     "keyframe at frame 3 overlaps the one at frame 1"},
    {"keyframe beyond frames", R"({"A": {"frames": 3, "keys": [{"frame": 2, "duration": 5}]}})",
     "keyframe reaches frame 6, beyond the symbol's 3 frames"},
    {"absurd frame count", R"({"A": {"keys": [{"frame": 1000000000}]}})",
     "keys[0].frame: must be between 1 and 100000"},
    {"label outside frames", R"({"A": {"frames": 4, "labels": {"end": 9}, "items": []}})",
     "label \"end\" on frame 9 is outside frames 1-4"},
    {"action outside frames", R"({"A": {"frames": 2, "actions": {"5": "stop"}, "items": []}})",
     "frame 5 is outside the symbol"},
    {"joint body missing",
     R"({"A": {"items": [{"use": "Dot", "name": "car"}, {"use": "J", "joint": {"bodyA": "car", "bodyB": "wheel"}}]},
         "J": {"base": "PhysicsJoint", "joint": {"type": "revolute"}},
        "L": {"items": [{"shape": [{"poly": [[0, 0], [10, 0]]}], "stroke": "ink"}]}, DOT})",
     "joint body \"wheel\" is not an instance on that frame"},
    {"joint body on another frame",
     R"({"A": {"layers": [{"keys": [{"items": [{"use": "J"}]}, {"items": []}]},
                          {"keys": [{"items": []}, {"items": [{"use": "Dot", "name": "w"}]}]}]},
         "J": {"base": "PhysicsJoint", "joint": {"type": "weld", "bodyA": "w"}}, DOT})",
     "joint body \"w\" is not an instance on that frame"},
    {"prismatic limits as angles",
     R"({"A": {"items": [{"use": "Dot", "name": "saw"}, {"use": "J", "joint": {"bodyB": "saw", "lowerAngle": 0, "upperAngle": 90}}]},
         "J": {"base": "PhysicsJoint", "joint": {"type": "prismatic"}}, DOT})",
     "a prismatic joint slides: its limits are lowerTranslation and upperTranslation"},
    {"translations on a hinge",
     R"({"A": {"items": [{"use": "Dot", "name": "arm"}, {"use": "J", "joint": {"type": "revolute", "bodyB": "arm", "upperTranslation": 5}}]},
         "J": {"base": "PhysicsJoint", "items": []}, DOT})",
     "only a prismatic joint takes lowerTranslation and upperTranslation"},
    {"mask missing", R"({"A": {"items": [{"use": "Dot", "mask": "m"}]}, DOT})",
     "mask \"m\" of an item is not on that frame"},
    {"concave fixture",
     R"({"A": {"body": {}, "items": [{"shape": [{"poly": [[0, 0], [10, 0], [10, 10], [5, 2], [0, 10]]}], "fill": "ink"}]}})",
     "fixture polygon is not convex"},
    {"fixture of nine vertices",
     R"({"A": {"base": "BoxShape", "items": [{"shape": [{"path": "M 10 0 L 8 6 L 3 9 L -3 9 L -8 6 L -10 0 L -8 -6 L -3 -9 L 3 -9 Z"}], "fill": "ink"}]}})",
     "has 9 vertices (a fixture takes at most 8)"},
    {"fixture of two vertices",
     R"({"A": {"body": {}, "items": [{"shape": [{"poly": [[0, 0], [10, 0]]}], "fill": "ink"}]}})",
     "has 2 vertices"},
    {"flat fixture",
     R"({"A": {"body": {}, "items": [{"shape": [{"poly": [[0, 0], [5, 5], [10, 10]]}], "fill": "ink"}]}})",
     "fixture polygon has no area"},
    {"self-crossing fixture",
     R"({"A": {"body": {}, "items": [{"shape": [{"poly": [[0, 0], [10, 10], [10, 0], [0, 4]]}], "fill": "ink"}]}})",
     "is not convex"},
    {"concave outline",
     R"({"A": {"base": "PhysicsBody", "outline": [[[0, 0], [10, 0], [10, 10], [5, 2], [0, 10]]], "items": []}})",
     "outline[0]: polygon is not convex"},
    {"outline of nine vertices",
     R"({"A": {"base": "PhysicsBody", "outline": [[[10, 0], [8, 6], [3, 9], [-3, 9], [-8, 6], [-10, 0], [-8, -6], [-3, -9], [3, -9]]], "items": []}})",
     "outline[0]: polygon has 9 vertices"},
    {"outline point of one number",
     R"({"A": {"base": "PhysicsBody", "outline": [[[0, 0], [1, 0], [1]]], "items": []}})",
     "outline[0][2]: expected 2 numbers"},
    {"empty outline", R"({"A": {"base": "PhysicsBody", "outline": [], "items": []}})",
     "expected at least one polygon"},
    {"outline on a kind",
     R"({"A": {"base": "BoxShape", "outline": [[[0, 0], [1, 0], [1, 1]]], "items": [{"shape": [{"rect": [0, 0, 4, 4]}], "fill": "ink"}]}})",
     "takes its fixture from its drawing"},
    {"body without fill", R"({"A": {"body": {"type": "static"}, "items": [{"text": "no fill"}]}})",
     "no filled area"},
    {"box of strokes only",
     R"({"A": {"base": "CircleShape", "items": [{"shape": [{"circle": [0, 0, 5]}], "stroke": "ink"}]}})",
     "no filled area"},
    {"required frame", R"({"A": {"frames": 5, "requires": {"frames": [7]}, "items": []}})",
     "code needs frame 7"},
    {"required label", R"({"A": {"requires": {"labels": ["open"]}, "items": []}})",
     "code needs label \"open\""},
    {"required nested child",
     R"({"A": {"requires": {"children": ["btn.label"]}, "items": [{"use": "Dot", "name": "btn"}]}, DOT})",
     "code needs child \"btn.label\""},
    {"startFrame past the end", R"({"A": {"items": [{"use": "Dot", "startFrame": 3}]}, DOT})",
     "startFrame 3 is beyond the 1 frames of \"Dot\""},
    {"recursion", R"({"A": {"items": [{"use": "B"}]}, "B": {"keys": [{}, {"items": [{"use": "A"}]}]}})",
     "contains itself: A -> B -> A"},
    {"self use", R"({"A": {"items": [{"use": "A"}]}})", "contains itself: A -> A"},
    {"polygon of one vertex", R"({"A": {"items": [{"shape": [{"poly": [[3, 4]]}], "stroke": "ink"}]}})",
     "items[0].shape[0].poly: a polygon needs at least 2 points"},
    {"filled polygon of two vertices",
     R"({"A": {"items": [{"shape": [{"poly": [[0, 0], [10, 0]]}], "fill": "ink"}]}})",
     "items[0].shape[0].poly: a filled polygon needs at least 3 points"},
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// BadCase. Without it a failing case would be printed as the raw bytes of three pointers.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.what;
}

class ArtBadDocument : public ::testing::TestWithParam<BadCase> {};

// Each row passes only if the document is refused for the expected reason. An unrelated error in a
// row's JSON would give a different message and fail the last check.
TEST_P(ArtBadDocument, IsRefusedWithFileSymbolAndReason) {
    std::string msg = problemsOf(GetParam().symbols);
    // An empty message means the document was accepted, so the test stops here and the text checks
    // don't add two misleading failures.
    ASSERT_FALSE(msg.empty()) << "loaded without complaint";
    // Only the form of the prefix is checked, not which symbol it names, since the culprit is not
    // "A" in every case.
    EXPECT_NE(msg.find("bad.json: symbol \""), std::string::npos) << msg;
    EXPECT_NE(msg.find(GetParam().expect), std::string::npos) << msg;
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, so other
// characters are replaced: "self-crossing fixture" becomes "self_crossing_fixture".
INSTANTIATE_TEST_SUITE_P(Checks, ArtBadDocument, ::testing::ValuesIn(kBadCases), [](const auto& info) {
    std::string n;
    for (char c : std::string(info.param.what))
        n += std::isalnum((unsigned char)c) ? c : '_';
    // The cast above keeps isalnum defined, as a plain char may be negative and the function takes
    // only unsigned char values or EOF.
    return n;
});

// Guards against checks that refuse too much, using the same helper as the bad cases. The label
// "go" on frame 3 fits the 3 frames, "btn.inner" is found by going through "btn" into B, and the
// two-point polygon in L is allowed because it is stroked and not filled.
TEST(ArtChecks, GoodCounterpartsLoad) {
    // Each passes where a case above fails: a ground joint, dotted paths, convex fixtures, a label, a line.
    EXPECT_EQ(problemsOf(R"({
        "A": {"requires": {"children": ["btn.inner"], "labels": ["go"], "frames": [3]}, "frames": 3, "labels": {"go": 3},
              "layers": [{"keys": [{"items": [{"use": "B", "name": "btn"}, {"use": "J", "joint": {"bodyA": "btn.inner", "bodyB": ""}}]},
                                   {"frame": 3, "items": [{"use": "B", "name": "btn"}]}]}]},
        "B": {"body": {}, "items": [{"use": "Dot", "name": "inner"},
                                    {"shape": [{"poly": [[0, 0], [10, 0], [10, 10], [0, 10]]}, {"circle": [0, 0, 3]}], "fill": "ink"}]},
        "J": {"base": "PhysicsJoint", "joint": {"type": "revolute"}},
        "L": {"items": [{"shape": [{"poly": [[0, 0], [10, 0]]}], "stroke": "ink"}]},
        "R": {"base": "PhysicsBody", "outline": [[[0, 0], [10, 0], [10, 10]], [[0, 0], [-4, 6], [-8, 0]]], "items": [{"use": "Dot"}]},
        DOT})"),
              "");
}

// Calls loadJson without validate, so all three problems must be found while reading the one
// document. Reading therefore has to go on after the first problem and throw once at the end.
TEST(ArtChecks, EveryProblemIsReportedAndNothingOfTheDocumentIsKept) {
    rt::ArtLibrary lib;
    // Stays empty if nothing is thrown, and the message checks below then fail, so no separate
    // failure is needed in the try block.
    std::string msg;
    try {
        lib.loadJson(json::parse(R"({"symbols": {
            "A": {"frames": 2, "labels": {"x": 5}, "items": [{"use": "B", "y": true}]},
            "B": {"keys": [{"frame": 2}, {"frame": 1}]},
            "C": {"items": []}}})"),
                     "many.json");
    } catch (const rt::ArtError& e) {
        msg = e.what();
    }
    // The three are label "x" on frame 5 of 2, a boolean where item B's y needs a number, and B's
    // second key at frame 1 after one at frame 2.
    EXPECT_NE(msg.find("3 problems"), std::string::npos) << msg;
    EXPECT_NE(msg.find("many.json: symbol \"A\": label \"x\""), std::string::npos) << msg;
    EXPECT_NE(msg.find("many.json: symbol \"A\": items[0].y: expected a number"), std::string::npos) << msg;
    EXPECT_NE(msg.find("many.json: symbol \"B\": keys[1]: keyframe at frame 1 overlaps"), std::string::npos)
        << msg;
    // C has no problem of its own, so finding it here would mean symbols were stored before the
    // whole document was judged.
    EXPECT_FALSE(lib.has("C")); // a failing document leaves the library as it was
}

TEST(ArtChecks, ADuplicateSymbolNamesBothFiles) {
    rt::ArtLibrary lib;
    // Kept outside the try block, so a refusal of the first document fails the test and can't be
    // mistaken for the expected one.
    lib.loadJson(json::parse(R"({"symbols": {"A": {"items": []}}})"), "one.json");
    try {
        lib.loadJson(json::parse(R"({"symbols": {"A": {"items": []}}})"), "two.json");
        // FAIL records the failure and returns from the test; it does not throw by default, so the
        // handler below can't swallow it.
        FAIL() << "duplicate accepted";
    } catch (const rt::ArtError& e) {
        EXPECT_NE(std::string(e.what()).find("two.json: symbol \"A\" is already defined in one.json"),
                  std::string::npos)
            << e.what();
    }
}

// Gives each test its own temporary folder and an empty library. Files are written below "art",
// and the tests expect that folder's name in front of every reported path, as in "art/a.json".
class ArtDirectory : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        // The random part keeps test processes running at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("art-test-" + std::to_string(rd()));
        std::filesystem::create_directories(dir / "art");
    }
    // GoogleTest also runs this after a failed ASSERT in the test body, so the folder doesn't stay
    // behind.
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Names may contain folders: "sub/z.json" first gets its "sub" directory. Writing the same
    // name again replaces the earlier content.
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir / "art" / name).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a load reads it.
        std::ofstream(dir / "art" / name) << text;
    }
    // Loads into the fixture's shared library, so a second successful call in one test would meet
    // the symbols of the first.
    std::string loadError() {
        try {
            lib.loadDirectory(dir / "art");
        } catch (const rt::ArtError& e) {
            return e.what();
        }
        return "";
    }
    std::filesystem::path dir;
    rt::ArtLibrary lib;
};

TEST_F(ArtDirectory, MissingOrEmptyDirectoryIsRefused) {
    // The missing folder is tried directly because only the type of the error matters here; the
    // next check needs the text.
    EXPECT_THROW(lib.loadDirectory(dir / "nowhere"), rt::ArtError);
    // The folder now exists and holds a file, but not one ending in .json, so it still counts as
    // empty.
    write("readme.txt", "not art");
    EXPECT_NE(loadError().find("no *.json"), std::string::npos);
}

// The first file uses a symbol and a colour that only the second one defines, so neither can be
// resolved until both have been read.
TEST_F(ArtDirectory, FilesMayUseSymbolsAndColoursOfLaterFiles) {
    write(
        "a.json",
        R"({"symbols": {"Scene": {"items": [{"use": "Prop", "name": "p"}, {"shape": [{"rect": [0, 0, 1, 1]}], "fill": "dusk"}]}}})");
    write("sub/z.json",
          R"({"palette": {"dusk": "#223344"}, "symbols": {"Prop": {"items": [{"text": "hi"}]}}})");
    ASSERT_EQ(loadError(), "");
    // The pointer belongs to the library and is only read while the fixture keeps the library
    // alive.
    const rt::SymbolDef* scene = lib.symbol("Scene");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->file, "art/a.json");
    // Compares addresses: the placed item must be linked to the very definition that a lookup by
    // name returns, not to a copy.
    EXPECT_EQ(scene->layers[0].keys[0].items[0].symbolDef, lib.symbol("Prop"));
    // "#223344" from the other file's palette has to arrive in the shape itself as 0x223344, not
    // just in the palette.
    EXPECT_EQ(scene->layers[0].keys[0].items[1].shape->items()[0].fill.color.rgb, 0x223344u);
    EXPECT_EQ(lib.symbol("Prop")->file, "art/sub/z.json");
    EXPECT_EQ(lib.palette().at("dusk"), 0x223344u);
}

// Three kinds of failure sit in three files beside one good file, and a single load must report
// them all. The duplicate is blamed on b.json, so a.json has to be read first.
TEST_F(ArtDirectory, ProblemsOfAllFilesAreReportedTogether) {
    write("a.json", R"({"symbols": {"A": {"items": []}}})");
    write("b.json", R"({"symbols": {"A": {"items": []}}})");
    // The array is never closed, which makes this a syntax error before any symbol can be looked
    // at.
    write("c.json", R"({"symbols": {"C": {"items": [}}})");
    // A plain nlohmann parse accepts a repeated key and keeps one value without notice, so the
    // loader needs a check of its own for this.
    write("d.json", R"({"symbols": {"D": {"items": [], "items": []}}})");
    std::string msg = loadError();
    EXPECT_NE(msg.find("art/b.json: symbol \"A\" is already defined in art/a.json"), std::string::npos)
        << msg;
    EXPECT_NE(msg.find("art/c.json: malformed JSON"), std::string::npos) << msg;
    EXPECT_NE(msg.find("art/d.json: key \"items\" appears twice"), std::string::npos) << msg;
}

// Both faults have to be caught during parsing while the place is still known, so that the message
// can name the symbol, sound or key path.
TEST_F(ArtDirectory, DeepNestingAndOverflowingNumbersAreRefusedNamingFileAndSymbol) {
    std::string deep;
    // 100000 open brackets are far beyond the limit, and a parser or destructor recursing once per
    // level could exhaust the stack on them.
    for (int i = 0; i < 100000; ++i)
        deep += "[";
    for (int i = 0; i < 100000; ++i)
        deep += "]";
    struct Case {
        std::string text, mentions, also;
    };
    // 1e400 and -1e999 are valid JSON numbers but exceed a double, whose largest value is about
    // 1.8e308. The paths write array steps as [] without an index.
    const Case cases[] = {
        {R"({"symbols": {"Door": {"items": [], "extra": {"hinge": )" + deep + "}}}}",
         R"(art/a.json: symbol "Door": at extra.hinge[][])", "[]: nested deeper than 32 levels"},
        {R"({"symbols": {"Door": {"items": [{"shape": [{"rect": [0, 0, 1e400, 1]}]}]}}})",
         R"(art/a.json: symbol "Door": at items[].shape[].rect[]: number '1e400' is out of range)", ""},
        {R"({"sounds": {"creak": {"wave": "saw", "gain": -1e999}}})",
         R"(art/a.json: sound "creak": at gain: number '-1e999' is out of range)", ""},
        {R"({"palette": )" + deep + "}", "art/a.json: at", "nested deeper"},
    };
    for (const auto& c : cases) {
        // Overwrites the same file each time, so every load sees just the current case.
        write("a.json", c.text);
        std::string msg = loadError();
        // Only the first 400 characters are printed, to keep a failure readable when the input is
        // this deep.
        EXPECT_NE(msg.find(c.mentions), std::string::npos) << msg.substr(0, 400);
        EXPECT_NE(msg.find(c.also), std::string::npos) << msg.substr(0, 400);
    }
    // 32 levels are still a catalogue: the top object, "symbols", the symbol, "extra" and 28 arrays.
    std::string deepest(28, '['), closing(28, ']');
    write("a.json", R"({"symbols": {"Door": {"items": [], "extra": {"hinge": )" + deepest + closing + "}}}}");
    EXPECT_EQ(loadError(), "");
    // The refused cases also defined "Door" in the same library. If one of them had left it there,
    // this load would have been refused as a duplicate.
    ASSERT_TRUE(lib.symbol("Door"));
}

TEST_F(ArtDirectory, RecipeChecksNameTheFileAndTheRecipe) {
    write("sounds.json", R"({"sounds": {"bang": {"wave": "sine"}, "hum": {"wave": "wobble"}},
                            "music": {"theme": {"bars": 1, "tracks": [{"drum": "cowbell", "pattern": "x"}]}}})");
    // Loading succeeds despite the odd wave and drum, since the loader leaves the meaning of
    // recipes to the callback given to checkRecipes.
    ASSERT_EQ(loadError(), "");
    std::vector<std::string> checked;
    try {
        // The callback returns the problem as text, or an empty string for a good recipe. The
        // library adds the file and the recipe's name and collects everything into one error.
        lib.checkRecipes([&](const nlohmann::json& recipe, bool music) -> std::string {
            checked.push_back(music ? "music" : "sound");
            // Has to come before the wave check: the music recipe has no "wave" key, and at()
            // would throw on it.
            if (music) return "unknown drum \"cowbell\"";
            return recipe.at("wave") == "wobble" ? "unknown wave \"wobble\"" : "";
        });
        // Unlike FAIL, this doesn't leave the test, so the order of the calls is still compared
        // below.
        ADD_FAILURE() << "no ArtError";
    } catch (const rt::ArtError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("2 problems"), std::string::npos) << msg;
        EXPECT_NE(msg.find(R"(art/sounds.json: sound "hum": unknown wave "wobble")"), std::string::npos)
            << msg;
        EXPECT_NE(msg.find(R"(art/sounds.json: music "theme": unknown drum "cowbell")"), std::string::npos)
            << msg;
        EXPECT_EQ(msg.find("bang"), std::string::npos) << msg;
    }
    // Shows that a bad sound doesn't stop the run: both sounds are visited, then the music.
    EXPECT_EQ(checked, (std::vector<std::string>{"sound", "sound", "music"}));
}

// Only loadDirectory is called, so it must do the cross-check itself once the files are in.
TEST_F(ArtDirectory, CrossFileReferencesAreCheckedAfterAllFiles) {
    write("a.json", R"({"symbols": {"A": {"items": [{"use": "Gone"}]}}})");
    EXPECT_NE(loadError().find("art/a.json: symbol \"A\": frame 1: uses unknown symbol \"Gone\""),
              std::string::npos);
}

TEST(ArtCatalogue, TheRealCatalogueLoadsAndValidates) {
    rt::ArtLibrary lib;
    // Stops the test on failure, because everything below reads from the loaded catalogue.
    ASSERT_NO_THROW(lib.loadDirectory(MARKSMAN_ART_DIR));
    EXPECT_NO_THROW(lib.validate());
    EXPECT_GE(lib.palette().size(), 12u);
    for (const char* name : {"Palette", "StdButton", "IconButton", "StdPanel", "StdText"})
        EXPECT_TRUE(lib.has(name)) << name;
    const rt::SymbolDef* button = lib.symbol("StdButton");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frames, 2);
    // Compares the whole map, so a further label on StdButton fails as much as a moved one.
    EXPECT_EQ(button->labels, (std::map<std::string, int>{{"up", 1}, {"down", 2}}));
    // Set by any matching item in any layer. With 2 frames in the symbol, a duration of 2 means a
    // single key spans both "up" and "down"; a text placed anew in two one-frame keys would not
    // count.
    bool label = false;
    for (auto& layer : button->layers)
        for (auto& key : layer.keys)
            for (auto& p : key.items)
                label |= p.name == "label" && p.kind == rt::PlacementDef::Kind::Text && key.duration == 2;
    EXPECT_TRUE(label) << "StdButton needs one text \"label\" across both frames";
    const rt::SymbolDef* text = lib.symbol("StdText");
    ASSERT_TRUE(text);
    // These sizes are asserted, not just expected, since the lines after them index element 0.
    ASSERT_EQ(text->layers.size(), 1u);
    ASSERT_EQ(text->layers[0].keys[0].items.size(), 1u);
    EXPECT_EQ(text->layers[0].keys[0].items[0].name, "label");
}

} // namespace
