#pragma once
// When a cutscene or a mission title card is shown, and what the end of a title card starts.
class Main;

class CutsceneRoutes {
  public:
    static void install(Main& m);

    static void showIntro(Main& m, int n);
    // Cutscenes 4 to 6: once per story save.
    static void showIntroOnce(Main& m, int n);
    // Once-only cutscene n at once, with the music stopped, marked shown in memory and in its store.
    static void playOnce(Main& m, int n);
    static void showTitle(Main& m, bool tutor);
    static void closeTitle(Main& m);
    static void titleFinished(Main& m);
    // The card's number: story progress in the story, chapter progress + 21 in the chapter.
    static int titleNumber(const Main& m);
};
