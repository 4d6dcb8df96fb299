/*
 * Registers the decoy frame with its own mirrored copy of carKawasaki's outline.
 */
#include "kit/bodies/carKawasakiFake.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(carKawasakiFake, "carKawasakiFake");

const OutlineBody::Outline& carKawasakiFake::declaredOutline() {
    // Each x is -x - 0.5 of the other bike's: 16.5 becomes -17. The lower part is cut along a
    // different diagonal, but the outside is the same.
    static const Outline outline = {
        {{-5.5, -9}, {3.5, -3.25}, {-9.25, -1.75}, {-17, -2.25}},
        {{-9.25, -1.75}, {3.5, -3.25}, {-4.5, 6.5}},
        {{3.5, -3.25}, {16.25, -5.25}, {4.5, 6.5}, {-4.5, 6.5}},
    };
    return outline;
}

carKawasakiFake::carKawasakiFake(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
