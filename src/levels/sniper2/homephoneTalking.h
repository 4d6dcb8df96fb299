#pragma once
// The phone mission's conversations on one timeline: the first call, the answer to the right number
// ("quest1"), the answer to a wrong one ("quest2"); the first call's end raises a flag its level polls.
#include "runtime/display/Clip.h"

class homephoneTalking : public rt::Clip {
  public:
    static constexpr int kFirstCallEnd = 208;
    static constexpr int kRightEnd = 253;
    static constexpr int kWrongEnd = 293;

    explicit homephoneTalking(const rt::SymbolDef* symbol = nullptr);

    bool INTERROG_STEP_1 = false;
};
