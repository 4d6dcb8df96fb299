/*
 * Merges keyboard and on-screen buttons into the inputs TopDownDrive takes, and shows its answer
 * on the button pictures. inputs() settles no conflicts: with left and right both held it passes
 * both on, and the drive's steerOf() and pedalOf() choose. The Steer and Pedal they return are
 * what showButtons() expects, so a picture follows what acted, whether a key or a button caused
 * it.
 */
#include "kit/cars/TopDownCarHost.h"

#include "kit/cars/DriveButtons.h"
#include "kit/controls/HoldButton.h"
#include "runtime/input/KeyInput.h"

namespace {
void showFrame(rt::Clip* picture, int frame) {
    if (picture) picture->gotoAndStop(frame);
}

// The acting picture of a pair pressed (1: the first, 2: the second); both released when neither acts.
void showPair(rt::Clip* first, rt::Clip* second, int acting) {
    // The partner is left alone here, so going straight from left to right shows both pressed
    // until a frame with neither.
    if (acting == 1) {
        showFrame(first, HoldButton::kHeld);
    } else if (acting == 2) {
        showFrame(second, HoldButton::kHeld);
    } else {
        showFrame(first, 1);
        showFrame(second, 1);
    }
}
} // namespace

rt::Clip* TopDownCarHost::buttonForGasImg() const {
    // The set is borrowed, not owned: it has to outlive the host or be replaced through
    // useButtons().
    return buttons_ ? buttons_->gasButImg.get() : nullptr;
}
rt::Clip* TopDownCarHost::buttonForBreakImg() const {
    return buttons_ ? buttons_->breakButImg.get() : nullptr;
}
rt::Clip* TopDownCarHost::buttonForLeftImg() const {
    return buttons_ ? buttons_->leftButImg.get() : nullptr;
}
rt::Clip* TopDownCarHost::buttonForRightImg() const {
    return buttons_ ? buttons_->rightButImg.get() : nullptr;
}

TopDownDrive::Inputs TopDownCarHost::inputs(const TopDownCarHost* host, const rt::KeyInput* keys) {
    // A missing keyboard counts as no key held, which leaves the buttons to drive alone.
    auto held = [keys](const char* a, const char* b) { return keys && (keys->isDown(a) || keys->isDown(b)); };
    TopDownDrive::Inputs in;
    in.left = held("A", "LEFT") || (host && host->BOOL_BUTT_LEFT);
    in.right = held("D", "RIGHT") || (host && host->BOOL_BUTT_RIGHT);
    in.gas = held("W", "UP") || (host && host->BOOL_BUTT_GAS);
    in.brake = held("S", "DOWN") || (host && host->BOOL_BUTT_BREAK);
    in.handbrake = keys && keys->isDown(" ");
    return in;
}

bool TopDownCarHost::pedalKeyHeld(const rt::KeyInput* keys) {
    return keys && (keys->isDown("W") || keys->isDown("S") || keys->isDown("UP") || keys->isDown("DOWN"));
}

void TopDownCarHost::showButtons(TopDownDrive::Steer steer, TopDownDrive::Pedal pedal) const {
    using S = TopDownDrive::Steer;
    using P = TopDownDrive::Pedal;
    // Centre and Coast map to 0, the one value that releases a pair.
    showPair(buttonForLeftImg(), buttonForRightImg(), steer == S::Left ? 1 : steer == S::Right ? 2 : 0);
    showPair(buttonForGasImg(), buttonForBreakImg(), pedal == P::Gas ? 1 : pedal == P::Brake ? 2 : 0);
}
