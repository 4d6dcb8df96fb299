/*
 * Registers a rock with one five-cornered polygon, 17.8 pixels wide and 18.6 high.
 */
#include "kit/bodies/stone4.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(stone4, "stone4");

const OutlineBody::Outline& stone4::declaredOutline() {
    static const Outline outline = {
        {{1.1, -9.25}, {9.3, -1.75}, {6.75, 8.3}, {-7.55, 9.35}, {-8.5, 1.7}},
    };
    return outline;
}

stone4::stone4(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
