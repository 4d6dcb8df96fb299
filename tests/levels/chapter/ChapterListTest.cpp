// The chapter's list level: each button starts its own mission at once, as the map would after its fade.
#include "support/GameWorld.h"

#include "events/GameEvent.h"
#include "levels/chapter/Level29.h"

#include <gtest/gtest.h>

TEST(ChapterList, EachButtonStartsItsMissionAtOnce) {
    GameWorld world;
    auto* l = world.load<Level29>(29);
    ASSERT_TRUE(l);
    const char* names[] = {"lev30", "lev31", "lev32", "lev33", "lev34"};
    for (int i = 0; i < 5; ++i) {
        world.journal.clear();
        world.tap(l->find(names[i]));
        EXPECT_EQ(world.journal.requests(),
                  (std::vector<std::string>{GameEvent::SHOW_TITLE_SCREEN, GameEvent::HIDE_START_SCREEN,
                                            GameEvent::of(GameEvent::Family::StartLevel, 30 + i),
                                            GameEvent::CLOSE_LEVEL_SCREEN}))
            << names[i];
    }
    world.journal.clear();
    l->press(29);
    l->press(35);
    EXPECT_TRUE(world.journal.requests().empty()) << "only the chapter's five";
}
