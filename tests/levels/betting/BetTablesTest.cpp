// The tables the betting games judge and draw by: the whole degree, the side a body lies on, the dice
// faces, and the weighted draws with their frequencies.
#include "levels/betting/Level21.h"
#include "levels/betting/Level23.h"
#include "levels/betting/Level24.h"
#include "levels/betting/RestingSide.h"
#include "levels/betting/WeightedDraw.h"
#include "runtime/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using Side = RestingSide::Side;

// Checks the pure functions behind the betting games, without a level or a frame being run. An
// angle is first rounded to a whole degree, and that degree decides the side a body lies on and so
// the face of a die. The draws take a number from 0 up to but not including 1 and walk a weighted
// list with it, which is tested at its edges with fixed numbers and then as a whole by frequency.
TEST(BetTables, WholeDegreesRoundHalvesUpAlsoBelowZero) {
    // Halves go up towards plus infinity, as floor(deg + 0.5) does: -5.5 gives -5, where rounding
    // away from zero would give -6.
    const std::pair<double, int> cases[] = {{5.4, 5},   {5.5, 6},   {-5.5, -5}, {-5.6, -6},   {94.6, 95},
                                            {95.5, 96}, {-90, -90}, {-0.5, 0},  {179.5, 180}, {-179.5, -179}};
    for (auto [deg, whole] : cases)
        EXPECT_EQ(RestingSide::wholeDegrees(deg), whole) << deg;
}

TEST(BetTables, TheSideABodyLiesOn) {
    // A side holds within 5 whole degrees of its quarter turn, judged after rounding. So 84.5
    // becomes 85 and counts, but -84.5 becomes -84 and leans.
    const std::pair<double, Side> cases[] = {
        {0, Side::Flat},         {5.4, Side::Flat},      {-5.5, Side::Flat},      {5.5, Side::Leaning},
        {-5.6, Side::Leaning},   {177, Side::Over},      {-180, Side::Over},      {174.4, Side::Leaning},
        {-174.6, Side::Over},    {-90, Side::Counter},   {-95.4, Side::Counter},  {-95.6, Side::Leaning},
        {94.6, Side::Clockwise}, {95.5, Side::Leaning},  {84.5, Side::Clockwise}, {40, Side::Leaning},
        {84.4, Side::Leaning},   {-84.5, Side::Leaning}, {-85.5, Side::Counter}};
    for (auto [deg, side] : cases)
        EXPECT_EQ(RestingSide::of(deg), side) << deg;
}

TEST(BetTables, DiceFacesByLayout) {
    struct Case {
        double angle;
        // Opposite sides add up to 7: die 1 shows 4 flat and 3 turned over, the other two 6 and 1.
        int die1, die23; // 0: does not count
    } cases[] = {{0, 4, 6},    {-5.5, 4, 6}, {5.5, 0, 0}, {180, 3, 1}, {-176, 3, 1}, {-90, 1, 3},
                 {94.6, 6, 4}, {95.5, 0, 0}, {85, 6, 4},  {-85, 1, 3}, {40, 0, 0},   {-130, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Level24::face(1, c.angle), c.die1) << c.angle;
        EXPECT_EQ(Level24::face(2, c.angle), c.die23) << c.angle;
        EXPECT_EQ(Level24::face(3, c.angle), c.die23) << c.angle;
    }
}

TEST(BetTables, AWalkThatEndsShortOfRDrawsTheLastEntry) {
    // Seven sevenths add up to 0.9999999999999998, short of the largest r below 1.
    std::vector<WeightedDraw::Entry> sevenths;
    for (int v = 1; v <= 7; ++v)
        sevenths.push_back({v, 1});
    const double r = std::nextafter(1.0, 0.0);
    EXPECT_EQ(WeightedDraw::pick(sevenths, r), 7);
    EXPECT_EQ(WeightedDraw::pick(sevenths, 0), 1);
    EXPECT_EQ(WeightedDraw::pick(sevenths, 1.0 / 7), 1) << "a share that reaches r draws its entry";
    EXPECT_EQ(WeightedDraw::pick(sevenths, 1.0 / 7 + 1e-9), 2);
    // An empty list has no last entry to fall back on and gives 0.
    EXPECT_EQ(WeightedDraw::pick({}, 0.5), 0);
    EXPECT_EQ(Level24::opponentFor(r), 18);
    EXPECT_EQ(Level24::opponentFor(0), 3);
}

TEST(BetTables, SeededFrequenciesOfTheDraws) {
    // A fixed seed makes the draws the same on each run, so the tolerances cannot fail by chance
    // now and then.
    rt::Random::seed(11);
    constexpr int kDraws = 40000;
    int favoured = 0, side1Wins = 0, side2Wins = 0;
    std::map<int, int> scores;
    for (int i = 0; i < kDraws; ++i) {
        favoured += Level21::favourFor(rt::Random::uniform());
        side1Wins += Level23::drawFace(1, rt::Random::uniform()) == 1;
        side2Wins += Level23::drawFace(2, rt::Random::uniform()) == 0;
        ++scores[Level24::opponentFor(rt::Random::uniform())];
    }
    EXPECT_NEAR(favoured / double(kDraws), 0.75, 0.01);
    EXPECT_NEAR(side1Wins / double(kDraws), 0.75, 0.01);
    EXPECT_NEAR(side2Wins / double(kDraws), 0.75, 0.01);
    // The weights add up to 38.2, the divisor below: score 8 is expected in 4.2 / 38.2, about 11
    // percent of the draws.
    const std::map<int, double> weights = {{3, 3},  {5, 4},  {6, 4},  {7, 4},  {8, 4.2}, {9, 3},  {10, 3},
                                           {11, 3}, {12, 4}, {13, 2}, {14, 1}, {15, 1},  {16, 1}, {18, 1}};
    for (const auto& [score, n] : scores)
        EXPECT_TRUE(weights.count(score)) << "score " << score << " is never drawn";
    for (const auto& [score, w] : weights)
        EXPECT_NEAR(scores[score] / double(kDraws), w / 38.2, 0.006) << score;
    // Indexing scores above adds missing keys, but just those in weights, so 4 and 17 would be
    // here only if drawn.
    EXPECT_EQ(scores.count(4) + scores.count(17), 0u);
}
