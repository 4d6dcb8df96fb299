#include "support/Roads.h"

#include "support/WinningPlays.h"

#include "game/StoryTable.h"
#include "screens/IntroScreen.h"

namespace hosttest {

namespace {
// A map button's fade before the level (or the cutscene before it) comes.
constexpr int kMapFade = 10;
// The mission-complete overlay's button is usable this long after the play is done.
constexpr int kOverlay = 20;

// The cutscene that a mission's map button plays before it, 0 for none.
int cutsceneBefore(int level) {
    return level == 13 ? 2 : level == 18 ? 3 : 0;
}
} // namespace

void trainingAndPhoneScene(Script& s) {
    // The tutorial: an exact aim, then 45 px above pyramid 2 (after its panel has opened), then 75 px
    // against the wind and 45 px above pyramid 3. The crosshair starts at (240, 250).
    s.at(70, "drag 240 250 150 197 12").at(20, "tap @killBut").at(24, "tap @reloadBut");
    s.at(24, "drag 150 197 300 148 12").at(125, "drag 300 148 300 103 8").at(12, "tap @killBut");
    s.at(30, "tap @reloadBut").at(24, "drag 300 103 325 84 8").at(12, "tap @killBut");
    // The hub's phone scene: open the phone once the talk waits, dial the note's number, answer twice.
    s.at(500, "tap @phoneBut").at(40, "tap @but5");
    for (char d : std::string("550148263"))
        s.at(3, std::string("tap @but") + d);
    s.at(3, "tap @butCall").at(352, "tap @speech1").at(462, "tap @speech1");
    s.at(442, "tap @phoneBut");
}

void hubToMap(Script& s) {
    s.at(40, "tap @arrowBut1MC").at(10, "tap @arrowBut2MC");
}

void missionFromTheMap(Script& s, int level, int wait, bool watchCutscene) {
    const WinningPlay& play = winningPlay(level);
    s.at(wait, std::string(level >= 30 ? "tap @lev" : "tap @level_") + std::to_string(level));
    int toLoad = kMapFade;
    if (const int c = cutsceneBefore(level); c && watchCutscene) {
        toLoad += IntroScreen::cutscene(c)->endFrame;
    } else if (c) {
        s.at(kMapFade + 2, "tap @skipButton");
        toLoad = 1;
    }
    // The play of a level that waits for its card starts as the card ends; any other from its load.
    const bool waits = StoryTable::switchesFor(level) & StoryTable::TitleWhenStart;
    s.wait(toLoad + (waits ? kCardFrames : 0));
    s.then(play.steps, play.done).at(kOverlay, "tap @resumeButton");
}

void chapterFromTheMenu(Script& s) {
    // The chapter button asks for the rating first; rated, no dialog: the fade, then cutscene 7 to its end
    // and the map.
    s.at(20, "tap @dlcButton").at(10, "tap @dlcScreen2/view/resumeButton").at(10, "tap @dlcButton");
    missionFromTheMap(s, 30, 364);
    missionFromTheMap(s, 31, 30);
    missionFromTheMap(s, 32, 30);
    missionFromTheMap(s, 33, 1200); // cutscene 8 plays over the map first
    missionFromTheMap(s, 34, 30);
    // Cutscene 9 over the finished map, home, and the chapter button once more.
    s.at(1130, "tap @levelButtonHome").at(30, "tap @dlcButton").at(10, "tap @dlcScreen1/view/resumeButton");
}

} // namespace hosttest
