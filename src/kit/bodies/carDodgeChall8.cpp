/*
 * Registers the car body and supplies its collision shape as two convex polygons.
 */
#include "kit/bodies/carDodgeChall8.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(carDodgeChall8, "carDodgeChall8");

const OutlineBody::Outline& carDodgeChall8::declaredOutline() {
    // The cut runs from (-32.65, -9.5) to (91.15, -6.35); both ends must stay equal in the two
    // lists.
    static const Outline outline = {
        {{31.15, -21.85}, {91.15, -6.35}, {-32.65, -9.5}, {-8.6, -23.35}},
        {{-32.65, -9.5}, {91.15, -6.35}, {93.65, 7.9}, {80, 18.25}, {-80, 18}, {-89.75, 9}, {-90, -3.5}},
    };
    return outline;
}

carDodgeChall8::carDodgeChall8(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
