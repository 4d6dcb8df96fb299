#include "levels/hub/daughterTalking.h"

#include "levels/hub/Level28.h"
#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(daughterTalking, "daughterTalking");

namespace {
using P = daughterTalking;
const QuestionPanel::Scripts kScripts = {
    {P::kWaitForCall, {P::stopHere(), P::raise(&P::INTERROG_STEP_1)}},
    {P::kQuestion1, {P::ask(1, 2)}},
    {1053, {P::jump("quest2")}},
    {1537, {P::jump("quest2")}},
    {P::kQuestion2, {P::ask(2, 1)}},
    {P::kEnd, {P::stopHere(), P::callHost(&Level28::endTalking)}},
};
} // namespace

daughterTalking::daughterTalking(const rt::SymbolDef* symbol) : QuestionPanel(symbol) {
    // No stop of its own here: the hub stops the talk at its set-up.
    addScripts(kScripts);
}

rt::ChildDecls daughterTalking::declaredChildren() {
    return declare(kScripts);
}
