/*
 * Registers the watch area, which widens from a point at (95.05, 0) to 68.3 pixels at x = -95.
 */
#include "kit/bodies/seeArea.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(seeArea, "seeArea");

const OutlineBody::Outline& seeArea::declaredOutline() {
    static const Outline outline = {
        {{-95, -22.9}, {95.05, 0}, {-95, 45.4}},
    };
    return outline;
}

seeArea::seeArea(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
