#pragma once
// The story map's thirty unsaved entry flags and its building; the chapter map, which picks its one
// entry, music, talking figure and once-only cutscenes from the chapter progress.
class Main;

class MapRoutes {
  public:
    static void install(Main& m);

    static void hideAllLevels(Main& m);
    static void buildLevelScreen(Main& m);
    static void buildChapterMap(Main& m);
};
