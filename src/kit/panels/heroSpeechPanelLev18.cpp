/*
 * Opens a talk on two buttons and scripts its questions, branch jumps and two waits. A wait leaves
 * the timeline stopped with its flag raised, and play must be resumed from outside.
 */
#include "kit/panels/heroSpeechPanelLev18.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(heroSpeechPanelLev18, "heroSpeechPanelLev18");

heroSpeechPanelLev18::heroSpeechPanelLev18(const rt::SymbolDef* symbol) : QuestionPanel(symbol) {
    using P = heroSpeechPanelLev18;
    stop();
    // Showing never hides, so all three are hidden first; otherwise a third button visible in the
    // art would stay.
    hideButtons();
    show2Buttons();
    // Frame 1034 waits right before question 3 at 1035, so playing on reaches the question at the
    // next frame. Frame 1800 only raises its flag.
    addScripts({
        {212, {jump("quest2")}},
        {451, {jump("quest2")}},
        {kQuestion2, {stopHere(), showThree()}},
        {739, {jump("InterrogQuest3")}},
        {837, {jump("answer2_end")}},
        {kWaitStage1, {stopHere(), hideAll(), raise(&P::INTERROG_STEP_1)}},
        {kQuestion3, {stopHere(), showThree()}},
        {1129, {jump("answer3_end")}},
        {1226, {jump("answer3_end")}},
        {kWaitStage2, {stopHere(), hideAll(), raise(&P::INTERROG_STEP_2)}},
        {kQuestion4, {stopHere(), showThree()}},
        {1510, {jump("answer4_end")}},
        {1566, {jump("answer4_end")}},
        {kTold, {raise(&P::INTERROG_STEP_4)}},
        {kQuestion5, {stopHere(), showOne()}},
        {1862, {jump("answer5_end")}},
        {1892, {jump("answer5_end")}},
        {kEnd, {stopHere()}},
        {2135, {stopHere()}},
        {2183, {stopHere()}},
        {2217, {stopHere()}},
    });
}
