/*
 * Registers a box switched off through the visible flag, so its own drawing never covers the
 * separate scenery art.
 */
#include "kit/kinds/boxStatic.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(boxStatic, "boxStatic");

boxStatic::boxStatic(const rt::SymbolDef* symbol) : rt::BoxShape(symbol) {}

void boxStatic::create() {
    rt::BoxShape::create();
    setVisible(false);
    cacheAsBitmap = true;
    cacheAsBitmapFixedMatrix = true;
}
