/*
 * Registers a five-cornered rock under the name that carSubaruImprezaBody tests for, so the two
 * strings must stay equal.
 */
#include "kit/bodies/stone1.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(stone1, "stone1");

const OutlineBody::Outline& stone1::declaredOutline() {
    static const Outline outline = {
        {{5, -26.5}, {22, -10}, {19.5, 18}, {-7.55, 24.9}, {-24.5, -4.5}},
    };
    return outline;
}

stone1::stone1(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
