#pragma once
// The tutor of the car-carrier mission: three passages, each stopping at its end. The level plays the
// third once, the first time the panel has opened over the gate, clearing its latch as it does.
#include "runtime/art/Children.h"
#include "runtime/display/Clip.h"

#include <array>

class tutTalkingL17 : public rt::Clip {
  public:
    static constexpr std::array<int, 3> kStops{108, 164, 197};
    static constexpr const char* kAimAtGate = "tut3"; // the second passage, once the panel is open
    static constexpr const char* kGateOpen = "tut4";

    explicit tutTalkingL17(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Timeline self{this, rt::Frames(kStops.begin(), kStops.end()), rt::Labels{kAimAtGate, kGateOpen}};
    };

    bool INTERROG_STAGE_3 = true;
};
