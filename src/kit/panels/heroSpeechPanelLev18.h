#pragma once
// The hero's talk with the man dragged behind the car: it opens with two answers; its first step flag
// marks the first wait for the man's injuries, its second the next; the fourth is the win flag.
#include "kit/panels/QuestionPanel.h"

class heroSpeechPanelLev18 : public QuestionPanel {
  public:
    static constexpr int kQuestion2 = 522;
    static constexpr int kWaitStage1 = 1034;
    static constexpr int kQuestion3 = 1035;
    static constexpr int kWaitStage2 = 1389;
    static constexpr int kQuestion4 = 1459;
    static constexpr int kTold = 1800;
    static constexpr int kQuestion5 = 1801;
    static constexpr int kEnd = 2088;

    explicit heroSpeechPanelLev18(const rt::SymbolDef* symbol = nullptr);

    bool INTERROG_STEP_1 = false;
    bool INTERROG_STEP_2 = false;
    bool INTERROG_STEP_4 = false;
    bool INTERROG_STAGE_1 = true;
    bool INTERROG_STAGE_2 = true;
};
