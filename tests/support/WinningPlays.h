#pragma once
// The winning play of every story and chapter mission, one table for the mission's own end-to-end run
// (`--level N`, where the play starts on frame 0) and for the roads that reach the mission through the
// hub, the map and its title card. Frames count from the mission's start: the frame its level loads, or,
// for a level that waits for its title card, the frame the card ends. A level that does not wait runs
// under its card, which takes the input: its play is kept until the card has gone.
#include "support/MissionPlay.h"

#include <string>
#include <vector>

namespace hosttest {

struct WinningPlay {
    int level = 0;
    Steps steps;
    int done = 0;                     // the mission-complete overlay is up by this frame
    std::vector<std::string> options; // more options for the mission's own run
};

// The frames from a level's load to the end of its title card.
constexpr int kCardFrames = 47;

// The play of the mission of class `level`; fails the test for a level without one.
const WinningPlay& winningPlay(int level);
// The classes that have a winning play, in class order.
std::vector<int> winningLevels();

// The mission's own run: its play from `--level N`, ending on `done`.
inline GameRun playToWin(int level) {
    const WinningPlay& p = winningPlay(level);
    return playMission(level, p.steps.text() + at(p.done, "quit"), p.options);
}

} // namespace hosttest
