/*
 * Stops the timeline at the last frame of each conversation; only the first call's end also sets
 * INTERROG_STEP_1.
 */
#include "levels/sniper2/homephoneTalking.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(homephoneTalking, "homephoneTalking");

homephoneTalking::homephoneTalking(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    addFrameScript(kFirstCallEnd, [this] {
        stop();
        INTERROG_STEP_1 = true;
    });
    for (int f : {kRightEnd, kWrongEnd})
        addFrameScript(f, [this] { stop(); });
}
