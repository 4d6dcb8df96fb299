#pragma once
// An interrogation loaded on the shared test world, with the talk moved along as a test needs it.
#include "support/GameWorld.h"

#include <gtest/gtest.h>

template <class Level, int N> struct InterrogationTest : ::testing::Test {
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
        panel().gotoAndPlay(std::remove_reference_t<decltype(panel())>::kTold - 1);
        world.frames(1);
        ASSERT_TRUE(l->told());
    }
    template <class T> int count() {
        int n = 0;
        l->template forEachDescendant<T>([&](T&) { ++n; });
        return n;
    }
};
