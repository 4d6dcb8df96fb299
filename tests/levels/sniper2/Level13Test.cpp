// Mission 6: the bridge in the canal's mirror, under upward gravity, in process.
#include "Sniper2Fixture.h"

#include "kit/aim/aimInfoAnimMC.h"
#include "kit/aim/aimMCAnim.h"
#include "levels/sniper2/Level13.h"

namespace {
// Plays the bridge scene, where four men are shot at under a gravity that pulls up the screen. The
// first shot settles the play: after kOutcomeDelay one man falls or all run, the case drops, the
// ground bodies that suit the outcome become active and the markers leave; kReportDelay later the
// result follows. Tests aim at head(man), with men numbered from 0, and read the bodies through
// active(). The others cover the info panel, which opens over the markers and closes a second
// after the aim leaves them, the talk held back by the title, and the backgrounds that shift with
// the scope.
struct BridgeTest : Sniper2Mission<Level13, 13> {
    rt::Point head(size_t man) { return at(l->figure(man).headArea); }
    bool active(rt::PhysicsBody* b) { return b->isActive(); }
};
} // namespace

TEST_F(BridgeTest, TheFirstShotDecidesASecondLaterAndTheCaseAlwaysDrops) {
    struct Case {
        int man; // 0..3, or -1 for a miss
        // The ground bodies expected to be active after the outcome. Index 1 is the only case that
        // leaves groundCase off, and it uses ground1 instead; a miss and index 0 use groundCase
        // alone.
        bool ground1, ground2, ground3, groundCase;
    };
    for (const Case c : {Case{0, false, false, false, true}, Case{1, true, false, false, false},
                         Case{2, false, true, false, true}, Case{3, false, false, true, true},
                         Case{-1, false, false, false, true}}) {
        start();
        const int citizens = achCount("killCitiz");
        // A miss is aimed at a point clear of all four heads.
        world.aimAt(c.man >= 0 ? head(static_cast<size_t>(c.man)) : rt::Point{30, 300});
        world.fire();
        EXPECT_TRUE(l->decided());
        seconds(Level13::kOutcomeDelay - 0.2);
        EXPECT_TRUE(l->marker(0)) << "nothing happens before the second is up";
        EXPECT_FALSE(l->parts().caseB->visible());
        seconds(0.25);
        for (size_t i = 0; i < 4; ++i) {
            const bool dies = static_cast<int>(i) == c.man;
            const Figure& f = l->figure(i);
            EXPECT_FALSE(l->marker(i)) << "the markers leave with the outcome";
            EXPECT_FALSE(f.mainAnim->visible());
            EXPECT_FALSE(f.clip->isPlaying());
            // The man who was shot is replaced by his active ragdoll, while the others must show
            // their running clips instead.
            EXPECT_EQ(f.head->visible() && f.head->isActive(), dies) << "man " << i + 1 << " case " << c.man;
            EXPECT_EQ(l->runAnim(i)->visible(), !dies) << "man " << i + 1 << " case " << c.man;
        }
        EXPECT_EQ(achCount("killCitiz"), citizens + (c.man >= 0 && c.man != Level13::kTarget ? 1 : 0));
        EXPECT_TRUE(l->parts().caseB->visible() && active(l->parts().caseB.get())) << c.man;
        EXPECT_EQ(active(l->parts().ground1.get()), c.ground1) << c.man;
        EXPECT_EQ(active(l->parts().ground2.get()), c.ground2) << c.man;
        EXPECT_EQ(active(l->parts().ground3.get()), c.ground3) << c.man;
        EXPECT_EQ(active(l->parts().groundCase.get()), c.groundCase) << c.man;
        EXPECT_EQ(l->parts().blood->visible(), c.man >= 0);
        // The clock stands 0.05 s past the outcome, so this stops 0.25 s before the report and the
        // next wait goes 0.15 s beyond it.
        seconds(Level13::kReportDelay - 0.3);
        EXPECT_EQ(results(), 0);
        seconds(0.4);
        const bool win = c.man == Level13::kTarget;
        EXPECT_TRUE(win ? world.won() : world.lost()) << c.man;
        EXPECT_EQ(l->find("txtL13")->visible(), !win);
    }
}

TEST_F(BridgeTest, TheDropPointsUpAndTheLowerNumberedManDecidesAnOverlap) {
    start();
    // The crosshair itself on the target's head is not enough: the bullet lands 15 px above it.
    world.crosshairAt(head(Level13::kTarget));
    EXPECT_NEAR(l->shot().impactPoint().y, head(Level13::kTarget).y - 15, 1e-9);
    world.fire();
    seconds(Level13::kOutcomeDelay + 0.1);
    EXPECT_FALSE(l->figure(Level13::kTarget).killed);
    EXPECT_TRUE(l->runAnim(Level13::kTarget)->visible());

    start();
    Figure& one = l->figure(0);
    Figure& target = l->figure(Level13::kTarget);
    target.clip->setPosition(one.clip->x() + 3, one.clip->y());
    // Both men must be hit at the one point aimed at, so that their order alone decides who dies.
    ASSERT_TRUE(one.hit(head(0)) && target.hit(head(0)));
    world.aimAt(head(0));
    world.fire();
    world.reload();
    world.aimAt(head(Level13::kTarget));
    world.fire();
    seconds(Level13::kOutcomeDelay + Level13::kReportDelay + 0.2);
    EXPECT_TRUE(one.killed);
    EXPECT_FALSE(target.killed) << "and a later shot decides nothing";
    EXPECT_TRUE(world.lost());
}

TEST_F(BridgeTest, BodiesFallUpTheScreen) {
    start();
    // Screen y grows downward, so a negative value pulls toward the top.
    EXPECT_EQ(l->gravity().y, -10);
    world.aimAt(head(Level13::kTarget));
    world.fire();
    seconds(Level13::kOutcomeDelay + 0.1);
    // Taken just after the outcome has released the bodies; twelve frames later both must stand
    // more than 2 px higher on the screen.
    const double headY = at(l->figure(Level13::kTarget).head).y, caseY = at(l->parts().caseB.get()).y;
    frames(12);
    EXPECT_LT(at(l->figure(Level13::kTarget).head).y, headY - 2);
    EXPECT_LT(at(l->parts().caseB.get()).y, caseY - 2);
}

TEST_F(BridgeTest, PanelKeepsItsFirstSideAndPlaceUntilItCloses) {
    start();
    aimInfoAnimMC* panel = l->shot().panel();
    // Indices start at 0, so head(2) is man 3, whose side leaves the panel unmirrored.
    world.crosshairAt(head(2));
    frames(2);
    ASSERT_TRUE(panel->visible());
    EXPECT_FALSE(panel->MIRROR);
    const rt::Point opened{panel->x(), panel->y()};
    world.crosshairAt(head(0));
    frames(2);
    EXPECT_FALSE(panel->MIRROR) << "man 1 would mirror it, but man 3 came first";
    EXPECT_DOUBLE_EQ(panel->x(), opened.x);
    const int frame = panel->currentFrame();
    // The same x but high above the man, so the crosshair leaves his marker. 0.6 s is within the
    // second the panel waits before closing, while the 1.1 s used further down is past it.
    world.crosshairAt({head(0).x, 20});
    seconds(0.6);
    world.crosshairAt(head(0));
    frames(1);
    EXPECT_TRUE(panel->visible());
    // A panel that replayed its opening would be back at an early frame, so a higher frame proves
    // that it simply went on.
    EXPECT_GT(panel->currentFrame(), frame) << "back within a second: it does not replay";
    world.crosshairAt({head(0).x, 20});
    seconds(1.1);
    EXPECT_FALSE(panel->visible());
    world.crosshairAt(head(0));
    frames(2);
    EXPECT_TRUE(panel->MIRROR) << "closed, it takes the side of the first marker again";

    // After an outcome the markers are gone: the panel closes and opens no more.
    world.aimAt({30, 300});
    world.fire();
    // Runs past the outcome and the closing second, so a panel seen afterwards could only have
    // been opened anew.
    seconds(Level13::kOutcomeDelay + 1.2);
    world.crosshairAt(head(Level13::kTarget));
    frames(3);
    EXPECT_FALSE(panel->visible());
}

TEST_F(BridgeTest, TheTalkWaitsForTheTitleButTheMenAndTheHudDoNot) {
    // On a fresh start the HUD is requested straight away, and startLevel() has only the talk left
    // to start.
    start(true);
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 1);
    frames(20);
    EXPECT_FALSE(l->parts().talk->isPlaying());
    EXPECT_TRUE(l->figure(0).mainAnim->isPlaying()) << "the men move behind the card";
    l->startLevel();
    EXPECT_TRUE(l->parts().talk->isPlaying());
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 1) << "the start asks nothing more";

    start(false);
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 1);
    EXPECT_TRUE(l->parts().talk->isPlaying());
}

TEST_F(BridgeTest, BackgroundsMoveAgainstTheScope) {
    start();
    auto* back1 = l->parts().back1.get();
    auto* back2 = l->parts().back2.get();
    const rt::Point b1{back1->x(), back1->y()}, b2{back2->x(), back2->y()};
    auto* scope = l->shot().scope();
    const rt::Point home{scope->x(), scope->y()};
    scope->setPosition(scope->x() + 40, scope->y() - 20);
    frames(1);
    // The layers move against the scope by a tenth and a quarter of its path: 40 right and 20 up
    // give 4 left and 2 down for back1, and 10 left and 5 down for back2.
    EXPECT_NEAR(back1->x(), b1.x - 4, 1e-9);
    EXPECT_NEAR(back1->y(), b1.y + 2, 1e-9);
    EXPECT_NEAR(back2->x(), b2.x - 10, 1e-9);
    EXPECT_NEAR(back2->y(), b2.y + 5, 1e-9);
    world.aimAt({30, 300});
    world.fire();
    seconds(4);
    // With the scope back at its first place the layer must be back too, although aiming and
    // firing have moved the scope in between.
    scope->setPosition(home.x, home.y);
    frames(1);
    EXPECT_NEAR(back2->x(), b2.x, 1e-9) << "after the outcome too";
}
