#pragma once
// Pieces of the roads through the game that several end-to-end tests walk: the training and the hub's
// phone scene of a new game, a mission started from its map button, and the extra chapter from the
// start menu to its end. Each goes on from the current frame of a script.
#include "support/MissionPlay.h"

namespace hosttest {

// From the end of cutscene 1: the training tutorial (its three shots), the hub's phone scene with the
// daughter heard out, and the phone closed again, which leaves the hub on its first view.
void trainingAndPhoneScene(Script& s);

// From the hub's first view to its map: its two arrows.
void hubToMap(Script& s);

// A mission from its button on the story or chapter map, `wait` frames on: the fade, the cutscene before
// it (watched to its end or skipped at once), its title card, its winning play and the button of the
// mission-complete overlay, which leads back to the hub or the chapter map.
void missionFromTheMap(Script& s, int level, int wait, bool watchCutscene = false);

// From the start menu, with "mistake" earned and the game never rated: the chapter button asks for the
// rating, the rating link opens the chapter, cutscene 7 is watched, the five missions are won from the
// map with cutscenes 8 and 9 watched on the way, the home button leads to the menu, and the chapter
// button then continues the finished chapter.
void chapterFromTheMenu(Script& s);

} // namespace hosttest
