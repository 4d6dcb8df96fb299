/*
 * Registers the car body and supplies its collision shape as two convex polygons.
 */
#include "kit/bodies/carOnAvtovoz.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(carOnAvtovoz, "carOnAvtovoz");

const OutlineBody::Outline& carOnAvtovoz::declaredOutline() {
    // The second polygon adds the end beyond the slanted edge from (38.35, -6.8) to (76.25, 20),
    // which both lists must keep.
    static const Outline outline = {
        {{13.1, -23.55},
         {38.35, -6.8},
         {76.25, 20},
         {-67.6, 19.8},
         {-72, 7.75},
         {-69.7, -5.45},
         {-42.5, -22.8}},
        {{76.25, 20}, {38.35, -6.8}, {78.4, -1.5}, {82.9, 11.05}},
    };
    return outline;
}

carOnAvtovoz::carOnAvtovoz(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
