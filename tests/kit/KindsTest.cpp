/*
 * Checks how bodies made from the kit's art behave in a live world: what a contact calls the other
 * body, the exact size of an outline, a car's one-time reaction to a rock, and which body a
 * pointer press picks up. Tests register small world symbols and show them, and those that depend
 * on movement or input then run frames(). Contact listeners are connected after the world is shown
 * but before the frames in which they must hear something. kindName() turns a contact report into
 * text, and RockfallLevel records the car's calls so that their order and number can be compared.
 */
#include "KitFixture.h"
#include "kit/bodies/carSubaruImprezaBody.h"
#include "kit/bodies/carSubaruImprezaHost.h"
#include "kit/kinds/boxDyn.h"
#include "kit/kinds/boxStatic.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/physics/PhysicsBody.h"

#include <box2d/b2_fixture.h>

#include <algorithm>
#include <string>
#include <typeinfo>

namespace {
// Kinds by their classes, outline bodies by the symbols they were built from.
const char* kindName(const rt::ContactReport& r) {
    // A kind is recognised by its class and an outline body by its symbol. A null otherOwner falls
    // through to the symbol checks, since dynamic_cast of a null pointer yields null.
    if (dynamic_cast<boxDyn*>(r.otherOwner)) return "boxDyn";
    if (r.otherIs("stone3")) return "stone3";
    if (r.otherIs("stone1")) return "stone1";
    if (dynamic_cast<boxStatic*>(r.otherOwner)) return "boxStatic";
    return "other";
}
} // namespace

TEST_F(KitFixture, ContactNamesThePartKindOrTheOutlineBodysSymbol) {
    struct Case {
        const char* body;
        const char* named;
    } cases[] = {{"dice2Body", "boxDyn"}, {"stone3", "stone3"}};
    for (const auto& c : cases) {
        const std::string worldName = std::string("kitTestWorld_") + c.body;
        addSymbols({{worldName,
                     {{"base", "PhysicsWorld"},
                      {"items",
                       {{{"use", "boxStatic"},
                         {"name", "floor"},
                         {"x", 240},
                         {"y", 300},
                         {"scaleX", 40},
                         {"body", {{"type", "static"}, {"reportBeginContact", true}}}},
                        {{"use", c.body}, {"name", "thing"}, {"x", 240}, {"y", 250}}}}}}});
        auto world = show(worldName);
        auto* floor = world->child<rt::PhysicsBody>("floor");
        ASSERT_TRUE(floor && floor->hasBody()) << c.body;
        EXPECT_FALSE(floor->visible()) << "boxStatic hides itself";
        std::string heard;
        floor->beginContact.connect(rt::Owner(*floor), [&](const rt::ContactReport& r) {
            // Keeps only the first contact, so later bounces or further parts can't overwrite the
            // name.
            if (heard.empty()) heard = kindName(r);
        });
        frames(30);
        EXPECT_EQ(heard, c.named) << c.body;
        world->removeFromParent();
    }
}

TEST_F(KitFixture, OutlineIsExactlyTheDeclaredPolygonsBeforeOrAfterTheBuildAndAtHalfScale) {
    addSymbols({{"kitTestRocks",
                 {{"base", "PhysicsWorld"},
                  {"items",
                   {{{"use", "stone1"}, {"name", "full"}, {"x", 100}, {"y", 100}},
                    {{"use", "stone1"}, {"name", "half"}, {"x", 300}, {"y", 100}, {"scale", 0.5}}}}}}});
    auto world = show("kitTestRocks");
    world->setGravity({0, 0});
    auto* full = world->child<rt::PhysicsBody>("full");
    auto* half = world->child<rt::PhysicsBody>("half");
    ASSERT_TRUE(full && half && full->hasBody() && half->hasBody());
    EXPECT_EQ(full->fixtures().size(), 1u);
    // Extent of the polygon as the engine holds it (bounds would add the engine's skin).
    auto extent = [](const rt::PhysicsBody& body) {
        // The start values lie far outside the coordinates used here, so the first vertex replaces
        // them.
        double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
        for (const rt::Vec2& v : body.polygonWorld(0)) {
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
        return rt::Rect{x0, y0, x1 - x0, y1 - y0};
    };
    const rt::Rect a = extent(*full), b = extent(*half);
    // stone1 spans x -24.5..22, y -26.5..24.9 pixels.
    EXPECT_NEAR(a.width, 46.5 / 30, 1e-3);
    // From -26.5 to 24.9 is 51.4 pixels, about 1.713 m at 30 pixels to the metre; the half-size
    // rock then comes to about 0.857 m.
    EXPECT_NEAR(a.height, 51.4 / 30, 1e-3);
    EXPECT_NEAR(b.width, a.width / 2, 1e-3);
    EXPECT_NEAR(b.height, a.height / 2, 1e-3);

    // A rock added to the built world: its first frame ran before its body existed.
    auto late = lib.createAs<rt::PhysicsBody>("stone1");
    late->setPosition(200, 200);
    world->addChild(late);
    ASSERT_TRUE(late->hasBody());
    EXPECT_EQ(late->fixtures().size(), 1u);
    // The declaration again once the body exists replaces, never adds.
    late->gotoAndStop(1);
    EXPECT_EQ(late->fixtures().size(), 1u);
    EXPECT_NEAR(extent(*late).width, a.width, 1e-3);
}

namespace {
// destroyCar() notes the call at once but counts the wreck in a deferred callback, so the two can
// be checked apart: calls shows when the hook fired, and wrecked that the postponed work ran.
struct RockfallLevel : rt::PhysicsWorld, carSubaruImprezaHost {
    using rt::PhysicsWorld::PhysicsWorld;
    std::vector<std::string> calls;
    int wrecked = 0;
    void destroyCar() override {
        calls.push_back(inStep() ? "destroyCar in step" : "destroyCar");
        runAfterStep([this] { ++wrecked; }, rt::Owner(static_cast<rt::Lifetime&>(*this)));
    }
    void visibleCar() override { calls.push_back(inStep() ? "visibleCar in step" : "visibleCar"); }
};
RT_REGISTER_CLASS(RockfallLevel, "kitTestRockfallLevel");
} // namespace

TEST_F(KitFixture, CarHookFiresOnceOnTheFirstStone1AndIgnoresOtherRocks) {
    // stone2 lands first, then a stone1, then a second stone1.
    addSymbols(
        {{"kitTestRockfall",
          {{"class", "kitTestRockfallLevel"},
           {"items",
            {{{"use", "boxStatic"}, {"x", 240}, {"y", 300}, {"scaleX", 40}, {"body", {{"type", "static"}}}},
             {{"use", "carSubaruImprezaBody"}, {"name", "car"}, {"x", 240}, {"y", 264}},
             {{"use", "stone2"}, {"x", 240}, {"y", 190}},
             {{"use", "stone1"}, {"x", 250}, {"y", 0}},
             {{"use", "stone1"}, {"x", 230}, {"y", -200}}}}}}});
    auto level = show<RockfallLevel>("kitTestRockfall");
    auto* car = level->child<carSubaruImprezaBody>("car");
    ASSERT_TRUE(car && car->hasBody());
    EXPECT_TRUE(car->STONE_IMP1);
    // The hook's target is set by hand before frames() is called, so it is in place when the first
    // rock lands.
    car->levelParent = level;
    bool stone2Landed = false;
    // Without proof that stone2 arrived, an empty list of calls could just mean that it had not
    // landed yet.
    car->beginContact.connect(rt::Owner(*car), [&](const rt::ContactReport& r) {
        stone2Landed = stone2Landed || r.otherIs("stone2");
    });
    // Long enough for stone2, which starts 74 pixels above the car, and short enough that the
    // first stone1, 264 pixels above, is still on its way.
    frames(16);
    EXPECT_TRUE(stone2Landed);
    EXPECT_TRUE(level->calls.empty()) << "stone2 does nothing";
    EXPECT_TRUE(car->STONE_IMP1);
    frames(60);
    // Comparing the whole list checks the order, the moment and the count together: the second
    // stone1 would add more entries if the car still reacted after the first.
    EXPECT_EQ(level->calls, (std::vector<std::string>{"destroyCar in step", "visibleCar in step"}));
    EXPECT_EQ(level->wrecked, 1) << "the deferred wreck ran after the step";
    EXPECT_FALSE(car->STONE_IMP1);
}

TEST_F(KitFixture, TransparentKindTakesThePressForTheDragAndHiddenOneLetsItThrough) {
    // A free boxDyn at 100; at 300 a hidden boxStatic drawn over a dynamic boxDyn; at 400 a dynamic but
    // hidden box alone.
    addSymbols({{"kitTestPress",
                 {{"base", "PhysicsWorld"},
                  {"items",
                   {{{"use", "boxDyn"}, {"name", "clear"}, {"x", 100}, {"y", 100}},
                    {{"use", "boxDyn"}, {"name", "under"}, {"x", 300}, {"y", 100}},
                    {{"use", "boxStatic"},
                     {"name", "cover"},
                     {"x", 300},
                     {"y", 100},
                     {"scale", 2},
                     {"body", {{"type", "static"}}}},
                    {{"use", "boxStatic"}, {"name", "ghost"}, {"x", 400}, {"y", 100}}}}}}});
    struct Case {
        rt::Point at;
        const char* dragged; // null: no drag
    } cases[] = {{{100, 100}, "clear"}, {{300, 100}, "under"}, {{400, 100}, nullptr}};
    for (const auto& c : cases) {
        // A new world for each press, so a body moved by one drag can't affect the next case.
        auto world = show("kitTestPress");
        world->setGravity({0, 0});
        // Alpha 0 leaves the node unseen yet still open to a press, unlike boxStatic, which hides
        // itself.
        EXPECT_EQ(world->child<rt::DisplayNode>("clear")->alpha(), 0);
        // Input is queued and handled by the following frame, so the drag can be checked only
        // after frames(1).
        stage->queuePointer(rt::PointerInput::Phase::Down, c.at);
        frames(1);
        if (c.dragged) {
            ASSERT_TRUE(world->isDragging()) << c.dragged;
            EXPECT_EQ(world->draggedBody(), world->child<rt::PhysicsBody>(c.dragged));
        } else {
            EXPECT_FALSE(world->isDragging());
        }
        stage->queuePointer(rt::PointerInput::Phase::Up, c.at);
        frames(1);
        world->removeFromParent();
    }
}
