#pragma once
// Every global that the game keeps, named in one place. A run starts with them as they are; tests,
// which play many games in one process, set them back between games. A new global adds a line here.
class Globals {
  public:
    static void reset();
};
