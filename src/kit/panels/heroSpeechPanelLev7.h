#pragma once
// The hero's talk with the man on the truck rope: each of its three waits for a pull has a lead-in in two
// phases, the second played once the pull has been let go.
#include "kit/panels/QuestionPanel.h"

class heroSpeechPanelLev7 : public QuestionPanel {
  public:
    static constexpr int kWaitStage1 = 848;
    static constexpr int kPulled1 = 885;
    static constexpr int kQuestion2 = 886;
    static constexpr int kQuestion3 = 1166;
    static constexpr int kWaitStage2 = 1449;
    static constexpr int kPulled2 = 1504;
    static constexpr int kQuestion4 = 1564;
    static constexpr int kWaitStage3 = 1668;
    static constexpr int kPulled3 = 1705;
    static constexpr int kTold = 1781;
    static constexpr int kEnd = 2096;

    explicit heroSpeechPanelLev7(const rt::SymbolDef* symbol = nullptr);

    bool INTERROG_STEP_1 = false;
    bool INTERROG_STEP_2 = false;
    bool INTERROG_STEP_3 = false;
    bool STOP_STEP_1 = false;
    bool STOP_STEP_2 = false;
    bool STOP_STEP_3 = false;
    bool INTERROG_STEP_TRUE = false;
    bool INTERROG_STAGE_1 = true;
    bool INTERROG_STAGE_2 = true;
    bool INTERROG_STAGE_3 = true;
    bool INTERROG_STAGE_1_INTRO = true;
    bool INTERROG_STAGE_2_INTRO = true;
    bool INTERROG_STAGE_3_INTRO = true;
};
