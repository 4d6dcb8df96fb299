// Mission 11: the billboard leg cut by the shot, the falling board, the smoker and the car.
#include "support/MissionTest.h"

#include "events/GameEvent.h"
#include "kit/aim/aimInfoAnimMC.h"
#include "kit/aim/aimInfoMC.h"
#include "kit/sliced/BranchSlicedBodyShape.h"
#include "levels/accidents/Level16.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextLabel.h"
#include "runtime/physics/PhysicsBody.h"
#include "services/Cookie.h"
#include "services/ach.h"

#include <gtest/gtest.h>

namespace {

// A shot is judged a second after it is fired, and the falling board then decides the mission by
// what it touches. Some tests let the board fall by itself; others carry sensors and car parts to
// the board with onBoard and away, so that the order of contacts is fixed.
struct Mission11 : MissionTest<Level16, 16> {
    void load() {
        loadAs({.progress = 10});
        world.frames(5);
    }
    const Level16::Children& c() const { return l->named(); }
    rt::PhysicsBody* body(const char* name) const { return l->child<rt::PhysicsBody>(name); }
    // A shot whose bullet lands on the point; the scope then moved off the scene.
    void shootAt(rt::Point impact) {
        world.aimAt(impact);
        world.fire();
        world.crosshairAt({20, 30});
    }
    // At 200 the leg is in the open; the board covers it at 126 and the grass at 258, and shots
    // there do not cut it.
    void cutLeg(double y = 200) { shootAt({c().leg->x(), y}); }
    // Puts a body where the board is, so that they touch in the next step.
    void onBoard(rt::PhysicsBody* b) {
        // The physics does not look for new contacts between sleeping bodies, so a board at rest
        // must be woken before something is placed on it.
        c().board->setAwake(true);
        b->setTransform(c().board->worldCenter(), 0);
        world.frames(1);
    }
    void away(rt::PhysicsBody* b) {
        // Positions are in metres, so this is far off the stage. The frame that follows lets the
        // contact end before the next event.
        b->setTransform({-30, -30}, 0);
        world.frames(1);
    }
    int pieces() const {
        int n = 0;
        // Only direct children of the level are looked at, which is where the cut leaves the
        // pieces of the leg.
        for (auto& ch : static_cast<rt::DisplayNode*>(l)->children())
            if (dynamic_cast<BranchSlicedBodyShape*>(ch.get())) ++n;
        return n;
    }
    bool testar() const { return ach::db.at("testar").active; }
    // The death is a stretch of his clip, so any frame from its start onwards counts.
    bool seatedDead() const { return c().seatedMain->currentFrame() >= Level16::kSeatedDeath; }
    // Keeps the board clear of the smoker's sensor and the car, wherever it falls.
    void clearTheWay(bool car) {
        away(body("smokerSens"));
        away(body("missSens"));
        if (!car) return;
        // All the car's parts move before the one frame is run, so no physics step sees the car
        // half moved.
        for (rt::PhysicsBody* part : l->carParts())
            part->setTransform({-40, -30}, 0);
        c().rectBase->setTransform({-40, -30}, 0);
        world.frames(1);
    }
};

} // namespace

TEST_F(Mission11, TheCutBoardKnocksTheSmokerDownAndCrushesTheCar) {
    load();
    cutLeg();
    // With the shot's own frame this makes 23; the cut comes on the 24th.
    world.frames(22);
    EXPECT_TRUE(l->billboardLeg()) << "the cut comes a second after the shot";
    world.frames(1);
    EXPECT_FALSE(l->billboardLeg());
    EXPECT_EQ(pieces(), 2);
    EXPECT_TRUE(world.journal.has("sound shotBillboard"));
    EXPECT_TRUE(c().splinters->visible());
    int contactFrame = -1;
    // The board is given 6 s to fall. The loop stops on the very frame of the first car contact,
    // from which the freeze and the win are counted below.
    for (int i = 0; i < 6 * 24 && contactFrame < 0; ++i) {
        world.frames(1);
        if (l->CONTACT_CAR) contactFrame = i;
    }
    ASSERT_GE(contactFrame, 0) << "the board reaches the car";
    EXPECT_TRUE(l->BILLBOARD_KILL_1) << "and the smoker on its way";
    for (auto* part : l->smoker().parts)
        EXPECT_TRUE(part->isActive());
    EXPECT_TRUE(seatedDead());
    EXPECT_TRUE(c().blood->visible());
    EXPECT_FALSE(c().carTestaImg->visible());
    EXPECT_TRUE(c().rect3->visible());
    world.frames(12);
    EXPECT_TRUE(testar()) << "at the freeze, half a second after the crash";
    for (auto* part : l->carParts())
        EXPECT_EQ(part->bodyType(), "static");
    // 12 + 82 = 94 frames since the contact, two short of the 96 that make 4 s.
    world.frames(3 * 24 + 10);
    EXPECT_FALSE(world.won());
    world.frames(2);
    EXPECT_TRUE(world.won()) << "4 s after the first car contact";
    EXPECT_EQ(world.journal.count("sound carTestarossaCrash"), 1) << "however many parts the board struck";
    EXPECT_TRUE(Cookie(Cookie::kCountForAch).isKeyExist("lev16"));
    EXPECT_EQ(ach::db.at("sniper").cntCur, 1);
}

TEST_F(Mission11, ShotsThatAreNoLegShotFail) {
    struct Case {
        const char* what;
        std::function<rt::Point(Mission11&)> where;
        bool smokerShot, seatedShot, hint1;
    };
    // Both heads count as wrong targets and bring the first hint; the other shots fail without
    // one. The last two rows have the right x for the leg, but a height where something covers it.
    const Case cases[] = {
        {"smoker's head", [](Mission11& m) { return stagePos(m.l->smoker().headArea); }, true, false, true},
        {"driver's head", [](Mission11& m) { return stagePos(m.c().seatedHead.get()); }, false, true, true},
        {"a miss",
         [](Mission11&) {
             return rt::Point{60, 60};
         },
         false, false, false},
        {"the leg behind the board",
         [](Mission11& m) {
             return rt::Point{m.c().leg->x(), 126};
         },
         false, false, false},
        {"the leg behind the grass",
         [](Mission11& m) {
             return rt::Point{m.c().leg->x(), 258};
         },
         false, false, false},
    };
    for (const Case& k : cases) {
        load();
        shootAt(k.where(*this));
        world.frames(23); // the handler runs a second after the shot (the tap's frame counts)
        EXPECT_TRUE(l->billboardLeg()) << k.what;
        EXPECT_TRUE(l->KILL_2) << k.what;
        EXPECT_EQ(l->smoker().head->find("holeHB")->visible(), k.smokerShot) << k.what;
        EXPECT_EQ(l->smoker().runAnim->visible(), !k.smokerShot) << k.what << ": he flees unless shot";
        EXPECT_EQ(c().brokWind->visible(), k.seatedShot) << k.what;
        EXPECT_EQ(c().seatedRun->visible(), !k.seatedShot) << k.what;
        // 71 frames after the handler the mission is still open, and the 72nd completes 3 s.
        world.frames(3 * 24 - 1);
        EXPECT_FALSE(world.lost()) << k.what << ": 3 s after the handler";
        world.frames(1);
        EXPECT_TRUE(world.lost()) << k.what;
        EXPECT_EQ(c().hint1->visible(), k.hint1) << k.what;
        EXPECT_FALSE(c().hint2->visible()) << k.what;
    }
}

TEST_F(Mission11, ASecondShotDecidesNothing) {
    load();
    shootAt({60, 60});
    world.reload();
    cutLeg();
    EXPECT_EQ(l->shot().ammIc()->currentFrame(), 2) << "it still empties the rifle";
    // Long enough for the handler of the second shot to have run, had it been accepted. The next 2
    // s then complete the 4 s from the first shot to its failure.
    world.seconds(2);
    EXPECT_TRUE(l->billboardLeg());
    world.seconds(2);
    EXPECT_TRUE(world.lost());
}

TEST_F(Mission11, TheBoardsPathDecides) {
    // The board made to touch, in order, what each row names; the outcome and when it comes.
    enum Event { Smoker, Miss, Car, Wait2s };
    struct Case {
        const char* what;
        std::vector<Event> events;
        bool won;
        double after; // seconds from the first event to the outcome
        bool hint2, seatedDead;
    };
    // The first car contact starts a 4 s wait, at whose end the smoker must be down; he may fall
    // before or during it. The miss sensor fails the mission after 3 s unless he is already down.
    // So in the last row the car is touched 2 s after the smoker and the win comes at 2 + 4 = 6 s.
    // The driver dies only where the car is struck with no earlier miss contact.
    const Case cases[] = {
        {"smoker's sensor, then the car", {Smoker, Car}, true, 4, false, true},
        {"the car, the smoker 2 s later", {Car, Wait2s, Smoker}, true, 4, false, true},
        {"the car only", {Car}, false, 4, false, true},
        {"the miss sensor first", {Miss}, false, 3, true, false},
        {"the miss sensor, then the car", {Miss, Car}, false, 3, true, false},
        {"the smoker, then the miss sensor", {Smoker, Wait2s, Miss, Car}, true, 6, false, false},
    };
    for (const Case& k : cases) {
        load();
        double waited = 0;
        for (Event e : k.events) {
            switch (e) {
            case Smoker:
                onBoard(body("smokerSens"));
                away(body("smokerSens"));
                break;
            case Miss:
                onBoard(body("missSens"));
                away(body("missSens"));
                break;
            case Car:
                onBoard(c().rect5.get());
                break;
            case Wait2s:
                world.seconds(2);
                waited += 2;
                break;
            }
        }
        // Checked 0.3 s before the outcome is due and 0.2 s after it. In the second row that is 4
        // - 2 - 0.3 = 1.7 s after the smoker falls. The few frames spent by onBoard and away fit
        // inside these margins.
        world.seconds(k.after - waited - 0.3);
        EXPECT_FALSE(world.won() || world.lost()) << k.what;
        world.seconds(0.5);
        EXPECT_EQ(world.won(), k.won) << k.what;
        EXPECT_EQ(world.lost(), !k.won) << k.what;
        EXPECT_EQ(c().hint2->visible(), k.hint2) << k.what;
        EXPECT_EQ(seatedDead(), k.seatedDead) << k.what;
        // Time for any other pending check to run out, so that a second outcome would be in the
        // journal.
        world.seconds(5);
        EXPECT_EQ(world.journal.count(GameEvent::GAME_OVER) +
                      world.journal.count(GameEvent::LEVEL_COMPLETE_SCREEN),
                  1)
            << k.what << ": one outcome only";
    }
}

TEST_F(Mission11, TheCarFreezesHalfASecondAfterTheCrashAndTheSmokerFleesUnlessDown) {
    load();
    // Only the car is touched, never the smoker's sensor, so he is still on his feet at the crash.
    onBoard(c().rect5.get());
    EXPECT_TRUE(l->CONTACT_CAR);
    EXPECT_FALSE(testar());
    world.frames(12);
    EXPECT_TRUE(testar());
    EXPECT_TRUE(l->smoker().runAnim->visible()) << "the smoker runs from the crash";
}

TEST_F(Mission11, ABoardThatSettlesWithoutAnOutcomeFailsNoEarlierThanSixSecondsAfterTheShot) {
    load();
    // With the sensors and the car gone the board can touch nothing that decides, which leaves
    // only the settle check to end the mission.
    clearTheWay(true);
    cutLeg();
    world.seconds(5.8);
    EXPECT_FALSE(world.lost());
    world.seconds(40);
    EXPECT_TRUE(world.lost()) << "a settle check found the board at rest";
    // Failed shots set KILL_2, so this tells the settle failure from theirs.
    EXPECT_FALSE(l->KILL_2);
}

TEST_F(Mission11, AKnockDownThatNeverReachesTheCarWinsOnceTheBoardRests) {
    load();
    clearTheWay(true);
    // The smoker's sensor back, where the falling board will pass.
    cutLeg();
    // The cut comes 1 s after the shot, so the board is already loose and falling when the sensor
    // meets it.
    world.seconds(1.2);
    onBoard(body("smokerSens"));
    away(body("smokerSens"));
    ASSERT_TRUE(l->BILLBOARD_KILL_1);
    world.seconds(40);
    EXPECT_TRUE(world.won()) << "the board at rest runs the win test";
}

TEST_F(Mission11, BothSensorsInOneStepNeverTheCarFailsOnceTheBoardRests) {
    load();
    clearTheWay(true);
    cutLeg();
    world.seconds(1.2);
    // Done by hand because onBoard runs a frame for each body, and the two contacts must fall in
    // the same physics step.
    c().board->setAwake(true);
    body("smokerSens")->setTransform(c().board->worldCenter(), 0);
    body("missSens")->setTransform(c().board->worldCenter(), 0);
    world.frames(1);
    away(body("smokerSens"));
    away(body("missSens"));
    EXPECT_TRUE(l->SENS_1 && l->SENS_2);
    EXPECT_FALSE(l->BILLBOARD_KILL_1) << "the miss sensor stops the knock-down";
    world.seconds(40);
    EXPECT_TRUE(world.lost());
    EXPECT_TRUE(c().hint2->visible());
}

TEST_F(Mission11, ThePanelKeepsWhatItOpenedWithUntilItHides) {
    load();
    aimInfoAnimMC* panel = l->shot().panel();
    // Reads the label anew at each call, since the panel's text changes between openings.
    auto durability = [panel] { return panel->aimInfo().c.durabilityTxt->text(); };
    world.crosshairAt(stagePos(c().headArea1.get()));
    world.frames(2);
    ASSERT_TRUE(panel->visible());
    EXPECT_EQ(durability(), "0.4");
    EXPECT_TRUE(panel->MIRROR);
    const rt::Point at{panel->x(), panel->y()};
    world.crosshairAt({c().leg->x(), 200});
    // The scope goes straight from head to leg without leaving the panel time to hide. The leg is
    // then aimed at as well, but text, side and place must stay those of the head.
    world.frames(10);
    EXPECT_TRUE(l->shot().aimed(0) && l->shot().aimed(2));
    EXPECT_EQ(durability(), "0.4");
    EXPECT_TRUE(panel->MIRROR);
    EXPECT_EQ(rt::Point(panel->x(), panel->y()), at);
    world.crosshairAt({20, 30});
    // The panel needs about a second off every target to hide; only then are the aimed marks
    // cleared and the next opening may take new values.
    world.seconds(1.1);
    EXPECT_FALSE(panel->visible());
    EXPECT_FALSE(l->shot().aimed(0) || l->shot().aimed(2));
    world.crosshairAt({c().leg->x(), 200});
    world.frames(2);
    EXPECT_EQ(durability(), "1.5");
    EXPECT_FALSE(panel->MIRROR);
    EXPECT_EQ(rt::Point(panel->x(), panel->y()), Level16::kLegPanel);

    l->afterShoot(false); // the smoker down: neither head opens the panel now
    world.crosshairAt({20, 30});
    world.seconds(1.1);
    world.crosshairAt(stagePos(c().headArea2.get()));
    world.frames(2);
    EXPECT_FALSE(panel->visible());
}
