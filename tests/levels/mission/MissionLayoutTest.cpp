// What a first-time player sees at 960x640, 1136x640 and 1920x1080: the hint that says why a mission
// failed stays whole beside the failed panel, and every control a level reads takes its press all through
// the winning and the losing plays.
#include "support/Layout.h"
#include "support/WinningPlays.h"

#include "events/GameEvent.h"
#include "game/GameLevel.h"
#include "runtime/display/DisplayNode.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

using namespace layout;

namespace {

std::string where(rt::Point p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

std::string box(const rt::Rect& r) {
    std::ostringstream s;
    s << "x " << r.x << " to " << r.right() << ", y " << r.y << " to " << r.bottom();
    return s.str();
}

bool inside(const rt::Rect& inner, const rt::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// The shown drawings above `node` that paint over it, by path, each with a point; bullet marks left out.
std::map<std::string, rt::Point> coveringOf(ScreenWorld& w, const rt::DisplayNode& node) {
    std::map<std::string, rt::Point> out;
    w.world.root().forEachDescendant<rt::DisplayNode>([&](rt::DisplayNode& n) {
        if (!n.children().empty() || n.contains(&node) || node.contains(&n)) return;
        if (n.parent() && n.parent()->symbolName() == "Aim") return;
        if (auto p = covers(n, node)) out.emplace(pathOf(n), *p);
    });
    return out;
}

bool over(const GameWorld& w) {
    return w.journal.has(GameEvent::GAME_OVER) || w.journal.has(GameEvent::LEVEL_COMPLETE_SCREEN);
}

template <class Row> std::string rowName(const testing::TestParamInfo<std::tuple<Row, ScreenSize>>& info) {
    std::string n = std::get<0>(info.param).mission + "_" + std::get<1>(info.param).name();
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

std::vector<MissionRow> rowsWithHints() {
    std::vector<MissionRow> out;
    for (const MissionRow& r : missions())
        if (!r.hints.empty()) out.push_back(r);
    return out;
}

} // namespace

// ---- the failure hint -------------------------------------------------------------------------------------

class FailureHint : public testing::TestWithParam<std::tuple<MissionRow, ScreenSize>> {};

TEST_P(FailureHint, ShowsWholeBesideTheFailedPanel) {
    const auto& [row, screen] = GetParam();
    ScreenWorld w(screen);
    ASSERT_TRUE(w.load(row.level));
    if (row.push) row.push(w);
    int failedAt = 0;
    std::set<std::string> reported;
    w.play(row.losing, row.losingFrames + 24 * 10, [&](int f) {
        if (!failedAt && w.world.journal.has(GameEvent::GAME_OVER)) failedAt = f;
        if (!failedAt) return true;
        bool any = false;
        for (const std::string& path : row.hints) {
            rt::DisplayNode* hint = w.at("gameSprite/" + path);
            if (!hint || !shown(*hint)) continue;
            any = true;
            if (!inside(bounds(*hint), w.shownArea()) && reported.insert(path + " out").second)
                ADD_FAILURE() << path << " lies " << box(bounds(*hint)) << ", beyond the screen's "
                              << box(w.shownArea());
            for (const auto& [by, p] : coveringOf(w, *hint))
                if (reported.insert(path + by).second)
                    ADD_FAILURE() << path << " is covered by " << by << " at " << where(p) << " on frame "
                                  << f;
        }
        if (!any && reported.insert("none").second) ADD_FAILURE() << "no hint shows on frame " << f;
        return f < failedAt + 30;
    });
    ASSERT_TRUE(failedAt) << "the losing play never lost";
    for (const std::string& path : row.hints) {
        rt::DisplayNode* hint = w.at("gameSprite/" + path);
        if (!hint || !shown(*hint)) continue;
        EXPECT_FALSE(bounds(*hint).intersects(w.failedPanel()))
            << path << " (" << box(bounds(*hint)) << ") meets the failed panel (" << box(w.failedPanel())
            << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, FailureHint,
                         testing::Combine(testing::ValuesIn(rowsWithHints()), testing::ValuesIn(kScreens)),
                         rowName<MissionRow>);

// ---- the plays --------------------------------------------------------------------------------

namespace {

// Runs the plays of the mission at the screen; after every `every` frames of each, until its result,
// `check` looks at the world.
void throughThePlays(const MissionRow& row, ScreenSize screen, int every,
                     const std::function<void(ScreenWorld&, const std::string& when)>& check) {
    struct Play {
        std::string name;
        hosttest::Steps steps;
        int frames;
        bool losing;
    };
    std::vector<Play> plays;
    if (row.losingFrames) plays.push_back({"the losing play", row.losing, row.losingFrames, true});
    const hosttest::WinningPlay& win = hosttest::winningPlay(row.level);
    plays.push_back({"the winning play", win.steps, win.done, false});
    for (const Play& p : plays) {
        ScreenWorld w(screen);
        ASSERT_TRUE(w.load(row.level)) << row.mission;
        if (p.losing && row.push) row.push(w);
        w.play(p.steps, p.frames, [&](int f) {
            if (over(w.world)) return false;
            if (f % every == 0) check(w, p.name + ", frame " + std::to_string(f));
            return true;
        });
        // A lost play that a finger can no longer finish is a lock. (The winning plays of the crane and the
        // saw press where their controls lie at 3:2, so only the losing ones, which press the controls by
        // their paths, must end at every size.)
        if (p.losing) {
            EXPECT_TRUE(over(w.world)) << row.mission << ": " << p.name << " comes to no result";
        }
    }
}

} // namespace

// ---- every control takes its press ---------------------------------------------------------------------

class Pressable : public testing::TestWithParam<std::tuple<int, ScreenSize>> {};

TEST_P(Pressable, EveryControlTheLevelReadsTakesItsPress) {
    const auto& [level, screen] = GetParam();
    std::set<std::string> reported;
    auto check = [&](ScreenWorld& w, const std::string& when) {
        for (rt::DisplayNode* c : w.controls()) {
            const std::vector<Blocked> b = w.blocked(*c);
            if (!b.empty() && reported.insert(pathOf(*c)).second)
                ADD_FAILURE() << "a press on " << pathOf(*c) << " at " << where(b.front().at) << " goes to "
                              << (b.front().by ? pathOf(*b.front().by) : std::string("nothing")) << " ("
                              << b.size() << " points, " << when << ")";
        }
    };
    const auto row = std::find_if(missions().begin(), missions().end(),
                                  [&](const MissionRow& r) { return r.level == level; });
    if (row != missions().end()) {
        throughThePlays(*row, screen, 4, check);
        return;
    }
    ScreenWorld w(screen);
    ASSERT_TRUE(w.load(level));
    w.play({}, 24 * 10, [&](int f) {
        if (f % 12 == 0) check(w, "frame " + std::to_string(f));
        return true;
    });
}

INSTANTIATE_TEST_SUITE_P(Levels, Pressable,
                         testing::Combine(testing::Range(1, 35), testing::ValuesIn(kScreens)),
                         [](const testing::TestParamInfo<std::tuple<int, ScreenSize>>& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::to_string(std::get<1>(info.param).width) + "x" +
                                    std::to_string(std::get<1>(info.param).height);
                         });
