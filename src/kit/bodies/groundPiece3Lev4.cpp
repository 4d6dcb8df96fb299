/*
 * Registers a debris piece whose collision shape is one four-cornered polygon, 22.25 pixels wide
 * and 7.5 high.
 */
#include "kit/bodies/groundPiece3Lev4.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(groundPiece3Lev4, "groundPiece3Lev4");

const OutlineBody::Outline& groundPiece3Lev4::declaredOutline() {
    static const Outline outline = {
        {{-13.5, 4.75}, {-2.75, -2.75}, {8.75, -2.75}, {7, 2.25}},
    };
    return outline;
}

groundPiece3Lev4::groundPiece3Lev4(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
