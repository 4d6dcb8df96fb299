/*
 * Registers a circle made transparent by alpha; of the two cache flags it sets only cacheAsBitmap.
 */
#include "kit/kinds/circleDyn.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(circleDyn, "circleDyn");

circleDyn::circleDyn(const rt::SymbolDef* symbol) : rt::CircleShape(symbol) {}

void circleDyn::create() {
    rt::CircleShape::create();
    setAlpha(0);
    cacheAsBitmap = true;
}
