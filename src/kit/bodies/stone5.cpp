/*
 * Registers a rock with one five-cornered polygon, 26.35 pixels wide and 31.3 high.
 */
#include "kit/bodies/stone5.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(stone5, "stone5");

const OutlineBody::Outline& stone5::declaredOutline() {
    static const Outline outline = {
        {{-0.4, 16.15}, {-14.15, 2.7}, {-8.95, -9.7}, {7, -15.15}, {12.2, 1.85}},
    };
    return outline;
}

stone5::stone5(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
