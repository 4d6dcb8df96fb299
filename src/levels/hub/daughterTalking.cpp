#include "levels/hub/daughterTalking.h"

#include "levels/hub/Level28.h"
#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(daughterTalking, "daughterTalking");

daughterTalking::daughterTalking(const rt::SymbolDef* symbol) : QuestionPanel(symbol) {
    // No stop of its own here: the hub stops the talk at its set-up.
    addScripts({
        {kWaitForCall, {stopHere(), raise(&daughterTalking::INTERROG_STEP_1)}},
        {kQuestion1, {stopHere(), showTwo()}},
        {1053, {jump("quest2")}},
        {1537, {jump("quest2")}},
        {kQuestion2, {stopHere(), showOne()}},
        {kEnd, {stopHere(), callHost(&Level28::endTalking)}},
    });
}
