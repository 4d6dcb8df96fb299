/*
 * Registers a debris piece whose collision shape is one four-cornered polygon, 63 pixels wide and
 * 13.5 high.
 */
#include "kit/bodies/groundPiece5Lev4.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(groundPiece5Lev4, "groundPiece5Lev4");

const OutlineBody::Outline& groundPiece5Lev4::declaredOutline() {
    static const Outline outline = {
        {{-34.75, -3.5}, {-22.5, -6.25}, {28.25, -0.5}, {9.5, 7.25}},
    };
    return outline;
}

groundPiece5Lev4::groundPiece5Lev4(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
