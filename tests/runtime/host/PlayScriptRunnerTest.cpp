/*
 * Plays short scripts on a stage and checks the events, log lines, shots and node paths that
 * result. Within a frame, feed comes first because it queues the input that runFrame then
 * delivers; what a script asks for after a frame is fetched with shotsAfter, treesAfter and
 * quitsAfter. The fixture's log sink and stage listeners collect the outcome for the tests to
 * compare.
 */
#include "runtime/host/PlayScriptRunner.h"

#include "runtime/core/Log.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace rt;

namespace {

// Keeps the target's name because the listeners sit on the stage, where events from all nodes
// arrive.
struct Seen {
    std::string type;
    Point at;
    std::string target;
};

class PlayScriptRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stage = std::make_shared<Stage>();
        // The sink is shared by the whole program and refers to this fixture, so TearDown has to
        // remove it before the fixture is gone.
        Log::setSink([this](const std::string& l) { log.push_back(l); });
        for (const char* type : {ev::MouseDown, ev::MouseMove, ev::MouseUp, ev::Click}) {
            stage->addEventListener(type, [this, type](TreeEvent& e) {
                auto& p = static_cast<PointerEvent&>(e);
                seen.push_back({type, p.stagePoint(), e.target()->name()});
            });
        }
    }
    void TearDown() override { Log::setSink(nullptr); }

    // Unlike a node moved by setPosition, the box stays at 0,0 and its drawing is offset by r. Its
    // bounds are then away from its origin, which tests of centres rely on.
    static std::shared_ptr<DisplayNode> box(const std::string& name, Rect r) {
        auto n = std::make_shared<DisplayNode>();
        n->setName(name);
        n->graphics().beginFill(0x336699);
        n->graphics().drawRect(r.x, r.y, r.width, r.height);
        n->graphics().endFill();
        return n;
    }

    std::unique_ptr<PlayScriptRunner> runner(const std::string& text) {
        std::istringstream in(text);
        // The name given here begins the messages about script lines, as in "t.play:1:".
        return std::make_unique<PlayScriptRunner>(PlayScript::parse(in, "t.play"));
    }

    // Counts from frame 1 on each call, matching the frame numbers in the script. A test that must
    // look between frames runs the same loop itself.
    void run(PlayScriptRunner& r, uint64_t frames) {
        for (uint64_t f = 1; f <= frames; ++f) {
            r.feed(*stage, f);
            stage->runFrame();
        }
    }

    bool logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<Stage> stage;
    std::vector<std::string> log;
    std::vector<Seen> seen;
};

} // namespace

// A single name is found at any depth, but a path with a slash starts at the top: "button/deep"
// finds nothing because button is inside the named panel. Between two names only unnamed
// containers may be skipped.
TEST_F(PlayScriptRunnerTest, PathsWalkNamesAndLookThroughUnnamedContainers) {
    auto panel = box("panel", {0, 0, 10, 10});
    auto unnamed = std::make_shared<DisplayNode>();
    auto button = box("button", {0, 0, 10, 10});
    auto deep = box("deep", {0, 0, 10, 10});
    stage->addChild(panel);
    panel->addChild(unnamed);
    unnamed->addChild(button);
    button->addChild(deep);

    EXPECT_EQ(PlayScriptRunner::findNode(*stage, "panel/button"), button.get());
    EXPECT_EQ(PlayScriptRunner::findNode(*stage, "panel/button/deep"), deep.get());
    EXPECT_EQ(PlayScriptRunner::findNode(*stage, "deep"), deep.get()); // any depth
    EXPECT_EQ(PlayScriptRunner::findNode(*stage, "panel/deep"),
              nullptr); // "button" is named: not see-through
    EXPECT_EQ(PlayScriptRunner::findNode(*stage, "button/deep"), nullptr); // from the stage down
    EXPECT_EQ(PlayScriptRunner::findNode(*stage, "nobody"), nullptr);
    // The unnamed container is left out, and the path still leads findNode back to the same node.
    EXPECT_EQ(PlayScriptRunner::pathOf(*deep), "panel/button/deep");
    EXPECT_EQ(PlayScriptRunner::findNode(*stage, PlayScriptRunner::pathOf(*deep)), deep.get());
}

TEST_F(PlayScriptRunnerTest, TapOnANodeClicksTheCentreOfItsBoundsAndLogsIt) {
    auto panel = std::make_shared<DisplayNode>();
    panel->setName("panel");
    panel->setPosition(100, 50);
    stage->addChild(panel);
    panel->addChild(box("button", {20, 10, 40, 20}));
    // The centre of the box is 20 + 40 / 2 = 40 and 10 + 20 / 2 = 20, which panel's position turns
    // into 140,70. The press comes in frame 2 and the release in frame 3, so three frames are
    // enough.
    auto r = runner("at 2 tap @panel/button\n");
    run(*r, 3);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, ev::MouseDown);
    EXPECT_EQ(seen[0].at, (Point{140, 70}));
    EXPECT_EQ(seen[0].target, "button");
    EXPECT_EQ(seen[1].type, ev::MouseUp);
    EXPECT_EQ(seen[2].type, ev::Click);
    EXPECT_EQ(seen[2].target, "button");
    EXPECT_TRUE(logged("input tap @panel/button 140 70"));
    EXPECT_EQ(r->failures(), 0);
}

TEST_F(PlayScriptRunnerTest, NodeThatIsNotThereIsLoggedAndSkipped) {
    auto r = runner("at 1 tap @ghost\n"
                    "at 1 press @ghost/hand\n"
                    "at 2 align @a @b @c 3\n"
                    "at 3 tap 5 5\n");
    run(*r, 5);
    // Each missing node counts rather than each line: one for the tap, one for the press and three
    // for the align.
    EXPECT_EQ(r->failures(), 5); // the align names three missing nodes
    EXPECT_TRUE(logged("t.play:1: tap @ghost names no node"));
    EXPECT_TRUE(logged("t.play:2: press @ghost/hand names no node"));
    // The rest of the script still runs.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, ev::MouseDown);
    EXPECT_EQ(seen[0].at, (Point{5, 5}));
}

TEST_F(PlayScriptRunnerTest, TapAndDragFeedTheirFramesInOrder) {
    // A drag of 4 steps takes six frames: the press, four moves of 25,10 each, and a release at
    // the end point. It is over in frame 6, so the tap can start in frame 7.
    auto r = runner("at 1 drag 0 0 100 40 4\n"
                    "at 7 tap 9 9\n");
    std::vector<std::pair<uint64_t, Seen>> byFrame;
    for (uint64_t f = 1; f <= 9; ++f) {
        r->feed(*stage, f);
        stage->runFrame();
        for (auto& s : seen)
            byFrame.push_back({f, s});
        // Emptied after each frame, so an event is counted once, under the frame that delivered
        // it.
        seen.clear();
    }
    const std::vector<std::tuple<uint64_t, std::string, Point>> expected = {
        {1, ev::MouseDown, {0, 0}},   {2, ev::MouseMove, {25, 10}},  {3, ev::MouseMove, {50, 20}},
        {4, ev::MouseMove, {75, 30}}, {5, ev::MouseMove, {100, 40}}, {6, ev::MouseUp, {100, 40}},
        {6, ev::Click, {100, 40}},    {7, ev::MouseDown, {9, 9}},    {8, ev::MouseUp, {9, 9}},
        {8, ev::Click, {9, 9}},
    };
    // Stops the test on a mismatch, because the loop indexes both lists by the expected size.
    ASSERT_EQ(byFrame.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(byFrame[i].first, std::get<0>(expected[i])) << i;
        EXPECT_EQ(byFrame[i].second.type, std::get<1>(expected[i])) << i;
        EXPECT_EQ(byFrame[i].second.at, std::get<2>(expected[i])) << i;
    }
}

TEST_F(PlayScriptRunnerTest, AlignDragsThePointOntoTheTargetEvenWhenClamped) {
    // The point starts at 70,65 and the target's centre is 300,200, so an unclamped grab has to
    // move to 290,195. With bounds its x stops at 250, which leaves the point at 250 + 10 = 260,
    // while y still reaches 195 + 5 = 200.
    struct Case {
        std::optional<Rect> bounds;
        const char* offset;
        Point expected; // where the point's origin ends up on the stage
    };
    const Case cases[] = {
        {std::nullopt, "", {300, 200}},
        {std::nullopt, " -12.5 4", {287.5, 204}}, // beside the target's centre
        {Rect{0, 0, 250, 320}, "", {260, 200}},   // x is held at 250, plus the point's offset
    };
    for (const auto& c : cases) {
        // The stage is shared by the cases, and nodes left from the last one would answer to the
        // same names.
        stage->removeChildren();
        auto grab = box("grab", {-20, -20, 40, 40});
        grab->setPosition(60, 60);
        auto point = box("point", {-1, -1, 2, 2});
        point->setPosition(10, 5);
        grab->addChild(point);
        stage->addChild(box("target", {290, 190, 20, 20}));
        stage->addChild(grab);
        auto bounds = c.bounds;
        grab->addEventListener(ev::MouseDown,
                               [&grab, bounds](TreeEvent&) { grab->startDrag(false, bounds); });
        // A release anywhere ends the drag: the clamped node is no longer under the pointer.
        stage->addEventListener(
            ev::MouseUp, [&grab](TreeEvent&) { grab->stopDrag(); }, Owner(*grab));

        auto r = runner(std::string("at 1 align @grab @grab/point @target 6") + c.offset + "\n");
        run(*r, 8);
        Point at = point->localToGlobal({0, 0});
        EXPECT_NEAR(at.x, c.expected.x, 1e-6);
        EXPECT_NEAR(at.y, c.expected.y, 1e-6);
        EXPECT_FALSE(grab->isDragging());
        EXPECT_EQ(r->failures(), 0);
    }
}

TEST_F(PlayScriptRunnerTest, KeysShotsAndQuit) {
    // The lines are out of frame order on purpose of the check: frame 3 is written before frame 2
    // and must still play later. Pressing "a" and releasing "A" concern the same key.
    auto r = runner("at 1 key down a\n"
                    "at 3 key up A\n"
                    "at 2 shot one.png\n"
                    "at 2 shot sub/two.png\n"
                    "at 4 quit\n");
    r->feed(*stage, 1);
    stage->runFrame();
    EXPECT_TRUE(stage->keys().isDown("A"));
    r->feed(*stage, 2);
    stage->runFrame();
    r->feed(*stage, 3);
    stage->runFrame();
    EXPECT_FALSE(stage->keys().isDown("A"));
    // Gives the shots of that one frame in script order, and still does so after later frames were
    // fed.
    auto shots = r->shotsAfter(2);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0], std::filesystem::path("one.png"));
    EXPECT_EQ(shots[1], std::filesystem::path("sub/two.png"));
    EXPECT_TRUE(r->shotsAfter(3).empty());
    EXPECT_FALSE(r->quitsAfter(3));
    // Answered from the script alone: frame 4 has not been fed here.
    EXPECT_TRUE(r->quitsAfter(4));
}

TEST_F(PlayScriptRunnerTest, AMissingNodeIsReportedWithTheNearestPath) {
    auto shop = box("shopScreen", {0, 0, 10, 10});
    auto unnamed = std::make_shared<DisplayNode>();
    auto buttons = box("buttons", {0, 0, 10, 10});
    stage->addChild(shop);
    shop->addChild(unnamed);
    unnamed->addChild(buttons);
    buttons->addChild(box("buyScope", {0, 0, 10, 10}));
    buttons->addChild(box("buyAmmo", {0, 0, 10, 10}));
    // Pairs a wrong path with the suggestion expected for it; an empty suggestion means that no
    // name was close enough. Suggestions are full paths from the top without the unnamed
    // container, so they can be pasted into a script.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"buyScop", "shopScreen/buttons/buyScope"},                   // a slip, at any depth
        {"BuyAmmo2", "shopScreen/buttons/buyAmmo"},                   // letter case and one letter
        {"shopScreen/buttons/buyRifle", "shopScreen/buttons"},        // the deepest part that is there
        {"shopScren/butons/buyScope", "shopScreen/buttons/buyScope"}, // slips along the way
        {"buttons/buyScope", "shopScreen/buttons/buyScope"},          // a parent left out
        {"settingsScreen", ""},                                       // nothing like it
        {"settingsScreen/close", ""},
    };
    for (const auto& [path, nearest] : cases)
        EXPECT_EQ(PlayScriptRunner::nearestPath(*stage, path), nearest) << path;

    auto r = runner("at 1 tap @shopScreen/buttons/buyRifle\n"
                    "at 1 tap @settingsScreen\n");
    run(*r, 1);
    EXPECT_TRUE(logged("tap @shopScreen/buttons/buyRifle names no node (nearest: @shopScreen/buttons)"));
    EXPECT_TRUE(logged("tap @settingsScreen names no node (no name on the stage comes close"));
    EXPECT_EQ(r->failures(), 2);
}

TEST_F(PlayScriptRunnerTest, TreeLogsNamesClassesVisibilityAndStageBounds) {
    auto panel = std::make_shared<DisplayNode>();
    panel->setName("panel");
    panel->setPosition(100, 50);
    stage->addChild(panel);
    auto unnamed = std::make_shared<DisplayNode>();
    panel->addChild(unnamed);
    auto button = box("button", {20, 10, 40, 20});
    button->setVisible(false);
    unnamed->addChild(button);
    stage->addChild(box("other", {0, 0, 5, 5}));

    // Each line gives name, class, visibility and bounds on the stage, indented by depth, with a
    // dash for a node without a name. The panel draws nothing, so its bounds are those of its
    // hidden button: 100 + 20, 50 + 10, 40 wide and 20 high.
    EXPECT_EQ(PlayScriptRunner::describeTree(*panel),
              (std::vector<std::string>{"panel DisplayNode visible 120 60 40 20",
                                        "  - DisplayNode visible 120 60 40 20",
                                        "    button DisplayNode hidden 120 60 40 20"}));

    auto r = runner("at 2 tree @panel\n"
                    "at 3 tree\n"
                    "at 3 tree @panl/buton\n");
    for (uint64_t f = 1; f <= 3; ++f) {
        r->feed(*stage, f);
        stage->runFrame();
        // Comes after runFrame, so that the tree shows the nodes as the frame left them.
        r->treesAfter(*stage, f);
    }
    std::vector<std::string> trees;
    // Matches a one-digit frame number followed by the word, so the message about the missing
    // node, which starts with the script's name, is not counted.
    for (const auto& l : log)
        if (l.find(" tree ") == 1) trees.push_back(l);
    // Four lines for the panel, a heading and three nodes, and six for the stage, a heading and
    // five nodes.
    ASSERT_EQ(trees.size(), 10u) << ::testing::PrintToString(log);
    EXPECT_EQ(trees[0], "2 tree @panel: 3 nodes"); // logged once frame 2 is drawn
    EXPECT_EQ(trees[3], "2 tree     button DisplayNode hidden 120 60 40 20");
    EXPECT_EQ(trees[4], "3 tree stage: 5 nodes");
    // The stage's bounds join those of its children: from 0,0 of "other" to 160,80, the far corner
    // of the button.
    EXPECT_EQ(trees[5], "3 tree stage Stage visible 0 0 160 80");
    EXPECT_EQ(trees[9], "3 tree   other DisplayNode visible 0 0 5 5");
    EXPECT_TRUE(logged("t.play:3: tree @panl/buton names no node (nearest: @panel/button)"));
    EXPECT_EQ(r->failures(), 1);
}

TEST_F(PlayScriptRunnerTest, ShotsStayInsideTheScriptsFolderAndNeverWriteThroughALink) {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "shots-XXXXXX").string();
    // Replaces the X's in the string itself, so the text must be writable and root can be set only
    // afterwards.
    ASSERT_TRUE(::mkdtemp(tmpl.data()));
    const fs::path root = tmpl, folder = root / "scripts", elsewhere = root / "elsewhere";
    fs::create_directories(folder / "sub");
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "victim.png") << "keep me";
    fs::create_directory_symlink(elsewhere, folder / "out");
    fs::create_directory_symlink(folder / "sub", folder / "inside");
    fs::create_symlink(elsewhere / "victim.png", folder / "link.png");
    // Points at a file that does not exist, inside the folder. It must be refused all the same:
    // where the shot's own name is a link, the place it leads to does not matter.
    fs::create_symlink(folder / "sub" / "a.png", folder / "dangling.png");
    // Opening a pipe for writing can block until something reads it, so it has to be recognised
    // before it is opened.
    ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    std::ofstream(folder / "old.png") << "an older shot";

    // The second text is part of the reason expected, and an empty one means that the shot is
    // allowed.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"new.png", ""},
        {"old.png", ""}, // an earlier shot is replaced
        {"sub/new.png", ""},
        {"inside/new.png", ""},  // a link that stays inside is fine as a folder
        {"missing/new.png", ""}, // fails when written, as any missing folder does
        {"out/new.png", "outside the script's folder"},
        {"out/victim.png", "outside the script's folder"},
        {"link.png", "symbolic link"},
        {"dangling.png", "symbolic link"},
        {"pipe.png", "other than a plain file"},
    };
    for (const auto& [file, problem] : cases) {
        std::string why = PlayScriptRunner::shotProblem(folder, file);
        if (problem.empty())
            EXPECT_EQ(why, "") << file;
        else
            EXPECT_NE(why.find(problem), std::string::npos) << file << " -> " << why;
    }

    // The stream is a temporary and closes at the end of this statement, so the script is complete
    // on disk before it is loaded.
    std::ofstream(folder / "s.play") << "at 1 shot new.png\nat 1 shot out/victim.png\nat 1 shot link.png\n";
    PlayScriptRunner r(PlayScript::load(folder / "s.play"));
    // Refused shots are left out of the list, counted, and logged with their script line. The one
    // that remains is joined to the folder the script was loaded from.
    auto shots = r.shotsAfter(1);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0], folder / "new.png");
    EXPECT_EQ(r.refusedShots(), 2);
    EXPECT_TRUE(logged("s.play:2: shot out/victim.png refused: it would land in"));
    EXPECT_TRUE(logged("s.play:3: shot link.png refused: it is a symbolic link"));
    fs::remove_all(root);
}
