/*
 * Registers the car body and gives it a collision shape of one polygon.
 */
#include "kit/bodies/carBMW330.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(carBMW330, "carBMW330");

const OutlineBody::Outline& carBMW330::declaredOutline() {
    // The seven corners mirror about x = 0.55: 30 pairs with -28.9, both 29.45 away.
    static const Outline outline = {
        {{0.55, -38.3},
         {30, -35.65},
         {48.15, -3.05},
         {49.25, 28.25},
         {-48.15, 28.25},
         {-47.05, -3.05},
         {-28.9, -35.65}},
    };
    return outline;
}

carBMW330::carBMW330(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
