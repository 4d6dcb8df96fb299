/*
 * Registers a box made transparent by alpha, its visible flag untouched, with both bitmap cache
 * flags set.
 */
#include "kit/kinds/boxDyn.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(boxDyn, "boxDyn");

boxDyn::boxDyn(const rt::SymbolDef* symbol) : rt::BoxShape(symbol) {}

void boxDyn::create() {
    rt::BoxShape::create();
    setAlpha(0);
    cacheAsBitmap = true;
    cacheAsBitmapFixedMatrix = true;
}
