#pragma once
// The phone mission's conversations on one timeline: the first call, the answer to the right number
// ("quest1"), the answer to a wrong one ("quest2"); the first call's end raises a flag its level polls.
#include "runtime/art/Children.h"
#include "runtime/display/Clip.h"

class homephoneTalking : public rt::Clip {
  public:
    static constexpr int kFirstCallEnd = 208;
    static constexpr int kRightEnd = 253;
    static constexpr int kWrongEnd = 293;
    static constexpr const char* kRight = "quest1";
    static constexpr const char* kWrong = "quest2";
    static constexpr const char* kBlank = "blankFrame"; // nothing said

    explicit homephoneTalking(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Timeline self{this, rt::Frames{kFirstCallEnd, kRightEnd, kWrongEnd},
                          rt::Labels{kRight, kWrong, kBlank}};
    };

    bool INTERROG_STEP_1 = false;
};
