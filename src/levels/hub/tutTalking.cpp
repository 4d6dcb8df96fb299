/*
 * Stops the timeline at each frame in kStops, where it waits to be played again.
 */
#include "levels/hub/tutTalking.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(tutTalking, "tutTalking");

tutTalking::tutTalking(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    for (int f : kStops)
        addFrameScript(f, [this] { stop(); });
}
