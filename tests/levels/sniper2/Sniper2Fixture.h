#pragma once
// The headless world the second group of sniper missions is tested on, with the counts they change.
#include "support/GameWorld.h"

#include "events/GameEvent.h"
#include "levels/mission/SniperMission.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/PhysicsBody.h"
#include "services/Cookie.h"
#include "services/ach.h"

#include <gtest/gtest.h>

struct Sniper2Test : ::testing::Test {
    GameWorld world;

    template <class T> T* load(int n, bool start = false) {
        world.journal.clear();
        T* l = world.load<T>(n, {.start = start});
        EXPECT_TRUE(l) << "Level" << n;
        return l;
    }
    int count(const char* type) const { return world.journal.count(type); }
    void seconds(double s) { world.seconds(s); }
    void frames(int n) { world.frames(n); }
    // Where a node stands on the stage.
    static rt::Point at(const rt::DisplayNode* n) { return stagePos(n); }

    static int achCount(const std::string& id) {
        auto it = ach::db.find(id);
        return it == ach::db.end() ? -1 : it->second.cntCur;
    }
    static bool earned(const std::string& id) {
        auto it = ach::db.find(id);
        return it != ach::db.end() && it->second.active;
    }
    static bool marked(const std::string& key) { return Cookie(Cookie::kCountForAch).isKeyExist(key); }
    // How many results the game saw.
    int results() const { return count(GameEvent::GAME_OVER) + count(GameEvent::LEVEL_COMPLETE_SCREEN); }
};

// The tests of one mission N of the group, on the level as last started.
template <class L, int N> struct Sniper2Mission : Sniper2Test {
    L* l = nullptr;
    void start(bool title = false) {
        l = load<L>(N, title);
        ASSERT_TRUE(l);
    }
};
