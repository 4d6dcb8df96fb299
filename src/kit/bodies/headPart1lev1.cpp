/*
 * Registers a head piece with a tall four-cornered collision shape, 10.2 pixels wide and 14.5
 * high.
 */
#include "kit/bodies/headPart1lev1.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(headPart1lev1, "headPart1lev1");

const OutlineBody::Outline& headPart1lev1::declaredOutline() {
    static const Outline outline = {
        {{-4.4, -1.1}, {-2.8, -8}, {5.8, 3}, {0.5, 6.5}},
    };
    return outline;
}

headPart1lev1::headPart1lev1(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
