#pragma once
// The range instructor's talk: an opening and five talks ("tut1" to "tut5"), each stopping at its end.
// The range plays each talk once, clearing its latch as it does.
#include "runtime/art/Children.h"
#include "runtime/display/Clip.h"

#include <array>

class tutTalking : public rt::Clip {
  public:
    static constexpr std::array<int, 6> kStops{18, 34, 189, 245, 521, 588};
    // The labels of the five talks, "tut1" first.
    static constexpr std::array<const char*, 5> kTalks{"tut1", "tut2", "tut3", "tut4", "tut5"};

    explicit tutTalking(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Timeline self{this, rt::Frames(kStops.begin(), kStops.end()),
                          rt::Labels(kTalks.begin(), kTalks.end())};
    };

    bool INTERROG_STAGE_1 = true;
    bool INTERROG_STAGE_2 = true;
    bool INTERROG_STAGE_3 = true;
    bool INTERROG_STAGE_4 = true;
    bool INTERROG_STAGE_5 = true;
};
