/*
 * Registers a debris piece shaped as a triangle, with a flat edge at y = -3 and its tip at y =
 * 4.75.
 */
#include "kit/bodies/groundPiece1Lev4.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(groundPiece1Lev4, "groundPiece1Lev4");

const OutlineBody::Outline& groundPiece1Lev4::declaredOutline() {
    static const Outline outline = {
        {{0.5, 4.75}, {-37.75, -3}, {34.75, -3}},
    };
    return outline;
}

groundPiece1Lev4::groundPiece1Lev4(const rt::SymbolDef* symbol) : OutlineBody(symbol, declaredOutline()) {}
