// Children that classes declare: checked against the catalogue at load, resolved on the built node.
#include "runtime/art/Children.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextLabel.h"
#include "support/ArtStartUp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using nlohmann::json;

struct Board : rt::Clip {
    using Clip::Clip;
    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> panel{this, "panel"};
        rt::Need<rt::TextLabel> score{this, "panel.score"};
        rt::Need<rt::DisplayNode> deep{this, "knob"};
        rt::Maybe<rt::Clip> extra{this, "extra"};
    };
};

// Registered for the test only, so no other test's catalogue is asked for a "Board".
struct BoardClass {
    BoardClass() {
        rt::ClassRegistry::instance().add(
            "Board", [](const rt::SymbolDef* s) { return std::make_shared<Board>(s); },
            rt::detail::declarationsOf<Board>());
    }
    ~BoardClass() { rt::ClassRegistry::instance().remove("Board"); }
};

json catalogue(const char* panelItems) {
    return json::parse(std::string(R"({"palette": {"ink": "#000000"}, "symbols": {
        "Knob": {"items": [{"shape": [{"rect": [0, 0, 2, 2]}], "fill": "ink"}]},
        "Panel": {"items": [)") +
                       panelItems + R"(]},
        "Board": {"items": [{"use": "Panel", "name": "panel"}]}}})");
}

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

const char* kGoodPanel = R"({"text": "0", "name": "score", "size": 10}, {"use": "Knob", "name": "knob"})";

} // namespace

TEST(DeclaredChildren, ACatalogueMissingOneFailsNamingSymbolAndChild) {
    BoardClass registered;
    EXPECT_EQ(loadProblems(catalogue(kGoodPanel)), "");
    const std::string missing = loadProblems(catalogue(R"({"text": "0", "name": "score", "size": 10})"));
    EXPECT_NE(missing.find("symbol \"Board\": code needs child \"knob\" which the symbol lacks"),
              std::string::npos)
        << missing;
    const std::string notText =
        loadProblems(catalogue(R"({"use": "Knob", "name": "score"}, {"use": "Knob", "name": "knob"})"));
    EXPECT_NE(notText.find("child \"panel.score\" as a text"), std::string::npos) << notText;
}

TEST(DeclaredChildren, BindResolvesMembersAndFailsOnAWrongType) {
    BoardClass registered;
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
    auto kept = panel->removeChild(panel->find("knob"));
    kept.reset();
    EXPECT_THROW(c.deep->visible(), rt::ChildError);

    struct Wrong : rt::ChildSet {
        rt::Need<rt::TextLabel> knob{this, "knob"};
    } wrong;
    EXPECT_THROW(wrong.bind(*lib.create("Panel"), "Panel"), rt::ChildError);
    rt::ArtLibrary::setCurrent(nullptr);
}

TEST(DeclaredChildren, AFullCatalogueNeedsEverySymbolTheCodeBuilds) {
    BoardClass registered;
    const auto dir = std::filesystem::temp_directory_path() / "marksman-children-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto load = [&](const json& doc) -> std::string {
        std::ofstream(dir / "art.json") << doc.dump();
        return artStartUpProblems(dir);
    };
    json doc = catalogue(kGoodPanel);
    EXPECT_EQ(load(doc), "");
    doc["symbols"].erase("Board");
    EXPECT_NE(load(doc).find("class \"Board\" declares children, but no symbol \"Board\""),
              std::string::npos);
    // A class named in the art must be one the code registers, or the symbol would be built as its base.
    doc = catalogue(kGoodPanel);
    doc["symbols"]["Panel"]["class"] = "Bored";
    EXPECT_NE(load(doc).find("art.json: symbol \"Panel\": class \"Bored\" is no class the code registers"),
              std::string::npos)
        << load(doc);
    doc["symbols"]["Panel"].erase("class");
    doc["symbols"]["Board"]["class"] = "Board";
    EXPECT_EQ(load(doc), "") << "a registered class";
    std::filesystem::remove_all(dir);
}
