/*
 * Registers the truck body and supplies its collision shape as four convex polygons.
 */
#include "kit/bodies/carDodgeRam.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(carDodgeRam, "carDodgeRam");

const OutlineBody::Outline& carDodgeRam::declaredOutline() {
    // The second and fourth polygons meet along the long diagonal from (96.1, -16.2) to (-183.1,
    // 23.15). The third is a small triangle that fills the corner at x = -195.3.
    static const Outline outline = {
        {{52, -49.5}, {96.1, -16.2}, {-32, -15.3}, {-28.1, -49.5}},
        {{-32, -15.3}, {96.1, -16.2}, {-183.1, 23.15}, {-182.15, -13.1}},
        {{-195.3, 23.65}, {-183.1, 23.15}, {-193.9, 34.3}},
        {{-183.1, 23.15},
         {96.1, -16.2},
         {179.8, -5.9},
         {187.75, 24.75},
         {182.75, 43.8},
         {102.5, 50.55},
         {-98.15, 50.55},
         {-193.9, 34.3}},
    };
    return outline;
}

carDodgeRam::carDodgeRam(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
