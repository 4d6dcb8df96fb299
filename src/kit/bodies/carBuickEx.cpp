/*
 * Registers the car body and passes OutlineBody its collision shape of four convex polygons.
 */
#include "kit/bodies/carBuickEx.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(carBuickEx, "carBuickEx");

const OutlineBody::Outline& carBuickEx::declaredOutline() {
    // The second polygon is the hull. Each of the others shares one whole edge with it, so a
    // corner moved in one must move in its neighbour too.
    static const Outline outline = {
        {{44.35, -21.6}, {55.1, -6.6}, {-32.6, -9.35}, {-9.15, -23.1}},
        {{-32.6, -9.35},
         {55.1, -6.6},
         {93.5, 8},
         {96.35, 20.4},
         {-90.3, 20.05},
         {-91.8, 7.1},
         {-84.1, -2.75}},
        {{98.25, 9.75}, {96.35, 20.4}, {93.5, 8}},
        {{91.85, -4.6}, {93.5, 8}, {55.1, -6.6}},
    };
    return outline;
}

carBuickEx::carBuickEx(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
