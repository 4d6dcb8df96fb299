#pragma once
// What the level host sets on a level before adding it, and which level a title card's end starts.
#include <string>

class LevelTables {
  public:
    // Switches, as bits.
    enum Switch : unsigned {
        None = 0,
        TitleWhenStart = 1 << 0,    // SHOW_TITLE true on a fresh start
        UpwardGravity = 1 << 1,     // world gravity y -10 on every load
        CarChoice = 1 << 2,         // the first chosen car of the game host
        CoinChoice = 1 << 3,        // the chosen coin side of the game host
        Dossiers = 1 << 4,          // checkPerson with the dossiers taken
        Progress = 1 << 5,          // checkLevel with the story progress (after checkPerson)
        TutorialOnNewGame = 1 << 6, // SHOW_TITLE = story progress is 0, whatever the start
        IntroHandOver = 1 << 7,     // receives the host's INTRO1_FINISHED, which is then cleared
    };
    static unsigned switchesFor(int level);

    // The class a title card's end starts for progress value p, or null when p starts nothing.
    // p = 0 names Level1, which is started only when it is the level held.
    static const char* titleClass(int p);

    // "Level" followed by the decimal number.
    static std::string className(int level);
};
