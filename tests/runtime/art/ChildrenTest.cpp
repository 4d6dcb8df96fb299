// Children that classes declare: checked against the catalogue at load, resolved on the built node.
#include "runtime/art/Children.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextLabel.h"
#include "support/ArtStartUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using nlohmann::json;

// Declares child sets on small test classes and checks them at two points: ArtLibrary::validate
// compares the declarations with the catalogue, and bind resolves them on a node that has been
// built. Registered puts a class and its declarations into the process-wide ClassRegistry, so it
// must be alive before a catalogue is validated. The JSON builders vary one detail of a catalogue
// at a time, and loadProblems turns the resulting error into text the tests search.
struct Board : rt::Clip {
    using Clip::Clip;
    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> panel{this, "panel"};
        rt::Need<rt::TextLabel> score{this, "panel.score"};
        // The catalogue puts the knob inside the panel, so a name without a dot is also found
        // below the direct children, unlike "panel.score", which spells out the path.
        rt::Need<rt::DisplayNode> deep{this, "knob"};
        // May be missing from the catalogue without a problem; after bind it is then null.
        rt::Maybe<rt::Clip> extra{this, "extra"};
    };
};

// A class registered for one test only, so no other test's catalogue is asked for it.
template <class C> class Registered {
  public:
    explicit Registered(std::string name) : name_(std::move(name)) {
        // Uses name_ because the parameter has already been moved from.
        rt::ClassRegistry::instance().add(
            name_, [](const rt::SymbolDef* s) { return std::make_shared<C>(s); },
            rt::detail::declarationsOf<C>());
    }
    // Runs also when an ASSERT leaves the test early, so the class does not stay in the shared
    // registry.
    ~Registered() { rt::ClassRegistry::instance().remove(name_); }

  private:
    std::string name_;
};

// panelItems goes between the brackets of an array, so it is a comma-separated list of items
// without brackets of its own.
json catalogue(const char* panelItems) {
    return json::parse(std::string(R"({"palette": {"ink": "#000000"}, "symbols": {
        "Knob": {"items": [{"shape": [{"rect": [0, 0, 2, 2]}], "fill": "ink"}]},
        "Panel": {"items": [)") +
                       panelItems + R"(]},
        "Board": {"items": [{"use": "Panel", "name": "panel"}]}}})");
}

// An empty string means that loading and validating raised nothing. Only ArtError is turned into
// text; another exception fails the calling test.
std::string loadProblems(const json& doc) {
    rt::ArtLibrary lib;
    try {
        lib.loadJson(doc, "board.json");
        lib.validate();
    } catch (const rt::ArtError& e) {
        return e.what();
    }
    return "";
}

// Meets both needs Board has inside the panel: a text named score and a node named knob.
const char* kGoodPanel = R"({"text": "0", "name": "score", "size": 10}, {"use": "Knob", "name": "knob"})";

// A class that moves its own timeline and its children's.
struct Dial : rt::Clip {
    using Clip::Clip;
    struct Children : rt::ChildSet {
        // Asks for frames and a label of the class's own symbol, not of a child.
        rt::Timeline self{this, rt::Frames{1, 4}, rt::Labels{"spin"}};
        rt::Need<rt::Clip> face{this, "face", rt::Frames{3}, rt::Labels{"open"}};
        // The catalogue makes the caption a text, which has no timeline, so this label is reported
        // in every case of the timeline test.
        rt::Need<rt::DisplayNode> caption{this, "caption", rt::Labels{"lit"}};
        // The catalogue has no such child, and an optional child that is absent must not be
        // reported for its frames either.
        rt::Maybe<rt::Clip> spare{this, "spare", rt::Frames{9}};
    };
};

// The dial's catalogue: its own timeline of `frames` with `labels`, and its face of `faceFrames`.
json dialCatalogue(int frames, const char* labels, int faceFrames, const char* faceLabels) {
    // The labels arguments are JSON object texts, such as {"spin": 2}, and are pasted in unquoted.
    return json::parse(std::string(R"({"palette": {"ink": "#000000"}, "symbols": {
        "Face": {"frames": )") +
                       std::to_string(faceFrames) + R"(, "labels": )" + faceLabels + R"(,
                 "items": [{"shape": [{"rect": [0, 0, 2, 2]}], "fill": "ink"}]},
        "Dial": {"frames": )" +
                       std::to_string(frames) + R"(, "labels": )" + labels + R"(,
                 "items": [{"use": "Face", "name": "face"}, {"text": "0", "name": "caption", "size": 10}]}}})");
}

} // namespace

TEST(DeclaredChildren, ACatalogueMissingOneFailsNamingSymbolAndChild) {
    Registered<Board> registered("Board");
    // Shows that the full catalogue passes, so the problems below come from the changed panel
    // items alone.
    EXPECT_EQ(loadProblems(catalogue(kGoodPanel)), "");
    const std::string missing = loadProblems(catalogue(R"({"text": "0", "name": "score", "size": 10})"));
    EXPECT_NE(missing.find("symbol \"Board\": code needs child \"knob\" which the symbol lacks"),
              std::string::npos)
        << missing;
    const std::string notText =
        loadProblems(catalogue(R"({"use": "Knob", "name": "score"}, {"use": "Knob", "name": "knob"})"));
    // The name is there but belongs to a Knob instance, so the kind is checked as well as the
    // presence, and the message gives the whole path.
    EXPECT_NE(notText.find("child \"panel.score\" as a text"), std::string::npos) << notText;
}

TEST(DeclaredChildren, BindResolvesMembersAndFailsOnAWrongType) {
    Registered<Board> registered("Board");
    rt::ArtLibrary lib;
    lib.loadJson(catalogue(kGoodPanel), "board.json");
    lib.validate();
    rt::ArtLibrary::setCurrent(&lib);
    auto board = lib.createAs<Board>("Board");
    ASSERT_TRUE(board);
    Board::Children c;
    c.bind(*board, "Board");
    EXPECT_EQ(c.score->text(), "0");
    EXPECT_EQ(c.deep.get(), board->find("knob"));
    EXPECT_FALSE(c.extra);
    EXPECT_EQ(c.extra.get(), nullptr);

    // A child the code has let go of is an error when read, not a dangling pointer.
    auto* panel = c.panel.get();
    // removeChild hands the node back, so it lives on in kept; the reset lets go of it, and only
    // then does deep refer to a node that is gone.
    auto kept = panel->removeChild(panel->find("knob"));
    kept.reset();
    EXPECT_THROW(c.deep->visible(), rt::ChildError);

    // This set is never registered, so validate could not have caught the mismatch: the knob
    // exists but is no TextLabel, and bind has to notice.
    struct Wrong : rt::ChildSet {
        rt::Need<rt::TextLabel> knob{this, "knob"};
    } wrong;
    // The created node is a temporary that lives until the end of the whole expression, long
    // enough for bind.
    EXPECT_THROW(wrong.bind(*lib.create("Panel"), "Panel"), rt::ChildError);
    // The current library is held by address, so it is cleared before lib goes out of scope.
    rt::ArtLibrary::setCurrent(nullptr);
}

TEST(DeclaredChildren, AFullCatalogueNeedsEverySymbolTheCodeBuilds) {
    Registered<Board> registered("Board");
    const auto dir = std::filesystem::temp_directory_path() / "marksman-children-test";
    // Clears what an interrupted earlier run may have left, as the directory name is fixed.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto load = [&](const json& doc) -> std::string {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the start-up check reads it.
        std::ofstream(dir / "art.json") << doc.dump();
        return artStartUpProblems(dir);
    };
    json doc = catalogue(kGoodPanel);
    EXPECT_EQ(load(doc), "");
    // Nothing in the remaining art mentions Board; the need comes only from the class being
    // registered with declared children.
    doc["symbols"].erase("Board");
    EXPECT_NE(load(doc).find("class \"Board\" declares children, but no symbol \"Board\""),
              std::string::npos);
    // A class named in the art must be one the code registers, or the symbol would be built as its base.
    doc = catalogue(kGoodPanel);
    doc["symbols"]["Panel"]["class"] = "Bored";
    EXPECT_NE(load(doc).find("art.json: symbol \"Panel\": class \"Bored\" is no class the code registers"),
              std::string::npos)
        << load(doc);
    // The bad class name is taken out first, so that the explicit class on Board is the only
    // difference from the passing catalogue.
    doc["symbols"]["Panel"].erase("class");
    doc["symbols"]["Board"]["class"] = "Board";
    EXPECT_EQ(load(doc), "") << "a registered class";
    std::filesystem::remove_all(dir);
}

TEST(DeclaredChildren, ATimelineLackingADeclaredFrameOrLabelFailsNamingSymbolClipAndFrame) {
    Registered<Dial> registered("Dial");
    struct Case {
        int frames;
        const char* labels;
        int faceFrames;
        const char* faceLabels;
        std::vector<std::string> problems; // besides the caption, which is no clip and never has a label
    };
    const std::string caption =
        "symbol \"Dial\": clip \"caption\" lacks label \"lit\": it is not a symbol instance";
    // Each failing case spoils as little as it can: with a face of one frame, "open" moves to
    // frame 1 so that only frame 3 is missing.
    const Case cases[] = {
        {4, R"({"spin": 2})", 3, R"({"open": 3})", {}},
        {3,
         R"({"spin": 2})",
         3,
         R"({"open": 3})",
         {"symbol \"Dial\": clip \"Dial\" lacks frame 4: it has 3 frames"}},
        {4,
         R"({"spin": 2})",
         1,
         R"({"open": 1})",
         {"symbol \"Dial\": clip \"face\" lacks frame 3: its symbol \"Face\" has 1 frame"}},
        {4,
         R"({})",
         3,
         R"({})",
         {"symbol \"Dial\": clip \"Dial\" lacks label \"spin\"",
          "symbol \"Dial\": clip \"face\" lacks label \"open\": its symbol \"Face\" has no such label"}},
    };
    for (const Case& c : cases) {
        // The report is one line per problem and a count line. The last case has two problems of
        // its own and the caption's, which makes four lines and three line breaks.
        const std::string got = loadProblems(dialCatalogue(c.frames, c.labels, c.faceFrames, c.faceLabels));
        EXPECT_NE(got.find(caption), std::string::npos) << got;
        for (const std::string& p : c.problems)
            EXPECT_NE(got.find(p), std::string::npos) << p << "\n in: " << got;
        // The caption's problem, the case's own and the count line: nothing for the missing spare.
        EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), static_cast<long>(c.problems.size()) + 1) << got;
    }
}
