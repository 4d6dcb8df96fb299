// The staged accidents as the story reaches them: the level host builds the class the map's start
// names, with the title wait its row gives, and the title card's end starts the ones that wait.
#include "support/GameWorld.h"

#include "events/GameEvent.h"
#include "game/PhysicsGame.h"
#include "game/StoryTable.h"
#include "levels/accidents/Level14.h"
#include "levels/accidents/Level16.h"
#include "levels/accidents/Level17.h"
#include "levels/accidents/Level4.h"
#include "levels/accidents/Level8.h"

#include <gtest/gtest.h>

TEST(AccidentsRoad, EachMissionLoadsFromTheMapAndStartsWhenItsCardEnds) {
    struct Case {
        int level, story;
        bool waits;
        std::function<bool(GameLevel&)> started;
    };
    const Case cases[] = {
        {17, 4, true, [](GameLevel& l) { return dynamic_cast<Level17&>(l).named().talk->isPlaying(); }},
        {4, 5, true, [](GameLevel& l) { return dynamic_cast<Level4&>(l).named().dodge->START; }},
        {16, 11, false, [](GameLevel&) { return true; }},
        {14, 17, true, [](GameLevel& l) { return !dynamic_cast<Level14&>(l).named().animCar->isPlaying(); }},
        {8, 19, false, [](GameLevel&) { return true; }},
    };
    GameWorld world;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        const StoryRow* row = StoryTable::row(k.level);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->story, k.story);
        ASSERT_TRUE(row->card.preloadClip) << "a title card of its own";
        world.journal.clear();
        GameLevel* l = world.loadLevel(k.level, {.progress = k.story - 1, .start = true});
        ASSERT_TRUE(l);
        EXPECT_EQ(l->symbolName(), StoryTable::className(k.level));
        EXPECT_EQ(l->SHOW_TITLE, k.waits);
        world.frames(2);
        world.host().titleFinished(k.story - 1);
        world.frames(2);
        EXPECT_TRUE(k.started(*l));
        // A mission sends its HUD at the set-up or when its card ends: either way once on a fresh start.
        EXPECT_EQ(world.journal.count(GameEvent::SHOW_HUD), 1);
    }
}
