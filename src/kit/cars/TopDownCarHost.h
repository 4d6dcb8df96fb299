#pragma once
// What a level that holds a car driven from above offers the car: the four on-screen buttons, held or
// not, and their pictures (frame 1 released, 2 pressed). A key and its button drive alike.
#include "kit/cars/TopDownDrive.h"

namespace rt {
class Clip;
class KeyInput;
} // namespace rt

struct DriveButtons;

class TopDownCarHost {
  public:
    virtual ~TopDownCarHost() = default;

    // True while the matching on-screen button is held.
    bool BOOL_BUTT_GAS = false;
    bool BOOL_BUTT_BREAK = false;
    bool BOOL_BUTT_LEFT = false;
    bool BOOL_BUTT_RIGHT = false;
    bool pedalButtonHeld() const { return BOOL_BUTT_GAS || BOOL_BUTT_BREAK; }

    // The buttons' pictures; null where the host shows none.
    rt::Clip* buttonForGasImg() const;
    rt::Clip* buttonForBreakImg() const;
    rt::Clip* buttonForLeftImg() const;
    rt::Clip* buttonForRightImg() const;
    void useButtons(const DriveButtons* buttons) { buttons_ = buttons; }

    // The five inputs of a frame: each key or its button; the handbrake is the space bar alone, with no
    // button. Either source may be missing.
    static TopDownDrive::Inputs inputs(const TopDownCarHost* host, const rt::KeyInput* keys);
    // Whether a pedal key (W, S, the up or down arrow) is held.
    static bool pedalKeyHeld(const rt::KeyInput* keys);
    // The pictures for what a frame does: the acting button of each pair pressed; both of a pair released
    // only when neither acts, so a pressed picture stays so until then.
    void showButtons(TopDownDrive::Steer steer, TopDownDrive::Pedal pedal) const;

  private:
    const DriveButtons* buttons_ = nullptr;
};
