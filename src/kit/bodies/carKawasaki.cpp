/*
 * Registers the motorbike frame and supplies its collision shape as three convex polygons.
 */
#include "kit/bodies/carKawasaki.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(carKawasaki, "carKawasaki");

const OutlineBody::Outline& carKawasaki::declaredOutline() {
    // All three polygons meet at (-4, -3.25); change that corner in each of them.
    static const Outline outline = {
        {{16.5, -2.25}, {8.75, -1.75}, {-4, -3.25}, {5, -9}},
        {{-16.75, -5.25}, {-4, -3.25}, {-5, 6.5}},
        {{-4, -3.25}, {8.75, -1.75}, {4, 6.5}, {-5, 6.5}},
    };
    return outline;
}

carKawasaki::carKawasaki(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
