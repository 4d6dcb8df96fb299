/*
 * Registers a box that leaves its drawing showing and only turns on both bitmap cache flags.
 */
#include "kit/kinds/boxDynX.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(boxDynX, "boxDynX");

boxDynX::boxDynX(const rt::SymbolDef* symbol) : rt::BoxShape(symbol) {}

void boxDynX::create() {
    rt::BoxShape::create();
    cacheAsBitmap = true;
    cacheAsBitmapFixedMatrix = true;
}
