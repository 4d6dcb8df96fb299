/*
 * Registers a box hidden through the visible flag rather than alpha, with both bitmap cache flags
 * set.
 */
#include "kit/kinds/boxSens1.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(boxSens1, "boxSens1");

boxSens1::boxSens1(const rt::SymbolDef* symbol) : rt::BoxShape(symbol) {}

void boxSens1::create() {
    rt::BoxShape::create();
    setVisible(false);
    cacheAsBitmap = true;
    cacheAsBitmapFixedMatrix = true;
}
