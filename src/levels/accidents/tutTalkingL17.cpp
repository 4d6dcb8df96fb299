/*
 * Frame scripts stop the clip at frames 108, 164 and 197.
 */
#include "levels/accidents/tutTalkingL17.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(tutTalkingL17, "tutTalkingL17");

tutTalkingL17::tutTalkingL17(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    for (int f : kStops)
        addFrameScript(f, [this] { stop(); });
}
