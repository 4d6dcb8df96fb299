/*
 * Registers a box set up like boxSens2: not visible, with only cacheAsBitmap set.
 */
#include "kit/kinds/boxSens3.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(boxSens3, "boxSens3");

boxSens3::boxSens3(const rt::SymbolDef* symbol) : rt::BoxShape(symbol) {}

void boxSens3::create() {
    rt::BoxShape::create();
    setVisible(false);
    cacheAsBitmap = true;
}
