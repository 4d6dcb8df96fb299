/*
 * Registers the van body, whose four collision polygons leave part of its side open.
 */
#include "kit/bodies/carChryslerVoyag.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(carChryslerVoyag, "carChryslerVoyag");

const OutlineBody::Outline& carChryslerVoyag::declaredOutline() {
    // No polygon covers the space right of x = 32.5 between about y = -29.7 and y = 4.55, so other
    // bodies can reach into it.
    static const Outline outline = {
        {{66.5, -35.5}, {69.9, -29.85}, {32.5, -29.7}, {-26.6, -34.95}},
        {{-87.45, -9}, {-53, -17.5}, {-91.35, 18}},
        {{-53, -17.5}, {-26.6, -34.95}, {32.5, -29.7}, {32.4, 4.55}, {-91.35, 18}},
        {{80.4, 18}, {-91.35, 18}, {32.4, 4.55}, {80.4, 4.55}},
    };
    return outline;
}

carChryslerVoyag::carChryslerVoyag(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
