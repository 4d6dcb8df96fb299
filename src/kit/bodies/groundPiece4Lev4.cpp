/*
 * Registers a debris piece shaped as a thin triangle, with a 44.5 pixel edge along y = -2.5.
 */
#include "kit/bodies/groundPiece4Lev4.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(groundPiece4Lev4, "groundPiece4Lev4");

const OutlineBody::Outline& groundPiece4Lev4::declaredOutline() {
    static const Outline outline = {
        {{-13.75, 4.5}, {-11.25, -2.5}, {33.25, -2.5}},
    };
    return outline;
}

groundPiece4Lev4::groundPiece4Lev4(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
