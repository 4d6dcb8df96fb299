/*
 * Registers a box hidden through the visible flag; unlike boxSens1, it leaves
 * cacheAsBitmapFixedMatrix alone.
 */
#include "kit/kinds/boxSens2.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(boxSens2, "boxSens2");

boxSens2::boxSens2(const rt::SymbolDef* symbol) : rt::BoxShape(symbol) {}

void boxSens2::create() {
    rt::BoxShape::create();
    setVisible(false);
    cacheAsBitmap = true;
}
