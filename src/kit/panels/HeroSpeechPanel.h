#pragma once
// The hero's talk in an interrogation. One class plays the four talks: each is a row registered under the
// kind the level's art places (heroSpeechPanel, heroSpeechPanelLev7, heroSpeechPanelLev10,
// heroSpeechPanelLev18), with its frame-script table and how it opens. The level polls the flags; a
// talk's table says which of them it raises.
#include "kit/panels/QuestionPanel.h"

struct HeroTalk {
    const char* kind;
    int openingButtons;        // offered at the first answer point, "quest1" on frame 1
    bool showsOpening = false; // shown by the talk itself once built, else as the art or the level has them
    QuestionPanel::Scripts scripts;
};

class HeroSpeechPanel : public QuestionPanel {
  public:
    HeroSpeechPanel(const rt::SymbolDef* symbol, const HeroTalk& talk);
    // What a talk needs of its art: the buttons, and every frame and label of its table.
    static rt::ChildDecls declare(const HeroTalk& talk);

    // Step flags: raised where the talk waits for its level, never lowered by the talk.
    bool INTERROG_STEP_1 = false;
    bool INTERROG_STEP_2 = false;
    bool INTERROG_STEP_3 = false;
    bool INTERROG_STEP_4 = false;
    bool INTERROG_STEP_TRUE = false;
    // Raised where the first phase of a stage's lead-in ends (the truck's talk).
    bool STOP_STEP_1 = false;
    bool STOP_STEP_2 = false;
    bool STOP_STEP_3 = false;
    // Stage latches: lowered by the level once it has moved the talk on from a stage's wait.
    bool INTERROG_STAGE_1 = true;
    bool INTERROG_STAGE_2 = true;
    bool INTERROG_STAGE_3 = true;
    bool INTERROG_STAGE_1_INTRO = true;
    bool INTERROG_STAGE_2_INTRO = true;
    bool INTERROG_STAGE_3_INTRO = true;
};

// The frames of each talk that its table scripts and its level and tests name.
namespace talk {

// Between the two birches: two waits for the pressure of the bent birches, and the man tells what the
// hero wanted on his way to the fifth question.
namespace birch {
inline constexpr int kQuestion2 = 449;
inline constexpr int kWaitStage1 = 1139;
inline constexpr int kQuestion3 = 1189;
inline constexpr int kWaitStage2 = 1809;
inline constexpr int kQuestion4 = 1852;
inline constexpr int kTold = 2139;
inline constexpr int kQuestion5 = 2240;
inline constexpr int kEnd = 2829;
} // namespace birch

// At the saw: it opens with two answers, waits three times for the saw's pressure and raises its own win
// flag once the man has told everything.
namespace saw {
inline constexpr int kQuestion2 = 593;
inline constexpr int kWaitStage1 = 1087;
inline constexpr int kQuestion3 = 1261;
inline constexpr int kWaitStage2 = 1519;
inline constexpr int kQuestion4 = 1604;
inline constexpr int kWaitStage3 = 1707;
inline constexpr int kQuestion5 = 1970;
inline constexpr int kTold = 2009;
inline constexpr int kEnd = 2221;
} // namespace saw

// Dragged behind the car: it opens with two answers; its first step flag marks the first wait for the
// man's injuries, its second the next; the fourth is the win flag.
namespace drag {
inline constexpr int kQuestion2 = 522;
inline constexpr int kWaitStage1 = 1034;
inline constexpr int kQuestion3 = 1035;
inline constexpr int kWaitStage2 = 1389;
inline constexpr int kQuestion4 = 1459;
inline constexpr int kTold = 1800;
inline constexpr int kQuestion5 = 1801;
inline constexpr int kEnd = 2088;
} // namespace drag

// On the truck rope: each of its three waits for a pull has a lead-in in two phases, the second played
// once the pull has been let go.
namespace truck {
inline constexpr int kWaitStage1 = 848;
inline constexpr int kPulled1 = 885;
inline constexpr int kQuestion2 = 886;
inline constexpr int kQuestion3 = 1166;
inline constexpr int kWaitStage2 = 1449;
inline constexpr int kPulled2 = 1504;
inline constexpr int kQuestion4 = 1564;
inline constexpr int kWaitStage3 = 1668;
inline constexpr int kPulled3 = 1705;
inline constexpr int kTold = 1781;
inline constexpr int kEnd = 2096;
} // namespace truck

} // namespace talk
