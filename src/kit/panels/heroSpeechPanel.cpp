/*
 * Holds the talk on its opening frame and scripts the rest of its timeline: question stops, jumps
 * out of the answer branches, and waits that raise a flag. No script plays on from a wait, so the
 * talk stays there until something outside moves it.
 */
#include "kit/panels/heroSpeechPanel.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(heroSpeechPanel, "heroSpeechPanel");

heroSpeechPanel::heroSpeechPanel(const rt::SymbolDef* symbol) : QuestionPanel(symbol) {
    using P = heroSpeechPanel;
    stop();
    // INTERROG_STEP_1 goes up at question 2 with the buttons showing, not at a wait; frame 2139
    // raises INTERROG_STEP_4 without stopping.
    addScripts({
        {140, {jump("quest2")}},
        {318, {jump("quest2")}},
        {kQuestion2, {stopHere(), showThree(), raise(&P::INTERROG_STEP_1)}},
        {564, {jump("InterrogQuest3")}},
        {708, {jump("answer2_end")}},
        {kWaitStage1, {stopHere(), hideAll(), raise(&P::INTERROG_STEP_2)}},
        {kQuestion3, {stopHere(), showThree()}},
        {1408, {jump("answer3_end")}},
        {1541, {jump("answer3_end")}},
        {kWaitStage2, {stopHere(), hideAll(), raise(&P::INTERROG_STEP_3)}},
        {kQuestion4, {stopHere(), showThree()}},
        {1953, {jump("answer4_end")}},
        {2026, {jump("answer4_end")}},
        {kTold, {raise(&P::INTERROG_STEP_4)}},
        {kQuestion5, {stopHere(), showThree()}},
        {2360, {jump("answer5_end")}},
        {2492, {jump("answer5_end")}},
        {kEnd, {stopHere()}},
        {2830, {hideAll()}},
        {2917, {stopHere()}},
        {2976, {stopHere()}},
    });
}
