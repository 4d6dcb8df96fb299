/*
 * Registers a head piece with a triangular collision shape, 11.3 pixels wide and 9.7 high.
 */
#include "kit/bodies/headPart3lev1.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(headPart3lev1, "headPart3lev1");

const OutlineBody::Outline& headPart3lev1::declaredOutline() {
    static const Outline outline = {
        {{1.2, -5.8}, {5.5, 1.1}, {-5.8, 3.9}},
    };
    return outline;
}

headPart3lev1::headPart3lev1(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
