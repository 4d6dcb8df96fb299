#include "support/GameWorld.h"

#include "game/GameLogic.h"
#include "game/PhysicsGame.h"
#include "levels/betting/Level21.h"

#include <gtest/gtest.h>

#include <iostream>

TEST(Explore, RaceRuns) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        GameWorld world({.seed = seed});
        world.game().CAR2_SEL = true;
        auto* l = world.load<Level21>(21);
        ASSERT_TRUE(l);
        int finishedAt = -1;
        for (int f = 0; f < 3000; ++f) {
            world.frames(1);
            if (f % 48 == 0 || f < 110 && f % 10 == 0) {
                std::cout << seed << " f" << f;
                for (int k = 1; k <= 4; ++k) {
                    auto& c = l->car(k);
                    auto p = c.body().positionPx();
                    std::cout << " | c" << k << " wp" << c.currWPnumb << " pp" << c.currPPtotal << " ("
                              << int(p.x) << "," << int(p.y) << ") v" << c.speed;
                }
                std::cout << "\n";
            }
            if (world.journal.has("showRace2ScreenWin") || world.journal.has("showRace2ScreenLose")) {
                finishedAt = f;
                break;
            }
        }
        std::cout << "seed " << seed << " finished at " << finishedAt << "\n";
        for (auto& w : world.journal.warnings) std::cout << w << "\n";
    }
}
