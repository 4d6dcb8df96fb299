#pragma once
// The fixture of the tests of one level class N: the world and the level as last loaded. Every load
// starts from an empty journal, so what a test reads there is what that level asked for.
#include "support/GameWorld.h"

#include <gtest/gtest.h>

template <class L, int N> struct MissionTest : ::testing::Test {
    explicit MissionTest(WorldOptions o = {}) : world(o) {}
    GameWorld world;
    L* l = nullptr;

    void loadAs(LevelLoad how = {}) {
        world.journal.clear();
        l = world.load<L>(N, how);
        ASSERT_TRUE(l);
    }
};
