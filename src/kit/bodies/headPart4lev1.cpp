/*
 * Registers a head piece with a flat four-cornered collision shape, 10.8 pixels wide and 5.45
 * high.
 */
#include "kit/bodies/headPart4lev1.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(headPart4lev1, "headPart4lev1");

const OutlineBody::Outline& headPart4lev1::declaredOutline() {
    static const Outline outline = {
        {{-3.6, 2.45}, {-6, -0.05}, {4.8, -3}, {4.2, 1.25}},
    };
    return outline;
}

headPart4lev1::headPart4lev1(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
