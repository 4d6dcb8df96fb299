#pragma once
// The on-screen buttons of a car driven from above, as a level places them: the steering group (left,
// right) for the left edge and the pedal group (gas, brake) for the right edge, each button a touch area
// over its picture. The areas take touches unseen; the groups are scaled for the screen and pushed
// outwards on wide screens.
#include "runtime/art/Children.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/Clip.h"

#include <string>

class TopDownCarHost;

struct DriveButtons {
    // `prefix` is the path of the groups' parent below the set's root ("" for the root itself).
    DriveButtons(rt::ChildSet* set, const std::string& prefix);

    rt::Need<rt::DisplayNode> buttonGroupOneMC, leftBut, rightBut;
    rt::Need<rt::Clip> leftButImg, rightButImg;
    rt::Need<rt::DisplayNode> buttonGroupTwoMC, gasBut, breakBut;
    rt::Need<rt::Clip> gasButImg, breakButImg;

    // Places the groups (place), shows their pictures to the host's car, and lets a touch that begins on
    // or slides onto an area hold the host's flag until it ends or slides off.
    void attach(TopDownCarHost& host, rt::Owner owner, double scale, double offsetX);
    // Scales the groups by `scale` and moves them `offsetX` outwards from where the art places them; again
    // when the screen changes shape.
    void place(double scale, double offsetX);

  private:
    double oneX_ = 0, twoX_ = 0; // where the art places the groups
};
