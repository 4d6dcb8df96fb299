// Mission 7 in process: the two hands on their marks at the talk's waits, the tear and the release and
// what each reports 4 s later, the touch points that hold the ropes, the rope world and its two cut links.
#include "InterrogationFixture.h"

#include "engines/Strova/Constraint.h"
#include "engines/Strova/Particle.h"
#include "engines/Strova/StrovaWorld.h"
#include "events/GameEvent.h"
#include "game/PhysicsGame.h"
#include "levels/interrogations/Level9.h"
#include "runtime/display/Stage.h"
#include "services/ach.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using P = HeroSpeechPanel;
namespace T = talk::birch;

// An id that is not in the table counts as not earned. Looking it up with find adds no entry, so
// asking does not change what a later check sees.
bool earned(const std::string& id) {
    const auto it = ach::db.find(id);
    return it != ach::db.end() && it->second.active;
}

// The marks' places on the ground: hand 1 goes to 2A or 2B, hand 2 to 1A or 1B.
constexpr double kPairA1 = 170, kPairA2 = 322, kPairB1 = 218, kPairB2 = 274, kHandY = 296;

// The helpers move real touch points, so hit areas, finger ids and limits all take part. Hands are
// placed only through them, never by setting positions.
struct Birch : InterrogationTest<Level9, 9, T::kTold> {
    // A finger puts a rope end down at x (it stays held until let go).
    void hold(int finger, double from, double to) {
        // The press has to land on the rope end, so from must be where that end lies now. The
        // finger then travels in six equal steps: from 274 to 322 it moves 8 at a time and ends
        // exactly on the mark.
        world.press({from, kHandY}, finger);
        for (int i = 1; i <= 6; ++i)
            world.move({from + (to - from) * i / 6, kHandY}, finger);
    }
    // Fingers 1 and 2 stay down afterwards. A test that places the hands again has to release both
    // first, with these same ids.
    void both(double x1, double x2) {
        hold(1, c().dragArea1->x(), x1);
        hold(2, c().dragArea2->x(), x2);
    }
    int frameOf(const char* label) { return panel().frameOfLabel(label); }
};

} // namespace

TEST_F(Birch, SetsUpItsScene) {
    ASSERT_TRUE(l);
    EXPECT_TRUE(world.journal.has(GameEvent::SHOW_HUD));
    // A braced list needs a single element type, which is why the nodes of other classes are cast
    // to the common base.
    for (rt::DisplayNode* n :
         {c().txtL9H1.get(), c().txtL9H2.get(), static_cast<rt::DisplayNode*>(c().txtL9H3.get()),
          c().bellyPart1.get(), c().bellyPart2.get(), c().holeHB.get(),
          static_cast<rt::DisplayNode*>(c().bloodL9MC.get())})
        EXPECT_FALSE(n->visible()) << n->name();
    // The drag areas are drawn fully transparent but still take touches, and the visible hands
    // start at the same x.
    EXPECT_EQ(c().dragArea1->alpha(), 0);
    EXPECT_EQ(c().handRope1MC->x(), c().dragArea1->x());
    EXPECT_EQ(c().handRope2MC->x(), c().dragArea2->x());
    EXPECT_FALSE(c().handRope1MC->isPlaying());
    EXPECT_FALSE(l->allowDragging) << "no pointer drag of the bodies";
    EXPECT_FALSE(l->touchMoveID || l->touchMoveID_2);

    // The rope world lies just below the child that lies under the hand rope.
    const int hand = l->getChildIndex(c().handRope1MC.get());
    EXPECT_EQ(l->getChildIndex(l->w.get()), hand - 2);
    EXPECT_EQ(l->w->clipBounds->width, 580);
    EXPECT_DOUBLE_EQ(l->w->grav.y, 0.45);
}

// Six ropes make up the 38 particles and 32 links: two of 7 links for the hands, then ropes of 5,
// 4, 4 and 5. Each rope has one particle more than it has links.
TEST_F(Birch, RopesAreBuiltInTheirOrder) {
    const auto& parts = l->w->parts;
    const auto& cons = l->w->cons;
    ASSERT_EQ(parts.size(), 38u);
    ASSERT_EQ(cons.size(), 32u);
    struct Link {
        int a, b;
        const char* skin;
    };
    // Link i wears ropeText i + 1, as link 7 wears ropeText8. The last two links of each hand rope
    // are bare, so the numbers 6, 7, 13 and 14 do not occur. The very last of them runs to the
    // held end, particle 0 or 8.
    const Link links[] = {
        {1, 2, "ropeText1"},    {2, 3, "ropeText2"},    {3, 4, "ropeText3"},    {4, 5, "ropeText4"},
        {5, 6, "ropeText5"},    {6, 7, nullptr},        {7, 0, nullptr},        {9, 10, "ropeText8"},
        {10, 11, "ropeText9"},  {11, 12, "ropeText10"}, {12, 13, "ropeText11"}, {13, 14, "ropeText12"},
        {14, 15, nullptr},      {15, 8, nullptr},       {16, 18, "ropeText15"}, {18, 19, "ropeText16"},
        {19, 20, "ropeText17"}, {20, 21, "ropeText18"}, {21, 17, "ropeText19"}, {22, 24, "ropeText20"},
        {24, 25, "ropeText21"}, {25, 26, "ropeText22"}, {26, 23, "ropeText23"}, {28, 29, "ropeText24"},
        {29, 30, "ropeText25"}, {30, 31, "ropeText26"}, {31, 27, "ropeText27"}, {33, 34, "ropeText28"},
        {34, 35, "ropeText29"}, {35, 36, "ropeText30"}, {36, 37, "ropeText31"}, {37, 32, "ropeText32"}};
    for (size_t i = 0; i < cons.size(); ++i) {
        EXPECT_EQ(cons[i]->p1, parts[links[i].a]) << "link " << i;
        EXPECT_EQ(cons[i]->p2, parts[links[i].b]) << "link " << i;
        // A link without a sprite is compared as an empty name, so a missing skin and an
        // unexpected one both show up.
        EXPECT_EQ(cons[i]->sprite ? cons[i]->sprite->name() : "", links[i].skin ? links[i].skin : "") << i;
    }
    // Both ends of all six ropes are fixed, two per rope, and the particles between them hang
    // free.
    for (int i : {0, 1, 8, 9, 16, 17, 22, 23, 27, 28, 32, 33})
        EXPECT_TRUE(parts[i]->fixed) << i;
    EXPECT_FALSE(parts[2]->fixed);
    EXPECT_EQ(parts[0]->rad, 5);
    EXPECT_EQ(parts[2]->rad, 3);
    EXPECT_EQ(parts[3]->X, 112);
    EXPECT_EQ(parts[3]->Y, 194);

    // Pinned below the far limit, the held end is drawn on it.
    world.frames(2);
    EXPECT_DOUBLE_EQ(parts[0]->Y, kHandY + 300) << "pinned after the step";
    EXPECT_DOUBLE_EQ(parts[0]->y(), 295) << "drawn where the step left it";
    EXPECT_EQ(parts[17]->X, c().jArmT1L9->x());
}

TEST_F(Birch, HandsOnTheMarksBeforeTheWaitDoNothingAndPlayTheLeadInOnceItComes) {
    // The hands reach pair A before the talk has come to its first wait, so the level has to
    // remember where they are and not only react to their arrival.
    both(kPairA1, kPairA2);
    EXPECT_TRUE(l->HAND_1_DRAG && l->HAND_2_DRAG);
    EXPECT_TRUE(l->onPairA());
    world.frames(3);
    EXPECT_FALSE(l->INTERROG_STAGE_1) << "the talk does not wait yet";
    EXPECT_FALSE(c().txtL9H3->visible());

    // From here on the journal holds only what the wait sets off, which lets the bend sound be
    // counted exactly.
    world.journal.clear();
    panel().gotoAndPlay(T::kQuestion2); // its first answer point raises the first step
    world.frames(1);
    toWait(T::kWaitStage1);
    EXPECT_TRUE(l->INTERROG_STAGE_1);
    EXPECT_EQ(panel().currentFrame(), frameOf("quest3_Intro"))
        << "the lead-in plays as soon as the level sees the wait";
    EXPECT_TRUE(panel().isPlaying());
    EXPECT_FALSE(panel().INTERROG_STAGE_1);
    // With the marks already held there is nothing to tell the player, so the hint must not be
    // left on screen.
    EXPECT_FALSE(c().txtL9H3->visible());
    EXPECT_EQ(world.journal.count("sound birchBend"), 1);
    // The hands still lie on pair A during these frames, so a sound tied to the position and not
    // to the passing of the stage would repeat.
    world.frames(5);
    EXPECT_EQ(world.journal.count("sound birchBend"), 1) << "once";
}

TEST_F(Birch, EachWaitShowsItsHintUntilTheHandsReachItsMarks) {
    panel().gotoAndPlay(T::kQuestion2);
    world.frames(1);
    toWait(T::kWaitStage1);
    EXPECT_TRUE(c().txtL9H3->visible());
    EXPECT_EQ(c().txtL9H3->currentFrame(), 1);
    // Mixed pairs are no pair: hand 1 on 2A with hand 2 on 1B.
    hold(2, c().dragArea2->x(), kPairB2);
    hold(1, c().dragArea1->x(), kPairA1);
    // Each hand is on a valid mark, but 170 belongs to pair A and 274 to pair B. Both hands have
    // to match the same pair.
    EXPECT_FALSE(l->onPairA() || l->onPairB());
    world.frames(3);
    EXPECT_EQ(panel().currentFrame(), T::kWaitStage1);
    EXPECT_EQ(l->stagesPassed(), 0u);
    // Finger 2 has to lift before it can press again, and it picks the rope end up where it left
    // it, at 274.
    world.release({kPairB2, kHandY}, 2);
    hold(2, kPairB2, kPairA2);
    EXPECT_EQ(l->stagesPassed(), 1u) << "pair A plays the first lead-in";
    // The frame is only bounded from below, because the talk may already have played on while the
    // finger finished its move.
    EXPECT_GE(panel().currentFrame(), frameOf("quest3_Intro"));

    toWait(T::kWaitStage2);
    EXPECT_TRUE(c().txtL9H3->visible());
    EXPECT_EQ(c().txtL9H3->currentFrame(), 2);
    // Pair A answered the first stage and is still held. The second stage accepts only pair B, so
    // standing still must not pass it.
    world.frames(2);
    EXPECT_FALSE(l->INTERROG_STAGE_2) << "the hands are still on pair A";
    world.release({kPairA1, kHandY}, 1);
    world.release({kPairA2, kHandY}, 2);
    both(kPairB1, kPairB2);
    EXPECT_TRUE(l->INTERROG_STAGE_2);
    EXPECT_EQ(l->stagesPassed(), 2u);
    EXPECT_FALSE(c().txtL9H3->visible());
}

TEST_F(Birch, ATearAfterHeHasToldWinsFourSecondsLater) {
    both(kPairB1, kPairB2);
    told();
    world.journal.clear();
    // The cut reads the hands at the moment of the tap: on a pair the man is torn, off the pairs
    // the ropes merely let go.
    world.tap(c().cutOn.get());
    EXPECT_TRUE(l->ROPE_REMOVE);
    EXPECT_FALSE(c().cutOn->visible());
    EXPECT_FALSE(c().belly->visible());
    EXPECT_TRUE(c().bellyPart1->visible() && c().bellyPart2->visible());
    EXPECT_TRUE(c().bloodL9MC->visible());
    EXPECT_TRUE(c().handRope1MC->isPlaying());
    EXPECT_EQ(panel().currentLabel(), "comment_end");
    EXPECT_TRUE(world.journal.has("sound carBodyExpl"));
    EXPECT_TRUE(earned("interrog")) << "awarded at once";
    EXPECT_EQ(l->w->cons.size(), 30u);
    // The links to the held ends were numbers 6 and 13. Without them the old link 7, from particle
    // 9, moves to place 6, the old 12, from 14, to place 11, and the old 14, from 16, to place 12.
    // Removing by position alone would take a wrong link once the first removal had shifted the
    // rest.
    EXPECT_TRUE(l->w->cons[6]->p1 == l->w->parts[9] && l->w->cons[11]->p1 == l->w->parts[14] &&
                l->w->cons[12]->p1 == l->w->parts[16])
        << "the two held ends are gone, by handle";

    // The tap's frame was the first of the 4 s.
    world.frames(static_cast<int>(Level9::kResultDelay * 24) - 2);
    // Four seconds are 96 frames. The tap used one and the wait 94, which makes 95, so the next
    // frame is the one that reports.
    EXPECT_FALSE(world.journal.has(GameEvent::LEVEL_COMPLETE_SCREEN)) << "not before 4 s";
    world.frames(1);
    EXPECT_TRUE(world.won());
    // A second tap after the result must neither cut again nor start another 4 s, and the count
    // over the next 5 s shows that.
    world.tap(c().cutOn.get());
    world.seconds(5);
    EXPECT_EQ(world.journal.count(GameEvent::LEVEL_COMPLETE_SCREEN), 1);
}

TEST_F(Birch, ATearBeforeHeHasToldFailsWithItsHint) {
    both(kPairA1, kPairA2);
    world.tap(c().cutOn.get());
    // The comment is the same as for a winning tear. The result, the hint and the missing
    // achievement are what tell the two apart.
    EXPECT_EQ(panel().currentLabel(), "comment_end");
    world.seconds(Level9::kResultDelay);
    EXPECT_TRUE(world.lost());
    EXPECT_TRUE(c().txtL9H2->visible());
    EXPECT_FALSE(c().txtL9H1->visible());
    EXPECT_FALSE(earned("interrog"));
}

TEST_F(Birch, AReleaseAlwaysFailsAndLeavesTheHandsFree) {
    // 170 is a mark of pair A and 274 one of pair B, so the cut finds no pair and releases, and
    // having told does not help.
    both(kPairA1, kPairB2); // no pair
    told();
    world.journal.clear();
    world.tap(c().cutOn.get());
    EXPECT_EQ(world.journal.lines.front(), "sound ropeCut");
    EXPECT_EQ(panel().currentLabel(), "comment_fail");
    EXPECT_FALSE(l->ROPE_REMOVE);
    // A release drops the same number of links as a tear, 32 less 2. What differs is that the
    // man's own joint stays.
    EXPECT_EQ(l->w->cons.size(), 30u);
    EXPECT_FALSE(l->find("dragTreeJoint1") || l->find("dragTreeJoint2"));
    EXPECT_TRUE(c().jBodyL9->hasJoint()) << "the man stays whole";
    // A hand still held keeps moving its drag body.
    world.move({kPairA1 - 30, kHandY}, 1);
    world.frames(1);
    // The finger moved from 170 to 140, and the drag body follows at its fixed offset although its
    // joint to the tree is gone.
    EXPECT_DOUBLE_EQ(c().butBer1->x(), kPairA1 - 30 + Level9::kDragBodyOffset);
    world.seconds(Level9::kResultDelay);
    EXPECT_TRUE(world.lost());
    EXPECT_TRUE(c().txtL9H1->visible());
}

TEST_F(Birch, OneFingerPerRopeWhateverItsId) {
    // The primary point (id 0) holds rope 1 like any finger.
    hold(0, c().dragArea1->x(), 150);
    // The id is optional, and 0 is a real finger. Whether a rope is held has to be read from the
    // presence of an id and not from its value.
    ASSERT_TRUE(l->touchMoveID);
    EXPECT_EQ(*l->touchMoveID, 0);
    EXPECT_DOUBLE_EQ(c().dragArea1->x(), 150);
    // A second finger on the held area is ignored, and so is its release.
    world.press({150, kHandY}, 4);
    EXPECT_EQ(*l->touchMoveID, 0);
    // Finger 4 never took the rope, so lifting it must not let go what finger 0 holds, even at the
    // same place.
    world.release({150, kHandY}, 4);
    EXPECT_TRUE(l->HAND_1_DRAG);
    world.move({190, kHandY}, 0);
    EXPECT_DOUBLE_EQ(c().dragArea1->x(), 190);
    EXPECT_DOUBLE_EQ(c().butBer1->x(), 190 + Level9::kDragBodyOffset);
    // The hands stay on their stretch of ground.
    world.move({400, 250}, 0);
    // The finger at 400 is beyond the first hand's range, so x stops at the limit, while the
    // finger's height of 250 is ignored altogether.
    EXPECT_DOUBLE_EQ(c().dragArea1->x(), Level9::kHand1MaxX);
    EXPECT_DOUBLE_EQ(c().dragArea1->y(), kHandY);
    // The finger lifts far from the rope end, so the release has to be matched by its id and not
    // by what lies under it.
    world.release({400, 250}, 0);
    EXPECT_FALSE(l->touchMoveID);
    EXPECT_FALSE(l->HAND_1_DRAG);
    hold(7, Level9::kHand1MaxX, 200);
    EXPECT_EQ(*l->touchMoveID, 7);
}

TEST_F(Birch, EitherHandLetGoSilencesTheStretch) {
    hold(1, c().dragArea1->x(), 150);
    // One held rope is enough to bring the sound up.
    EXPECT_DOUBLE_EQ(l->ropeLoopSound.target(), 1);
    hold(2, c().dragArea2->x(), 350);
    world.release({150, kHandY}, 1);
    // The second hand is still holding, yet the sound goes down. It returns only with the next
    // grab.
    EXPECT_DOUBLE_EQ(l->ropeLoopSound.target(), 0) << "one volume for both ropes";
    EXPECT_TRUE(l->HAND_2_DRAG);
    hold(1, 150, 160);
    EXPECT_DOUBLE_EQ(l->ropeLoopSound.target(), 1);
}

TEST_F(Birch, LeavingWithinTheFourSecondsLosesTheResult) {
    both(kPairB1, kPairB2);
    told();
    world.tap(c().cutOn.get());
    world.seconds(1);
    world.host().clearLvl();
    world.seconds(5);
    EXPECT_FALSE(world.journal.has(GameEvent::LEVEL_COMPLETE_SCREEN));
    // The result waits for the delay and is lost with the level, while the achievement was given
    // at the cut and stays.
    EXPECT_TRUE(earned("interrog")) << "the achievement came at the tear";
}

TEST_F(Birch, TheTearThrowsNothingNotFinite) {
    both(kPairB1, kPairB2);
    told();
    world.tap(c().cutOn.get());
    // Two seconds let the impulses of the tear work through bodies and ropes, where a division by
    // a zero length would spread as a value that is not finite.
    world.seconds(2);
    for (const auto& p : l->w->parts)
        EXPECT_TRUE(std::isfinite(p->X) && std::isfinite(p->Y));
    for (const char* n : {"bodyPart1", "bodyPart2", "tree1BlockTop", "tree2BlockTop", "headLev9"}) {
        const rt::DisplayNode* b = l->find(n);
        ASSERT_TRUE(b) << n;
        EXPECT_TRUE(std::isfinite(b->x()) && std::isfinite(b->y())) << n;
    }
    // The message is built only when the check fails, and then the list has a first entry, so
    // front is never called on an empty list.
    EXPECT_TRUE(world.journal.warnings.empty()) << world.journal.warnings.front();
}
