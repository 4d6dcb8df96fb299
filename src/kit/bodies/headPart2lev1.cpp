/*
 * Registers a head piece with a four-cornered collision shape, 12.5 pixels wide and 10.5 high.
 */
#include "kit/bodies/headPart2lev1.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(headPart2lev1, "headPart2lev1");

const OutlineBody::Outline& headPart2lev1::declaredOutline() {
    static const Outline outline = {
        {{-5.8, -0.5}, {-1, -4}, {6.7, -3.5}, {-0.5, 6.5}},
    };
    return outline;
}

headPart2lev1::headPart2lev1(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
