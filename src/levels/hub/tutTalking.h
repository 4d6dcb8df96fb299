#pragma once
// The range instructor's talk: an opening and five talks ("tut1" to "tut5"), each stopping at its end.
// The range plays each talk once, clearing its latch as it does.
#include "runtime/display/Clip.h"

#include <array>

class tutTalking : public rt::Clip {
  public:
    static constexpr std::array<int, 6> kStops{18, 34, 189, 245, 521, 588};

    explicit tutTalking(const rt::SymbolDef* symbol = nullptr);

    bool INTERROG_STAGE_1 = true;
    bool INTERROG_STAGE_2 = true;
    bool INTERROG_STAGE_3 = true;
    bool INTERROG_STAGE_4 = true;
    bool INTERROG_STAGE_5 = true;
};
