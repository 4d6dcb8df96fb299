#include "kit/kinds/Joint1.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(Joint1, "Joint1");

// Hidden from construction as well, so a joint standing in no world (never set up) does not show.
Joint1::Joint1(const rt::SymbolDef* symbol) : rt::PhysicsJoint(symbol) {
    setVisible(false);
}

void Joint1::create() {
    rt::PhysicsJoint::create();
    setVisible(false);
}
