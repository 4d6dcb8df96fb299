#pragma once
// The four ways into play (new game, continue, new chapter, continued chapter), the new-game warning and
// the record of each passed mission. Every change is written to its store and flushed at once.
class Main;

class SaveRoutes {
  public:
    static void install(Main& m);

    static void startGame(Main& m);
    static void continueGame(Main& m);
    static void startGameDLC(Main& m);
    static void continueGameDLC(Main& m);
    // k is the story position of the mission passed (1..20), or the chapter mission's number (1..5).
    static void levelPassed(Main& m, int k);
    static void levelPassedDLC(Main& m, int k);
};
