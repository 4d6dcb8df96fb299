/*
 * Registers a box that hides through zero alpha, not the visible flag, and is cached as a bitmap.
 */
#include "kit/kinds/BoxCar.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(BoxCar, "BoxCar");

BoxCar::BoxCar(const rt::SymbolDef* symbol) : rt::BoxShape(symbol) {}

void BoxCar::create() {
    rt::BoxShape::create();
    setAlpha(0);
    cacheAsBitmap = true;
    cacheAsBitmapFixedMatrix = true;
}
