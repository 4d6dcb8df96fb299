/*
 * Registers the car body and supplies its collision shape as three convex polygons.
 */
#include "kit/bodies/carAudiTTRS.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(carAudiTTRS, "carAudiTTRS");

const OutlineBody::Outline& carAudiTTRS::declaredOutline() {
    // The first two polygons each share a full edge with the third. The corner (-28.4, -8.15) is
    // in all three, so move it in all three.
    static const Outline outline = {
        {{16, -22.6}, {37.1, -20.95}, {-28.4, -8.15}, {-4.4, -20.95}},
        {{-56.9, -5.2}, {-28.4, -8.15}, {-90.65, 8.05}, {-84.65, 2.05}},
        {{-28.4, -8.15},
         {37.1, -20.95},
         {79.6, -10.7},
         {81.6, 11.3},
         {74.1, 21.05},
         {-87.65, 21.05},
         {-90.65, 8.05}},
    };
    return outline;
}

carAudiTTRS::carAudiTTRS(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
