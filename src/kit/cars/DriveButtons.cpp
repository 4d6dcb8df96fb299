/*
 * Finds the two button groups in the art, lays them out at the screen's edges and ties each touch
 * area to one flag of the car's host. attach has to run before any separate place, because it
 * records the art positions that place measures from.
 */
#include "kit/cars/DriveButtons.h"

#include "kit/cars/TopDownCarHost.h"
#include "kit/controls/HoldButton.h"

namespace {
// The button pictures must have frames up to the held one.
const rt::Frames kPicture{HoldButton::kHeld};
} // namespace

DriveButtons::DriveButtons(rt::ChildSet* set, const std::string& prefix)
    : buttonGroupOneMC(set, prefix + "buttonGroupOneMC"), leftBut(set, prefix + "buttonGroupOneMC.leftBut"),
      rightBut(set, prefix + "buttonGroupOneMC.rightBut"),
      leftButImg(set, prefix + "buttonGroupOneMC.leftButImg", kPicture),
      rightButImg(set, prefix + "buttonGroupOneMC.rightButImg", kPicture),
      buttonGroupTwoMC(set, prefix + "buttonGroupTwoMC"), gasBut(set, prefix + "buttonGroupTwoMC.gasBut"),
      breakBut(set, prefix + "buttonGroupTwoMC.breakBut"),
      gasButImg(set, prefix + "buttonGroupTwoMC.gasButImg", kPicture),
      breakButImg(set, prefix + "buttonGroupTwoMC.breakButImg", kPicture) {}

// Works from the stored art positions, not the current ones, so repeated calls don't add up: with
// the left group at 50 and an offset of 20, it lands on 30 every time.
void DriveButtons::place(double scale, double offsetX) {
    for (rt::DisplayNode* g : {buttonGroupOneMC.get(), buttonGroupTwoMC.get()})
        g->setScale(scale);
    buttonGroupOneMC->setX(oneX_ - offsetX);
    buttonGroupTwoMC->setX(twoX_ + offsetX);
}

void DriveButtons::attach(TopDownCarHost& host, rt::Owner owner, double scale, double offsetX) {
    for (rt::DisplayNode* area : {leftBut.get(), rightBut.get(), gasBut.get(), breakBut.get()})
        area->setAlpha(0);
    // Read before place moves the groups; afterwards the art positions would be lost.
    oneX_ = buttonGroupOneMC->x();
    twoX_ = buttonGroupTwoMC->x();
    place(scale, offsetX);
    host.useButtons(this);
    auto hold = [&host, owner](rt::DisplayNode& area, bool TopDownCarHost::*flag) {
        // The callback keeps a reference to the host, so the host must live as long as the touch
        // areas can call it.
        HoldButton::attach(area, owner, [&host, flag](bool held) { host.*flag = held; });
    };
    hold(*gasBut, &TopDownCarHost::BOOL_BUTT_GAS);
    hold(*breakBut, &TopDownCarHost::BOOL_BUTT_BREAK);
    hold(*leftBut, &TopDownCarHost::BOOL_BUTT_LEFT);
    hold(*rightBut, &TopDownCarHost::BOOL_BUTT_RIGHT);
}
