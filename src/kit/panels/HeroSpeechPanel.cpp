/*
 * Drives four different talks with one panel class. Each table maps frames of a talk to the
 * actions run there: jumps that bring the branches of an answer back together, questions, and
 * waits that stop the panel until the level moves it on. The panel and the level share public
 * flags, which the tables raise as the talk advances. At static initialisation every table is
 * registered under its own kind, and the constructor installs the scripts of the table it is
 * given.
 */
#include "kit/panels/HeroSpeechPanel.h"

#include "runtime/art/ClassRegistry.h"

namespace {
using P = HeroSpeechPanel;

// A wait for the level: stop, hide the buttons and raise the flag the level polls.
P::Action wait(bool P::*flag) {
    // The flag is captured as a pointer to member, so one helper serves every stage of every talk;
    // the flag to raise is picked in the table.
    return {[flag](QuestionPanel& p) {
                p.stop();
                p.hideButtons();
                // The action receives the base QuestionPanel, while the flags belong to
                // HeroSpeechPanel. The unchecked cast holds because these tables are installed by
                // HeroSpeechPanel's constructor, so they must not be given to another kind of
                // panel.
                static_cast<P&>(p).*flag = true;
            },
            {}};
}

// The step flags run one ahead of the waits: question 2 already raises INTERROG_STEP_1 as it is
// asked, so the first wait raises INTERROG_STEP_2 and the second INTERROG_STEP_3. INTERROG_STEP_4
// is raised at kTold, before question 5. Frames 140 and 318 show the usual pattern of two answers
// that both jump to the same label.
const HeroTalk kBirch{.kind = "heroSpeechPanel",
                      .openingButtons = 3,
                      .scripts = {
                          {140, {P::jump("quest2")}},
                          {318, {P::jump("quest2")}},
                          {talk::birch::kQuestion2, {P::ask(2, 3), P::raise(&P::INTERROG_STEP_1)}},
                          {564, {P::jump("InterrogQuest3")}},
                          {708, {P::jump("answer2_end")}},
                          {talk::birch::kWaitStage1, {wait(&P::INTERROG_STEP_2)}},
                          {talk::birch::kQuestion3, {P::ask(3, 3)}},
                          {1408, {P::jump("answer3_end")}},
                          {1541, {P::jump("answer3_end")}},
                          {talk::birch::kWaitStage2, {wait(&P::INTERROG_STEP_3)}},
                          {talk::birch::kQuestion4, {P::ask(4, 3)}},
                          {1953, {P::jump("answer4_end")}},
                          {2026, {P::jump("answer4_end")}},
                          {talk::birch::kTold, {P::raise(&P::INTERROG_STEP_4)}},
                          {talk::birch::kQuestion5, {P::ask(5, 3)}},
                          {2360, {P::jump("answer5_end")}},
                          {2492, {P::jump("answer5_end")}},
                          {talk::birch::kEnd, {P::stopHere()}},
                          {2830, {P::hideAll()}},
                          {2917, {P::stopHere()}},
                          {2976, {P::stopHere()}},
                      }};

// Its level shows the first two buttons: the talk leaves them as the art has them.
const HeroTalk kSaw{.kind = "heroSpeechPanelLev10",
                    .openingButtons = 2,
                    .scripts = {
                        {321, {P::jump("quest2")}},
                        {522, {P::jump("quest2")}},
                        {talk::saw::kQuestion2, {P::ask(2, 3), P::raise(&P::INTERROG_STEP_1)}},
                        {780, {P::jump("InterrogQuest3")}},
                        {922, {P::jump("answer2_end")}},
                        {talk::saw::kWaitStage1, {wait(&P::INTERROG_STEP_2)}},
                        {talk::saw::kQuestion3, {P::ask(3, 3)}},
                        {1359, {P::jump("InterrogQuest4")}},
                        {1430, {P::jump("InterrogQuest4")}},
                        {talk::saw::kWaitStage2, {wait(&P::INTERROG_STEP_3)}},
                        {talk::saw::kQuestion4, {P::ask(4, 1)}},
                        {talk::saw::kWaitStage3, {wait(&P::INTERROG_STEP_4)}},
                        {talk::saw::kQuestion5, {P::ask(5, 1)}},
                        {talk::saw::kTold, {P::raise(&P::INTERROG_STEP_TRUE)}},
                        {talk::saw::kEnd, {P::stopHere()}},
                        {2252, {P::stopHere()}},
                        {2287, {P::stopHere()}},
                    }};

// Here the first wait raises INTERROG_STEP_1 and the second INTERROG_STEP_2, because question 2
// raises nothing. The flags then go straight to INTERROG_STEP_4 at kTold: no entry raises
// INTERROG_STEP_3, so a level must not wait for it from this talk. This is also the one table that
// sets showsOpening.
const HeroTalk kDrag{.kind = "heroSpeechPanelLev18",
                     .openingButtons = 2,
                     .showsOpening = true,
                     .scripts = {
                         {212, {P::jump("quest2")}},
                         {451, {P::jump("quest2")}},
                         {talk::drag::kQuestion2, {P::ask(2, 3)}},
                         {739, {P::jump("InterrogQuest3")}},
                         {837, {P::jump("answer2_end")}},
                         {talk::drag::kWaitStage1, {wait(&P::INTERROG_STEP_1)}},
                         {talk::drag::kQuestion3, {P::ask(3, 3)}},
                         {1129, {P::jump("answer3_end")}},
                         {1226, {P::jump("answer3_end")}},
                         {talk::drag::kWaitStage2, {wait(&P::INTERROG_STEP_2)}},
                         {talk::drag::kQuestion4, {P::ask(4, 3)}},
                         {1510, {P::jump("answer4_end")}},
                         {1566, {P::jump("answer4_end")}},
                         {talk::drag::kTold, {P::raise(&P::INTERROG_STEP_4)}},
                         {talk::drag::kQuestion5, {P::ask(5, 1)}},
                         {1862, {P::jump("answer5_end")}},
                         {1892, {P::jump("answer5_end")}},
                         {talk::drag::kEnd, {P::stopHere()}},
                         {2135, {P::stopHere()}},
                         {2183, {P::stopHere()}},
                         {2217, {P::stopHere()}},
                     }};

// The waits come in three pairs, INTERROG_STEP_n and then STOP_STEP_n, so the level has to move
// the talk on twice per stage. INTERROG_STEP_TRUE comes only after the third pair.
const HeroTalk kTruck{.kind = "heroSpeechPanelLev7",
                      .openingButtons = 3,
                      .scripts = {
                          {138, {P::jump("answer1_end")}},
                          {284, {P::jump("answer1_end")}},
                          {talk::truck::kWaitStage1, {wait(&P::INTERROG_STEP_1)}},
                          {talk::truck::kPulled1, {wait(&P::STOP_STEP_1)}},
                          {talk::truck::kQuestion2, {P::ask(2, 3)}},
                          {942, {P::jump("answer2_end")}},
                          {996, {P::jump("answer2_end")}},
                          {talk::truck::kQuestion3, {P::ask(3, 3)}},
                          {1224, {P::jump("answer3_end")}},
                          {1273, {P::jump("answer3_end")}},
                          {talk::truck::kWaitStage2, {wait(&P::INTERROG_STEP_2)}},
                          {talk::truck::kPulled2, {wait(&P::STOP_STEP_2)}},
                          {talk::truck::kQuestion4, {P::ask(4, 1)}},
                          {talk::truck::kWaitStage3, {wait(&P::INTERROG_STEP_3)}},
                          {talk::truck::kPulled3, {wait(&P::STOP_STEP_3)}},
                          {talk::truck::kTold, {P::raise(&P::INTERROG_STEP_TRUE)}},
                          {talk::truck::kEnd, {P::stopHere()}},
                          {2097, {P::hideAll()}},
                          {2153, {P::stopHere()}},
                          {2154, {P::hideAll()}},
                          {2204, {P::stopHere()}},
                      }};

// Each talk is built under its own kind, as the levels' art places it.
const bool kRegistered = [] {
    // The lambdas keep the pointer t after the loop ends, which works because the tables live as
    // long as the program. This must stay below the tables: initialisation within a file runs from
    // top to bottom, and t->kind is read here.
    for (const HeroTalk* t : {&kBirch, &kSaw, &kDrag, &kTruck})
        rt::ClassRegistry::instance().add(
            t->kind, [t](const rt::SymbolDef* s) { return std::make_shared<HeroSpeechPanel>(s, *t); },
            [t] { return HeroSpeechPanel::declare(*t); });
    // The value only gives the constant something to hold; its initialiser exists to run the loop
    // at start-up.
    return true;
}();

} // namespace

HeroSpeechPanel::HeroSpeechPanel(const rt::SymbolDef* symbol, const HeroTalk& talk) : QuestionPanel(symbol) {
    // Stopped first, so the talk does not play on until something starts it.
    stop();
    if (talk.showsOpening) {
        // Everything is hidden before the first buttons are shown; the other way round, none would
        // remain. With showsOpening unset, the buttons stay as the art has them.
        hideButtons();
        showFirst(talk.openingButtons);
    }
    addScripts(talk.scripts);
}

rt::ChildDecls HeroSpeechPanel::declare(const HeroTalk& talk) {
    // Takes the scripts and the opening count from the same table as the constructor, so a change
    // to a talk reaches both its declared children and its behaviour.
    return QuestionPanel::declare(talk.scripts, talk.openingButtons);
}
