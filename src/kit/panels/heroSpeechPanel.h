#pragma once
// The hero's talk with the man between the two birches: two waits for the pressure of the bent birches,
// and the man tells what the hero wanted on his way to the fifth question.
#include "kit/panels/QuestionPanel.h"

class heroSpeechPanel : public QuestionPanel {
  public:
    static constexpr int kQuestion2 = 449;
    static constexpr int kWaitStage1 = 1139;
    static constexpr int kQuestion3 = 1189;
    static constexpr int kWaitStage2 = 1809;
    static constexpr int kQuestion4 = 1852;
    static constexpr int kTold = 2139;
    static constexpr int kQuestion5 = 2240;
    static constexpr int kEnd = 2829;

    explicit heroSpeechPanel(const rt::SymbolDef* symbol = nullptr);

    bool INTERROG_STEP_1 = false;
    bool INTERROG_STEP_2 = false;
    bool INTERROG_STEP_3 = false;
    bool INTERROG_STEP_4 = false;
    bool INTERROG_STAGE_1 = true;
    bool INTERROG_STAGE_2 = true;
};
