/*
 * Registers a rock with one five-cornered polygon, about 36 pixels across both ways.
 */
#include "kit/bodies/stone2.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(stone2, "stone2");

const OutlineBody::Outline& stone2::declaredOutline() {
    static const Outline outline = {
        {{-8.2, 18.7}, {-18.4, 6.95}, {-2.15, -17.45}, {17.35, -6.4}, {13.25, 13.3}},
    };
    return outline;
}

stone2::stone2(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
