/*
 * Answers from fixed tables which switches a level gets and which level class follows a title
 * card, and builds class names from level numbers.
 */
#include "game/LevelTables.h"

#include <map>
#include <string>

unsigned LevelTables::switchesFor(int level) {
    // Switches combine as bits: level 13 gives 1 | 2 = 3, level 28 gives 16 | 32 | 128 = 176. A
    // level without a row, such as 12, gets None.
    static const std::map<int, unsigned> table = {
        {1, TitleWhenStart},
        {2, TitleWhenStart},
        {3, TitleWhenStart},
        {4, TitleWhenStart},
        {5, TitleWhenStart},
        {11, TitleWhenStart},
        {13, TitleWhenStart | UpwardGravity},
        {14, TitleWhenStart},
        {15, TitleWhenStart},
        {17, TitleWhenStart},
        {19, TitleWhenStart},
        {21, CarChoice},
        {23, CoinChoice},
        {25, Dossiers | Progress},
        {26, Progress},
        {27, TutorialOnNewGame},
        {28, Dossiers | Progress | IntroHandOver},
        {33, TitleWhenStart},
        {34, TitleWhenStart},
    };
    const auto it = table.find(level);
    return it == table.end() ? None : it->second;
}

const char* LevelTables::titleClass(int p) {
    // Keyed by progress value, not level number: 1 gives Level2 and 3 gives Level17. A value
    // without a row, such as 2, gives null, so callers must test the result.
    static const std::map<int, const char*> table = {
        {0, "Level1"},   {1, "Level2"},   {3, "Level17"},  {4, "Level4"},   {5, "Level13"},
        {7, "Level15"},  {8, "Level5"},   {11, "Level3"},  {14, "Level11"}, {16, "Level14"},
        {19, "Level19"}, {33, "Level33"}, {34, "Level34"},
    };
    const auto it = table.find(p);
    return it == table.end() ? nullptr : it->second;
}

std::string LevelTables::className(int level) {
    return "Level" + std::to_string(level);
}
