/*
 * Registers a circle that keeps its drawing on show and sets both bitmap cache flags after the
 * base setup.
 */
#include "kit/kinds/circleHead.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(circleHead, "circleHead");

circleHead::circleHead(const rt::SymbolDef* symbol) : rt::CircleShape(symbol) {}

void circleHead::create() {
    rt::CircleShape::create();
    cacheAsBitmap = true;
    cacheAsBitmapFixedMatrix = true;
}
