#include "kit/cars/TopDownCarHost.h"

#include "kit/cars/DriveButtons.h"
#include "runtime/input/KeyInput.h"

namespace {
void showFrame(rt::Clip* picture, int frame) {
    if (picture) picture->gotoAndStop(frame);
}
} // namespace

rt::Clip* TopDownCarHost::buttonForGasImg() const {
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
    if (steer == S::Left) {
        showFrame(buttonForLeftImg(), 2);
    } else if (steer == S::Right) {
        showFrame(buttonForRightImg(), 2);
    } else {
        showFrame(buttonForLeftImg(), 1);
        showFrame(buttonForRightImg(), 1);
    }
    if (pedal == P::Gas) {
        showFrame(buttonForGasImg(), 2);
    } else if (pedal == P::Brake) {
        showFrame(buttonForBreakImg(), 2);
    } else {
        showFrame(buttonForGasImg(), 1);
        showFrame(buttonForBreakImg(), 1);
    }
}
