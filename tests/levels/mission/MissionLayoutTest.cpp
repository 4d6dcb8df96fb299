// What a first-time player sees at 960x640, 1136x640 and 1920x1080: the hint that says why a mission
// failed stays whole beside the failed panel; no control lies over what the mission is about; and every
// control a level reads takes its press, all through the winning and the losing plays.
#include "support/Layout.h"
#include "support/WinningPlays.h"

#include "events/GameEvent.h"
#include "game/GameLevel.h"
#include "kit/aim/aimInfoAnimMC.h"
#include "kit/aim/aimInfoMC.h"
#include "levels/hub/Level27.h"
#include "levels/mission/Mission.h"
#include "levels/mission/SniperMission.h"
#include "runtime/display/DisplayNode.h"
#include "runtime/display/TextLabel.h"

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

bool hasHints(const MissionRow& r) {
    return !r.hints.empty();
}

bool hasAction(const MissionRow& r) {
    return !r.action.empty();
}

// The missions with a rifle: all but the phone bomb, the crane and the interrogations.
bool hasRifle(const MissionRow& r) {
    return !std::set<int>{4, 7, 8, 9, 10, 18}.count(r.level);
}

auto onEveryScreen(const std::vector<MissionRow>& rows) {
    return testing::Combine(testing::ValuesIn(rows), testing::ValuesIn(kScreens));
}

// The rows that `keep`, one for each level when `onePerLevel`.
std::vector<MissionRow> rowsWhere(const std::function<bool(const MissionRow&)>& keep,
                                  bool onePerLevel = false) {
    std::vector<MissionRow> out;
    std::set<int> seen;
    for (const MissionRow& r : missions())
        if (keep(r) && (!onePerLevel || seen.insert(r.level).second)) out.push_back(r);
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

INSTANTIATE_TEST_SUITE_P(Missions, FailureHint, onEveryScreen(rowsWhere(hasHints)), rowName<MissionRow>);

// ---- the action in view --------------------------------------------------------------------------------

namespace {

// Runs the plays of the mission at the screen; after every `every` frames of each, until its result,
// `check` looks at the world.
void throughThePlays(const MissionRow& row, ScreenSize screen, int every,
                     const std::function<void(ScreenWorld&, int frame, const std::string& when)>& check) {
    struct Play {
        std::string name;
        hosttest::Steps steps;
        int frames;
        bool losing;
        std::string look = {}; // a target the crosshair follows
    };
    std::vector<Play> plays;
    if (row.losingFrames) plays.push_back({"the losing play", row.losing, row.losingFrames, true});
    const hosttest::WinningPlay& win = hosttest::winningPlay(row.level);
    plays.push_back({"the winning play", win.steps, win.done, false});
    // The panel stands open from frame 110 of its opening on.
    for (const std::string& target : row.looks)
        plays.push_back({"the crosshair on " + target, {}, 130, false, target});
    for (const Play& p : plays) {
        ScreenWorld w(screen);
        ASSERT_TRUE(w.load(row.level)) << row.mission;
        if (p.losing && row.push) row.push(w);
        auto follow = [&] {
            if (rt::DisplayNode* t = p.look.empty() ? nullptr : w.at("gameSprite/" + p.look))
                w.world.crosshairAt(GameWorld::centre(t));
        };
        follow();
        w.play(p.steps, p.frames, [&](int f) {
            if (over(w.world)) return false;
            follow();
            if (f % every == 0) check(w, f, p.name + ", frame " + std::to_string(f));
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

class ActionInView : public testing::TestWithParam<std::tuple<MissionRow, ScreenSize>> {};

TEST_P(ActionInView, NoControlLiesOverIt) {
    const auto& [row, screen] = GetParam();
    std::set<std::string> reported;
    throughThePlays(row, screen, 2, [&](ScreenWorld& w, int frame, const std::string& when) {
        // Once the play is decided, what flies where no longer matters to the player.
        if (auto* m = dynamic_cast<Mission*>(w.world.level()); m && m->decided()) return;
        std::vector<rt::DisplayNode*> over = w.controls();
        // The information panel opens beside what it tells about, never over it (its dot marks the
        // target), and whole on the screen.
        if (auto* m = dynamic_cast<SniperMission*>(w.world.level()); m && m->shot().panel()) {
            rt::DisplayNode& info = m->shot().panel()->aimInfo();
            over.push_back(&info);
            if (shown(info) && !inside(bounds(info), w.shownArea()) && reported.insert("panel out").second)
                ADD_FAILURE() << "the information panel lies " << box(bounds(info))
                              << ", beyond the screen's " << box(w.shownArea()) << " (" << when << ")";
        }
        for (const std::string& path : row.action) {
            rt::DisplayNode* action = w.at("gameSprite/" + path);
            // What a shot or a cut removed is out of the play.
            if (!action) {
                if (frame == 2 && reported.insert(path).second)
                    ADD_FAILURE() << row.mission << " has no " << path;
                continue;
            }
            if (!inPlay(*action)) continue;
            for (rt::DisplayNode* c : over)
                if (auto p = covers(*c, *action); p && reported.insert(pathOf(*c) + path).second)
                    ADD_FAILURE() << pathOf(*c) << " covers " << path << " at " << where(*p) << " (" << when
                                  << ")";
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Missions, ActionInView, onEveryScreen(rowsWhere(hasAction)), rowName<MissionRow>);

// ---- the wind and the distance --------------------------------------------------------------------------

class WindShown : public testing::TestWithParam<std::tuple<MissionRow, ScreenSize>> {};

// The range teaches the shift with numbers: "+50 moves it 75 pixels right", "at 1500 the bullet drops 45
// pixels". A mission whose shot is shifted shows the same: its wind sign, the arrow the way the wind
// blows, the figure in the range's units, and its distance on the panel; a still shot shows no wind.
TEST_P(WindShown, AsTheRangeTeachesIt) {
    const auto& [row, screen] = GetParam();
    ScreenWorld w(screen);
    auto* range = dynamic_cast<Level27*>(w.load(27));
    ASSERT_TRUE(range);
    const double windUnit = range->windScale, distanceUnit = range->distanceScale;
    auto* m = dynamic_cast<SniperMission*>(w.load(row.level));
    ASSERT_TRUE(m) << row.mission << " is no sniper mission";
    // Looked at once the rifle is up: some missions hand it over only after their first steps.
    const SniperRow& shot = m->shot().row();
    rt::DisplayNode* fire = w.at("gameSprite/" + shot.fireButton);
    ASSERT_TRUE(fire);
    w.play(hosttest::winningPlay(row.level).steps, 2000, [&](int) { return !shown(*fire); });
    ASSERT_TRUE(shown(*fire)) << "the rifle never came up";
    const double wind = shot.windOff * shot.windScale / windUnit;
    rt::DisplayNode* sign = nullptr;
    for (const char* name : {"gameSprite/windIc", "gameSprite/windMC"})
        if (rt::DisplayNode* n = w.at(name); n && shown(*n)) sign = n;
    auto* figure = dynamic_cast<rt::TextLabel*>(w.at("windTxt"));
    if (wind == 0) {
        EXPECT_FALSE(sign) << "a wind sign on a still shot";
        EXPECT_FALSE(figure && shown(*figure)) << "a wind figure on a still shot";
    } else {
        ASSERT_TRUE(sign) << "no wind sign for a shot the wind moves " << shot.windOff * shot.windScale
                          << " px";
        EXPECT_EQ(sign->scaleX() < 0, wind < 0) << "the sign's arrow points against the wind";
        ASSERT_TRUE(figure && shown(*figure)) << "no wind figure beside the sign";
        EXPECT_EQ(figure->text(), Level27::windText(wind));
        EXPECT_TRUE(inside(bounds(*sign), w.shownArea()) && inside(bounds(*figure), w.shownArea()));
    }
    const double drop = shot.distanceOff * std::abs(shot.distanceScale) / distanceUnit;
    if (drop != 0 && m->shot().panel()) {
        EXPECT_EQ(m->shot().panel()->aimInfo().c.distanceTxt->text(), aimInfoMC::distanceText(drop));
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, WindShown, onEveryScreen(rowsWhere(hasRifle, true)), rowName<MissionRow>);

// ---- the keypad ----------------------------------------------------------------------------------------

// The phone bomb's keypad is dialled against the clock: its keys are as large as the hub phone's.
TEST(Keypad, TheBombPhoneKeysAreAsLargeAsTheHubPhones) {
    ScreenWorld w(kScreens[0]);
    auto keySize = [&](int level, const std::string& phone) {
        w.load(level);
        rt::DisplayNode* p = w.at(phone);
        rt::DisplayNode* key = p ? p->find("but5") : nullptr;
        EXPECT_TRUE(key) << phone;
        return key ? bounds(*key) : rt::Rect{};
    };
    const rt::Rect hub = keySize(28, "phoneL1"), bomb = keySize(4, "phoneL4");
    EXPECT_GE(bomb.width, hub.width - 0.5);
    EXPECT_GE(bomb.height, hub.height - 0.5);
}

// ---- every control takes its press ---------------------------------------------------------------------

class Pressable : public testing::TestWithParam<std::tuple<int, ScreenSize>> {};

TEST_P(Pressable, EveryControlTheLevelReadsTakesItsPress) {
    const auto& [level, screen] = GetParam();
    std::set<std::string> reported;
    auto check = [&](ScreenWorld& w, int, const std::string& when) {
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
        throughThePlays(*row, screen, 6, check);
        return;
    }
    ScreenWorld w(screen);
    ASSERT_TRUE(w.load(level));
    w.play({}, 24 * 10, [&](int f) {
        if (f % 12 == 0) check(w, f, "frame " + std::to_string(f));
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
