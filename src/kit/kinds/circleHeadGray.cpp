/*
 * Registers a circle set up just like circleHead, under a class of its own so handlers can
 * distinguish them.
 */
#include "kit/kinds/circleHeadGray.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(circleHeadGray, "circleHeadGray");

circleHeadGray::circleHeadGray(const rt::SymbolDef* symbol) : rt::CircleShape(symbol) {}

void circleHeadGray::create() {
    rt::CircleShape::create();
    cacheAsBitmap = true;
    cacheAsBitmapFixedMatrix = true;
}
