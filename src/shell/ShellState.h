#pragma once
// Everything the document class keeps between requests: the layers and screens it holds, the game host,
// the once-only cutscene marks, the story map's entries and the bets of the game under way. Each flag
// stands here once; the route handlers read and write it through Main.
#include "screens/Screen.h"

#include <cstdint>
#include <memory>
#include <set>

class GameLogic;

struct ShellState {
    using Slot = std::shared_ptr<Screen>;

    // The layers of the whole run: the cutscene screen over every screen and the game host, then the
    // border art and the achievement pop-up above it.
    Slot introScreen;
    std::shared_ptr<rt::DisplayNode> borderScreen;
    std::shared_ptr<rt::DisplayNode> achInfoClip;
    // From the first game or chapter of the run on.
    std::shared_ptr<GameLogic> gameSprite;

    // The screen of each kind made last, while it is shown.
    Slot startScreen, warningScreen, achScreenMC, cashScreen;
    Slot levelScreen, levelScreenDLC, raceScreen, casinoScreen;
    Slot titleScreen, levelCompleteScreen, gameOverScreen;
    Slot dlcScreen1MC, dlcScreen2MC, dlcScreen3MC;
    // The chapter entry dialog n, 1 to 3.
    Slot& dlcScreen(int n) { return n == 1 ? dlcScreen1MC : n == 2 ? dlcScreen2MC : dlcScreen3MC; }

    // Whether each once-only cutscene was shown in this save: copies of the store marks, read at start-up.
    bool INTRO_4_IS_SHOWN = false, INTRO_5_IS_SHOWN = false, INTRO_6_IS_SHOWN = false;
    bool INTRO_8_IS_SHOWN = false, INTRO_9_IS_SHOWN = false;
    // The copy for cutscene n; null for a cutscene that plays every time.
    bool* introShown(int n) {
        switch (n) {
        case 4:
            return &INTRO_4_IS_SHOWN;
        case 5:
            return &INTRO_5_IS_SHOWN;
        case 6:
            return &INTRO_6_IS_SHOWN;
        case 8:
            return &INTRO_8_IS_SHOWN;
        case 9:
            return &INTRO_9_IS_SHOWN;
        default:
            return nullptr;
        }
    }

    // The story map's entries as the last batch set them, for the whole run and never saved.
    bool levelRaceVis = false, levelCasinoVis = false;
    std::set<int> levelVis; // the level classes whose entries show

    // The bets copied when a betting game starts, which its result settles.
    int64_t betRacOne = 0, betRacTwo = 0, betCasOne = 0, betCasTwo = 0;
};
