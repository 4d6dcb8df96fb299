#pragma once
// What the level that holds the rope-drag car offers it: the on-screen buttons and their pictures, and
// the two reports of the towed man's state.
namespace rt {
class Clip;
}

class carPlayerTopDoprosHost {
  public:
    virtual ~carPlayerTopDoprosHost() = default;

    // True while the matching on-screen button is held.
    bool BOOL_BUTT_GAS = false;
    bool BOOL_BUTT_BREAK = false;
    bool BOOL_BUTT_LEFT = false;
    bool BOOL_BUTT_RIGHT = false;
    // The buttons' pictures: frame 1 released, 2 pressed; null where the host shows none.
    virtual rt::Clip* buttonForGasImg() const = 0;
    virtual rt::Clip* buttonForBreakImg() const = 0;
    virtual rt::Clip* buttonForLeftImg() const = 0;
    virtual rt::Clip* buttonForRightImg() const = 0;

    // A knock of the man against an obstacle, whatever its size.
    virtual void changeHealthBar(double damage) = 0;
    // The rope must break: SHOOT when the man died of his injuries, false when it is torn by distance.
    virtual void ropeBreak(bool SHOOT) = 0;
};
