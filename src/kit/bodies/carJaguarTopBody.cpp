/*
 * Registers the car body and supplies its top-down collision shape in two convex pieces.
 */
#include "kit/bodies/carJaguarTopBody.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(carJaguarTopBody, "carJaguarTopBody");

const OutlineBody::Outline& carJaguarTopBody::declaredOutline() {
    // The ten-corner outline is cut from (-27.35, -5.4) to (26.5, -6.15), so those two points
    // appear in both lists.
    static const Outline outline = {
        {{26.5, -6.15},
         {28.35, -0.15},
         {26.5, 5.9},
         {21.6, 10.3},
         {-21.4, 10.3},
         {-27.35, 5.15},
         {-28.35, -0.15},
         {-27.35, -5.4}},
        {{-27.35, -5.4}, {-21.4, -10.55}, {21.6, -10.55}, {26.5, -6.15}},
    };
    return outline;
}

carJaguarTopBody::carJaguarTopBody(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
