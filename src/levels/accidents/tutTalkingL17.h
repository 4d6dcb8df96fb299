#pragma once
// The tutor of the car-carrier mission: three passages, each stopping at its end. The level plays the
// third once, the first time the panel has opened over the gate, clearing its latch as it does.
#include "runtime/display/Clip.h"

#include <array>

class tutTalkingL17 : public rt::Clip {
  public:
    static constexpr std::array<int, 3> kStops{108, 164, 197};

    explicit tutTalkingL17(const rt::SymbolDef* symbol = nullptr);

    bool INTERROG_STAGE_3 = true;
};
