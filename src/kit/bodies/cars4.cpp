/*
 * Registers the car body and gives it one seven-cornered polygon, 64.7 pixels long, with a flat
 * end near x = -32 and a rounded one.
 */
#include "kit/bodies/cars4.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(cars4, "cars4");

const OutlineBody::Outline& cars4::declaredOutline() {
    static const Outline outline = {
        {{26.85, -10.45},
         {30.85, -6.15},
         {32.6, 0.05},
         {30.95, 6.5},
         {27.1, 10.65},
         {-31.95, 10.45},
         {-32.1, -10.45}},
    };
    return outline;
}

cars4::cars4(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
