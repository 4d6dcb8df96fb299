#pragma once
// An interrogation loaded on the shared test world, with the talk moved along as a test needs it.
#include "support/GameWorld.h"

#include <gtest/gtest.h>

// `Told` is the frame of the talk that raises its win flag.
template <class Level, int N, int Told> struct InterrogationTest : ::testing::Test {
    GameWorld world;
    Level* l = world.load<Level>(N);
    auto& panel() { return l->panel(); }
    auto& c() { return l->children(); }

    // The talk entered at `frame` on the next frame, as if it had played there.
    void toWait(int frame) {
        panel().gotoAndPlay(frame - 1);
        world.frames(1);
    }
    // The talk past its win flag.
    void told() {
        panel().gotoAndPlay(Told - 1);
        world.frames(1);
        ASSERT_TRUE(l->told());
    }
    template <class T> int count() {
        int n = 0;
        l->template forEachDescendant<T>([&](T&) { ++n; });
        return n;
    }
};
