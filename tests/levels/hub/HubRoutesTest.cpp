/*
 * Checks the hub's routing as plain functions of story progress, with no level or world loaded.
 * One table gives the exact list of map requests for a progress, a dossier count and whether scope
 * two is owned, and the test adds the opening and closing requests that every list shares. A
 * second test checks the briefing label and the rate prompt from progress alone.
 */
#include "levels/hub/HubRoutes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Lines = std::vector<std::string>;

// One story state and the requests it should give, in order, since the lists are compared element
// by element.
struct Row {
    int progress, dossiers;
    bool scopeTwo;
    Lines entries; // between HIDE_ALL_LEVELS and SHOW_LEVEL_SCREEN
};

// Dossiers often act as an exact match, not a minimum: at progress 2, one dossier adds showLevel6
// but two take it away again. At progress 7 the count makes no difference, as 5 and 0 give the
// same list. Pairs of rows that differ in one value pin down such conditions, so keep both halves
// when changing one.
const std::vector<Row> kRows = {
    {0, 0, false, {"showLevel1"}},
    {1, 0, false, {"showLevel2"}},
    {2, 0, false, {"showLevel25"}},
    {2, 1, false, {"showLevel25", "showLevel6"}},
    {2, 2, false, {"showLevel25"}},
    // The weapon shop's tutorial comes first; scope two, then the second dossier, move the offer on.
    {3, 1, false, {"showLevel26"}},
    {3, 0, true, {"showLevel26"}},
    {3, 1, true, {"showLevel26", "hideAllLevels", "showLevel25"}},
    {3, 2, false, {"showLevel26", "hideAllLevels", "showLevel25", "showLevel17"}},
    {3, 2, true, {"showLevel26", "hideAllLevels", "showLevel25", "showLevel17"}},
    {4, 3, false, {"showLevel25", "showLevel4"}},
    {4, 2, false, {"showLevel25"}},
    {5, 4, false, {"showLevel25", "showLevel13"}},
    {6, 5, false, {"showLevel25", "showLevelCasino", "showLevel9"}},
    {6, 4, false, {"showLevel25", "showLevelCasino"}},
    {7, 5, false, {"showLevel26", "showLevelCasino", "showLevel15"}},
    {7, 0, false, {"showLevel26", "showLevelCasino", "showLevel15"}},
    {8, 6, false, {"showLevel25", "showLevel26", "showLevelCasino", "showLevel5"}},
    {9, 7, false, {"showLevel25", "showLevel26", "showLevelCasino", "showLevel18"}},
    {10, 7, false, {"showLevel26", "showLevelCasino", "showLevel16"}},
    {11, 8, false, {"showLevel25", "showLevel26", "showLevelCasino", "showLevel3"}},
    {11, 9, false, {"showLevel25", "showLevel26", "showLevelCasino"}},
    {12, 9, false, {"showLevel25", "showLevel26", "showLevelCasino", "showLevelRace", "showLevel12"}},
    {13, 10, false, {"showLevel25", "showLevel26", "showLevelCasino", "showLevelRace", "showLevel7"}},
    {14, 10, false, {"showLevel26", "showLevelCasino", "showLevelRace", "showLevel11"}},
    {15, 11, false, {"showLevel25", "showLevel26", "showLevelCasino", "showLevelRace", "showLevel20"}},
    {16, 12, false, {"showLevel25", "showLevel26", "showLevelCasino", "showLevelRace", "showLevel14"}},
    {17, 13, false, {"showLevel25", "showLevel26", "showLevelCasino", "showLevelRace", "showLevel10"}},
    {17, 14, false, {"showLevel25", "showLevel26", "showLevelCasino", "showLevelRace"}},
    {18, 13, false, {"showLevel26", "showLevelCasino", "showLevelRace", "showLevel8"}},
    {19, 14, false, {"showLevel25", "showLevel26", "showLevelCasino", "showLevelRace", "showLevel19"}},
    {19, 13, false, {"showLevel25", "showLevel26", "showLevelCasino", "showLevelRace"}},
    // Outside the story's rows nothing is offered: the map opens empty rather than with a guess.
    {20, 14, false, {}},
    {-1, 0, false, {}},
};
} // namespace

// For progress 3 with one dossier and scope two, the full list is hideAllLevels, showLevel26,
// hideAllLevels, showLevel25, showLevelScreen: the second hide belongs to the row. A row with no
// entries still expects the first and last request.
TEST(HubRoutes, MapRequestsFollowProgressDossiersAndScopeTwo) {
    for (const auto& r : kRows) {
        Lines expected{"hideAllLevels"};
        expected.insert(expected.end(), r.entries.begin(), r.entries.end());
        expected.push_back("showLevelScreen");
        EXPECT_EQ(HubRoutes::mapRequests(r.progress, r.dossiers, r.scopeTwo), expected)
            << "progress " << r.progress << " dossiers " << r.dossiers << " scope two " << r.scopeTwo;
    }
}

// An empty label means that there is no briefing at that progress. Most labels are one above the
// progress, as 10 gives level11, but 6 gives level6 and 12 gives level7, so the number cannot
// simply be computed.
TEST(HubRoutes, BriefingsAndRatePromptByProgress) {
    const std::vector<std::pair<int, std::string>> briefings = {
        {0, "level1"},   {1, "level2"},  {2, "level3"},   {3, ""},         {6, "level6"}, {7, ""},
        {10, "level11"}, {12, "level7"}, {14, "level15"}, {18, "level19"}, {19, ""},      {20, "level21"}};
    for (const auto& [p, label] : briefings)
        EXPECT_EQ(HubRoutes::briefingLabel(p), label) << p;
    // Runs through every value from 0 to 20, so a prompt at a wrong progress fails as surely as a
    // missing one.
    for (int p = 0; p <= 20; ++p)
        EXPECT_EQ(HubRoutes::ratePromptDue(p), p == 7 || p == 12 || p == 19) << p;
}
