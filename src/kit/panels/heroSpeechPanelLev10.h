#pragma once
// The hero's talk with the man at the saw: it opens with two answers, waits three times for the saw's
// pressure and raises its own win flag once the man has told everything.
#include "kit/panels/QuestionPanel.h"

class heroSpeechPanelLev10 : public QuestionPanel {
  public:
    static constexpr int kQuestion2 = 593;
    static constexpr int kWaitStage1 = 1087;
    static constexpr int kQuestion3 = 1261;
    static constexpr int kWaitStage2 = 1519;
    static constexpr int kQuestion4 = 1604;
    static constexpr int kWaitStage3 = 1707;
    static constexpr int kQuestion5 = 1970;
    static constexpr int kTold = 2009;
    static constexpr int kEnd = 2221;

    explicit heroSpeechPanelLev10(const rt::SymbolDef* symbol = nullptr);

    bool INTERROG_STEP_1 = false;
    bool INTERROG_STEP_2 = false;
    bool INTERROG_STEP_3 = false;
    bool INTERROG_STEP_4 = false;
    bool INTERROG_STEP_TRUE = false;
    bool INTERROG_STAGE_1 = true;
    bool INTERROG_STAGE_2 = true;
    bool INTERROG_STAGE_3 = true;
};
