/*
 * Plays the shooting range, level 27, as the tutorial and as the free range. A test puts the
 * crosshair on a computed point, fires, reloads and lets time pass, then reads the pyramids, the
 * talk, the hit count and the journal. Aim points allow for 1.5 px of wind per unit and 0.03 px of
 * drop per unit of distance. Order matters: a shot needs a finished reload, and a distant pyramid
 * bursts a second after it is hit.
 */
#include "LevelFixture.h"

#include "kit/aim/aimInfoAnimMC.h"
#include "kit/aim/aimInfoMC.h"
#include "kit/aim/aimMCAnim.h"
#include "levels/hub/Level27.h"
#include "levels/hub/triangSimParticle.h"
#include "levels/hub/tutTalking.h"
#include "levels/mission/SniperShot.h"
#include "runtime/core/Random.h"
#include "runtime/display/TextLabel.h"
#include "runtime/physics/PhysicsBody.h"

class RangeTest : public LevelTest {
  protected:
    Level27* range = nullptr;

    // The mode comes from the progress: nothing passed gives the tutorial, 5 the free range. The
    // game and the load get the same value so that they agree.
    Level27* enter(bool tutorial) {
        game->_levelPassed = tutorial ? 0 : 5;
        range = load<Level27>(27, tutorial ? 0 : 5);
        frames(1);
        return range;
    }
    // Moves the scope so that the crosshair stands on a stage point.
    void aimAt(rt::Point p) {
        const rt::Point a = range->shot().aimPoint();
        aimMCAnim* s = range->c.aimL27;
        // Both points are taken into the scope's parent space, so their difference is a valid move
        // even if that space is shifted or scaled. With no scaling, a crosshair at (100, 80) and a
        // target at (130, 70) move the scope by (30, -10).
        const rt::Point local = s->parent()->globalToLocal({p.x, p.y});
        const rt::Point now = s->parent()->globalToLocal(a);
        s->setPosition(s->x() + local.x - now.x, s->y() + local.y - now.y);
        frames(1);
    }
    rt::Point pyramidAt(int n) { return centre(range->pyramidArea(n)); }
    void fire() { tap(range->c.killBut); }
    // Both waits are needed: the button is pressed after the recoil, and a shot before the reload
    // animation ends does nothing.
    void reload() {
        frames(20); // the recoil ends
        tap(range->c.reloadBut);
        frames(20);
    }
    // Gives -1 when there is no "sim" entry, so a missing counter is not mistaken for a count of
    // 0.
    int simCount() { return ach::db.count("sim") ? ach::db.at("sim").cntCur : -1; }
    const tutTalking* talk() { return range->c.tutTalkingMC; }
};

TEST_F(RangeTest, TutorialSetUp) {
    enter(true);
    EXPECT_TRUE(range->SHOW_TITLE);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "closeTitleScreen");
    EXPECT_EQ(range->c.windTxt->text(), "0");
    EXPECT_EQ(range->c.aimL27->aimAnim().currentFrame(), 3);
    EXPECT_TRUE(range->pyramid(1)->visible());
    EXPECT_FALSE(range->pyramid(2)->visible());
    EXPECT_FALSE(range->pyramid(3)->visible());
    EXPECT_TRUE(range->TRIANG_ACTIVE1);
    EXPECT_FALSE(range->TRIANG_ACTIVE2 || range->TRIANG_ACTIVE3);
    EXPECT_FALSE(range->c.reloadBut->visible());
    EXPECT_FALSE(range->c.arrowButForReloadMC->visible());
    EXPECT_FALSE(range->c.aimInfoAnimL27->visible());
    EXPECT_EQ(range->c.aimInfoAnimL27->aimInfo().c.distanceTxt->text(), "1500");
    EXPECT_EQ(range->boundArea, (rt::Rect{0, 0, 480, 320}));
    EXPECT_EQ(requests(), Lines{"closeTitleScreen"}) << "no HUD requests";
    // More frames than the opening needs, so standing on 18 means it stopped there and is not just
    // passing.
    frames(30);
    EXPECT_EQ(talk()->currentFrame(), 18) << "the opening stops at its end";
}

TEST_F(RangeTest, TutorialRunsAimDropAndWindToTheHub) {
    // Set here so that the end of the test can show the range clearing it.
    GameLogic::ON_TRAINING = true;
    enter(true);
    take();
    // Step 1: the scope over pyramid 1 starts the first talk; an exact aim destroys it at once.
    aimAt(pyramidAt(1));
    EXPECT_FALSE(talk()->INTERROG_STAGE_1);
    EXPECT_EQ(talk()->currentLabel(), "tut1");
    EXPECT_FALSE(range->c.aimInfoAnimL27->visible()) << "pyramid 1 shows no panel in the tutorial";
    fire();
    EXPECT_TRUE(range->c.arrowButForReloadMC->visible());
    // A destroyed pyramid is returned as null, which is how these tests tell a hit from a miss.
    EXPECT_FALSE(range->pyramid(1));
    EXPECT_EQ(simCount(), 1);
    EXPECT_EQ(talk()->currentLabel(), "tut2");
    EXPECT_TRUE(range->TRIANG_ACTIVE2);
    EXPECT_TRUE(range->pyramid(2)->visible());
    EXPECT_TRUE(has("sound shoot8BIT"));
    EXPECT_TRUE(has("sound triangExplos"));
    reload();
    EXPECT_TRUE(has("sound reload8BIT"));
    EXPECT_FALSE(range->c.arrowButForReloadMC->visible());
    EXPECT_EQ(range->c.ammIc->currentFrame(), 1);

    // Step 2: the panel over pyramid 2 shows 1500 and, once open, the distance talk.
    aimAt(pyramidAt(2));
    // Gives the panel time to open fully, because the distance talk starts only then.
    frames(120);
    EXPECT_TRUE(range->c.aimInfoAnimL27->VIS);
    EXPECT_EQ(range->c.aimInfoAnimL27->aimInfo().c.distanceTxt->text(), "1500");
    EXPECT_EQ(talk()->currentLabel(), "tut3");
    // Aimed right at it, the drop takes the bullet below: a miss.
    fire();
    // Longer than the second between a hit and its burst, so a pyramid still standing means a
    // miss.
    seconds(1.5);
    EXPECT_TRUE(range->pyramid(2));
    reload();
    const rt::Point p2 = pyramidAt(2);
    // The distance of 1500 gives a drop of 1500 * 0.03 = 45 px, so the aim goes that far above the
    // centre.
    aimAt({p2.x, p2.y - 45});
    fire();
    // The hit counts at once by clearing the active flag; the pyramid itself stays for another
    // second.
    EXPECT_FALSE(range->TRIANG_ACTIVE2);
    EXPECT_TRUE(range->pyramid(2)) << "it bursts a second later";
    seconds(1);
    EXPECT_FALSE(range->pyramid(2));
    EXPECT_EQ(range->c.windTxt->text(), "+50");
    EXPECT_EQ(talk()->currentLabel(), "tut4");
    EXPECT_TRUE(range->pyramid(3)->visible());
    reload();

    // Step 3: drop and wind.
    const rt::Point p3 = pyramidAt(3);
    // The wind of +50 carries the bullet 50 * 1.5 = 75 px to the right, so the aim goes 75 px
    // left, and 45 px up as before.
    aimAt({p3.x - 75, p3.y - 45});
    take();
    fire();
    seconds(1);
    EXPECT_EQ(talk()->currentLabel(), "tut5");
    EXPECT_EQ(simCount(), 3);
    seconds(3);
    EXPECT_EQ(range->getChildAt(range->numChildren() - 1)->symbolName(), "introBlackScreenIn");
    EXPECT_TRUE(GameLogic::ON_TRAINING) << "the hub comes 1.5 s after the fade";
    EXPECT_FALSE(has("startLevel28"));
    seconds(1.5);
    EXPECT_FALSE(GameLogic::ON_TRAINING);
    const Lines r = requests();
    ASSERT_GE(r.size(), 2u);
    // Only the last two requests are compared, as others may come before them. The size check
    // above keeps end() - 2 inside the list.
    EXPECT_EQ(Lines(r.end() - 2, r.end()), (Lines{"intro1Finished", "startLevel28"}));
}

TEST_F(RangeTest, ASecondShotAtAHitPyramidCountsNothingTwice) {
    enter(false);
    const int before = simCount();
    const rt::Point p2 = pyramidAt(2);
    // The free range draws its own wind and distance, so the correction is worked out from the
    // drawn values.
    const double wind = range->windOff * 1.5, drop = range->distanceOff * 0.03;
    aimAt({p2.x - wind, p2.y - drop});
    fire();
    frames(20);
    tap(range->c.reloadBut);
    // The reload needs its animation to end; a shot before that does nothing.
    fire();
    EXPECT_EQ(range->c.ammIc->currentFrame(), 2);
    frames(20);
    fire(); // still within the second before pyramid 2 bursts
    seconds(1.5);
    // Two bullets reached pyramid 2 but the count rises by one, since the first had already made
    // it inactive.
    EXPECT_EQ(simCount(), before + 1);
    EXPECT_FALSE(range->pyramid(2));
}

TEST_F(RangeTest, FreeRangeDrawsWindAndDistanceAndShowsTheFittedScope) {
    host->SCOPE_THREE_EQUIP = true;
    for (uint64_t seed : {1u, 7u, 99u}) {
        // Seeded before the level loads, as wind and distance are drawn during the load; each seed
        // then repeats the same range.
        rt::Random::seed(seed);
        enter(false);
        EXPECT_FALSE(range->SHOW_TITLE);
        EXPECT_GE(range->windOff, -50);
        EXPECT_LE(range->windOff, 50);
        EXPECT_GE(range->distanceOff, 200);
        EXPECT_LE(range->distanceOff, 1500);
        EXPECT_EQ(range->windOff, std::floor(range->windOff));
        EXPECT_EQ(range->distanceOff, std::floor(range->distanceOff));
        EXPECT_EQ(range->c.windTxt->text(), Level27::windText(range->windOff));
        EXPECT_EQ(range->c.aimInfoAnimL27->aimInfo().c.distanceTxt->text(),
                  rt::TextLabel::formatNumber(range->distanceOff));
        EXPECT_EQ(range->c.aimL27->aimAnim().currentFrame(), 3);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_TRUE(range->isActive(n));
            EXPECT_TRUE(range->pyramid(n)->visible());
        }
        EXPECT_FALSE(range->c.tutTalkingMC->visible());
    }
    // Pyramid 1's panel always reads 100, and its hit point uses the wind with a 3 px drop.
    aimAt(pyramidAt(1));
    frames(2);
    EXPECT_TRUE(range->c.aimInfoAnimL27->visible());
    EXPECT_EQ(range->c.aimInfoAnimL27->aimInfo().c.distanceTxt->text(), "100");
    const rt::Point p1 = pyramidAt(1);
    // Pyramid 1 stands at 100, so its drop is 100 * 0.03 = 3 px, whatever distance was drawn for
    // the others.
    aimAt({p1.x - range->windOff * 1.5, p1.y - 3});
    fire();
    EXPECT_FALSE(range->pyramid(1));
    take();
    tap(range->c.skipButton);
    EXPECT_EQ(take(), (Lines{"sound click1", "startLevel26"}));
    EXPECT_EQ(musicEnv::curMusName, "weapon");
    EXPECT_DOUBLE_EQ(musicEnv::vol, 0.7);
}

TEST_F(RangeTest, SkipInTheTutorialGoesStraightToTheHub) {
    GameLogic::ON_TRAINING = true;
    enter(true);
    take();
    tap(range->c.skipButton);
    // Skipping sends both requests at the tap, without the fade and the 1.5 s wait of the full
    // tutorial.
    EXPECT_EQ(take(), (Lines{"sound click1", "intro1Finished", "startLevel28"}));
    EXPECT_FALSE(GameLogic::ON_TRAINING);
}

TEST_F(RangeTest, WideScreenMovesTheControlsAndWidensTheDrag) {
    // Must precede the load, where the layout is chosen. 1136 px is 568 points, 88 more than 480,
    // so each side gains 44.
    rt::AppHost::instance().metrics.resolutionY = 1136;
    auto* l = load<Level27>(27, 0);
    const double fireX = 440;
    EXPECT_TRUE(l->IPHONE5_MODE);
    EXPECT_DOUBLE_EQ(l->c.killBut->x(), fireX - 44);
    EXPECT_DOUBLE_EQ(l->c.skipButton->x(), 440 + 44);
    EXPECT_EQ(l->boundArea, (rt::Rect{-44, 0, 568, 320}));
    // The metrics belong to a shared instance, so the tests after this one would otherwise load
    // the wide layout.
    rt::AppHost::instance().metrics.resolutionY = 640;
}

TEST(RangeWind, Text) {
    // Only a positive wind gets a sign added; zero stays bare and a negative number brings its
    // own.
    for (auto [w, t] :
         std::vector<std::pair<double, std::string>>{{50, "+50"}, {1, "+1"}, {0, "0"}, {-12, "-12"}})
        EXPECT_EQ(Level27::windText(w), t);
}

TEST_F(RangeTest, DebrisBurstsAwayFromThePyramid) {
    enter(false);
    const rt::Point p1 = pyramidAt(1);
    aimAt({p1.x - range->windOff * 1.5, p1.y - 3});
    // Read before the shot, because the pyramid is gone once it is hit.
    const rt::Point at{range->pyramid(1)->x(), range->pyramid(1)->y()};
    fire();
    triangSimParticle* debris = nullptr;
    range->forEachDescendant<triangSimParticle>([&](triangSimParticle& d) { debris = &d; });
    ASSERT_TRUE(debris);
    EXPECT_EQ(range->getChildIndex(debris), range->getChildIndex(range->c.aimL27) - 2)
        << "one below the child under the scope";
    for (int i = 1; i <= triangSimParticle::kParts; ++i) {
        auto* part = debris->part(i);
        ASSERT_TRUE(part) << i;
        const rt::Vec2 v = part->linearVelocity();
        // The body's centre is in physics units and is converted to pixels to be comparable with
        // the blast point. A positive product of velocity and offset means moving away: velocity
        // (2, -1) at offset (3, 1) gives 6 - 1 = 5.
        const rt::Point c = range->toPixels(part->worldCenter());
        // Every part moves away from the blast point.
        EXPECT_GT(v.x * (c.x - at.x) + v.y * (c.y - at.y), 0) << i;
    }
}

TEST_F(RangeTest, WindSignPointsTheWayTheWindBlows) {
    // Seeds until both signs of wind have been drawn.
    bool left = false, right = false;
    // Stops as soon as both directions have come up; if 39 seeds do not give both, the check after
    // the loop fails.
    for (uint64_t seed = 1; seed < 40 && !(left && right); ++seed) {
        rt::Random::seed(seed);
        enter(false);
        // A calm range has no direction to compare.
        if (range->windOff == 0) continue;
        const bool blowsLeft = range->windOff < 0;
        (blowsLeft ? left : right) = true;
        EXPECT_EQ(range->c.windIc->scaleX(), blowsLeft ? -1 : 1) << range->windOff;
    }
    EXPECT_TRUE(left && right);
    // The tutorial does not draw its wind, so its icon is checked apart from the seeded ranges.
    enter(true);
    EXPECT_EQ(range->c.windIc->scaleX(), 1) << "the tutorial's wind of +50 blows to the right";
}
