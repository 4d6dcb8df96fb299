/*
 * Scripts a talk whose waits come in pairs of stops: the first raises an INTERROG_STEP flag, the
 * second the STOP_STEP flag of the same number. Both need play to be resumed from outside before
 * the next question or ending is reached.
 */
#include "kit/panels/heroSpeechPanelLev7.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(heroSpeechPanelLev7, "heroSpeechPanelLev7");

heroSpeechPanelLev7::heroSpeechPanelLev7(const rt::SymbolDef* symbol) : QuestionPanel(symbol) {
    using P = heroSpeechPanelLev7;
    // The buttons are left as they are; only the timeline is held.
    stop();
    // In stage 1 the talk stops at 848, again at 885, and then meets question 2 at 886. Questions
    // 2 and 3 have no wait between them.
    addScripts({
        {138, {jump("answer1_end")}},
        {284, {jump("answer1_end")}},
        {kWaitStage1, {stopHere(), hideAll(), raise(&P::INTERROG_STEP_1)}},
        {kPulled1, {stopHere(), hideAll(), raise(&P::STOP_STEP_1)}},
        {kQuestion2, {stopHere(), showThree()}},
        {942, {jump("answer2_end")}},
        {996, {jump("answer2_end")}},
        {kQuestion3, {stopHere(), showThree()}},
        {1224, {jump("answer3_end")}},
        {1273, {jump("answer3_end")}},
        {kWaitStage2, {stopHere(), hideAll(), raise(&P::INTERROG_STEP_2)}},
        {kPulled2, {stopHere(), hideAll(), raise(&P::STOP_STEP_2)}},
        {kQuestion4, {stopHere(), showOne()}},
        {kWaitStage3, {stopHere(), hideAll(), raise(&P::INTERROG_STEP_3)}},
        {kPulled3, {stopHere(), hideAll(), raise(&P::STOP_STEP_3)}},
        {kTold, {raise(&P::INTERROG_STEP_TRUE)}},
        {kEnd, {stopHere()}},
        {2097, {hideAll()}},
        {2153, {stopHere()}},
        {2154, {hideAll()}},
        {2204, {stopHere()}},
    });
}
