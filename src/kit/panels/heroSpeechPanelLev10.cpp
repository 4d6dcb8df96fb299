/*
 * Scripts a talk whose answer branches jump on to the next question's lead-in, and whose three
 * waits stop it, hide the buttons and raise a step flag. Nothing here resumes a wait or lowers a
 * flag.
 */
#include "kit/panels/heroSpeechPanelLev10.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(heroSpeechPanelLev10, "heroSpeechPanelLev10");

// Its host shows the first two buttons: the panel itself leaves them as the art has them.
heroSpeechPanelLev10::heroSpeechPanelLev10(const rt::SymbolDef* symbol) : QuestionPanel(symbol) {
    using P = heroSpeechPanelLev10;
    stop();
    // Questions 4 and 5 call showOne, which hides nothing; buttons 2 and 3 are gone there because
    // the waits at 1519 and 1707 hid all three beforehand.
    addScripts({
        {321, {jump("quest2")}},
        {522, {jump("quest2")}},
        {kQuestion2, {stopHere(), showThree(), raise(&P::INTERROG_STEP_1)}},
        {780, {jump("InterrogQuest3")}},
        {922, {jump("answer2_end")}},
        {kWaitStage1, {stopHere(), hideAll(), raise(&P::INTERROG_STEP_2)}},
        {kQuestion3, {stopHere(), showThree()}},
        {1359, {jump("InterrogQuest4")}},
        {1430, {jump("InterrogQuest4")}},
        {kWaitStage2, {stopHere(), hideAll(), raise(&P::INTERROG_STEP_3)}},
        {kQuestion4, {stopHere(), showOne()}},
        {kWaitStage3, {stopHere(), hideAll(), raise(&P::INTERROG_STEP_4)}},
        {kQuestion5, {stopHere(), showOne()}},
        {kTold, {raise(&P::INTERROG_STEP_TRUE)}},
        {kEnd, {stopHere()}},
        {2252, {stopHere()}},
        {2287, {stopHere()}},
    });
}
