/*
 * Registers a box set up just like boxDynX, but as a separate class that handlers can tell apart.
 */
#include "kit/kinds/boxDynXGray.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(boxDynXGray, "boxDynXGray");

boxDynXGray::boxDynXGray(const rt::SymbolDef* symbol) : rt::BoxShape(symbol) {}

void boxDynXGray::create() {
    rt::BoxShape::create();
    cacheAsBitmap = true;
    cacheAsBitmapFixedMatrix = true;
}
