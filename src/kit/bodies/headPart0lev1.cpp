/*
 * Registers a head piece with a flat four-cornered collision shape, 12.8 pixels wide and 4.9 high.
 */
#include "kit/bodies/headPart0lev1.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(headPart0lev1, "headPart0lev1");

const OutlineBody::Outline& headPart0lev1::declaredOutline() {
    static const Outline outline = {
        {{6.2, -2.6}, {0.9, 2.3}, {-6.6, 2.3}, {-1, -1.5}},
    };
    return outline;
}

headPart0lev1::headPart0lev1(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
