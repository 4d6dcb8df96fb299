// What a first-time player sees at 960x640, 1136x640 and 1920x1080: the hint that says why a mission
// failed stays whole beside the failed panel.
#include "support/Layout.h"

#include "events/GameEvent.h"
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
