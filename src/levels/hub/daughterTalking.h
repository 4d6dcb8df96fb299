#pragma once
// The hero's phone talk with his daughter in the home hub: it waits for the call at frame 327, asks two
// questions and tells the hub when it has been heard to its end.
#include "kit/panels/QuestionPanel.h"

class daughterTalking : public QuestionPanel {
  public:
    static constexpr int kWaitForCall = 327;
    static constexpr int kQuestion1 = 602;
    static constexpr int kQuestion2 = 1608;
    static constexpr int kEnd = 2036;
    static constexpr const char* kCalled = "quest0"; // the hub plays it when the hero calls her

    explicit daughterTalking(const rt::SymbolDef* symbol = nullptr);
    static rt::ChildDecls declaredChildren();

    bool INTERROG_STAGE_1 = true;
    bool INTERROG_STAGE_2 = true;
    bool INTERROG_STEP_1 = false;
    bool INTERROG_STEP_2 = false;
    bool INTERROG_STEP_3 = false;
};
