/*
 * Plays a seeded Monkey against an empty stage and checks the touches that come out. record feeds
 * one frame, runs it and lets stage listeners gather the events, up to the monkey's last frame.
 * The tests then compare whole recordings or follow each point through one.
 */
#include "runtime/host/Monkey.h"

#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

#include <set>

using namespace rt;

namespace {

struct Touch {
    uint64_t frame;
    std::string type;
    int id;
    Point at;
    // Compares every field, so two equal recordings agree in frame and exact position as well as
    // in kind.
    bool operator==(const Touch&) const = default;
};

std::vector<Touch> record(uint64_t seed, uint64_t frames) {
    auto stage = std::make_shared<Stage>();
    // Without this mode no touch events would be delivered and the recording would stay empty.
    stage->pointer().setMode(PointerInput::Mode::TouchPoint);
    std::vector<Touch> out;
    for (const char* type : {ev::TouchBegin, ev::TouchMove, ev::TouchEnd}) {
        stage->addEventListener(type, [&, type](TreeEvent& e) {
            auto& p = static_cast<PointerEvent&>(e);
            out.push_back({stage->frameCount(), type, p.touchPointID(), p.stagePoint()});
        });
    }
    Monkey m(seed, frames);
    for (uint64_t f = 1; f <= m.lastFrame(); ++f) {
        m.feed(*stage, f);
        stage->runFrame();
    }
    // Nothing is left held once the monkey is done.
    EXPECT_FALSE(stage->pointer().isDown(0));
    EXPECT_FALSE(stage->pointer().isDown(1));
    return out;
}

} // namespace

TEST(Monkey, SameSeedSameInputAndOtherSeedOtherInput) {
    auto a = record(42, 400);
    auto b = record(42, 400);
    auto c = record(43, 400);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(Monkey, TouchesTheVisibleStageWithOneOrTwoPointsAndEndsEveryTouch) {
    auto events = record(7, 3000);
    std::set<int> ids;
    // Holds 1 for a point that is down and 0 for one that is up; a begin must find 0 and an end
    // must find 1.
    std::map<int, int> open;
    int moves = 0;
    const Rect stage{0, 0, Stage::kDesignWidth, Stage::kDesignHeight};
    for (const auto& e : events) {
        ids.insert(e.id);
        EXPECT_TRUE(stage.contains(e.at)) << e.at.x << "," << e.at.y;
        if (e.type == ev::TouchBegin) {
            EXPECT_EQ(open[e.id]++, 0) << "a point went down twice";
        }
        if (e.type == ev::TouchEnd) {
            EXPECT_EQ(open[e.id]--, 1) << "a point went up without going down";
        }
        if (e.type == ev::TouchMove && open[e.id]) ++moves;
    }
    EXPECT_EQ(ids, (std::set<int>{0, 1}));
    EXPECT_GT(moves, 100); // drags, not only taps
    for (auto& [id, n] : open)
        EXPECT_EQ(n, 0) << id;
}
