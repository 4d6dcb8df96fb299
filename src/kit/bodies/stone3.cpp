/*
 * Registers a rock with one five-cornered polygon, 21.6 pixels wide and 25.75 high.
 */
#include "kit/bodies/stone3.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(stone3, "stone3");

const OutlineBody::Outline& stone3::declaredOutline() {
    static const Outline outline = {
        {{-0.95, 13.65}, {-10.65, 6.2}, {-7.3, -7.45}, {7.45, -12.1}, {10.95, 6.3}},
    };
    return outline;
}

stone3::stone3(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
