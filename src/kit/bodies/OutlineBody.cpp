/*
 * Sets the collision shape from a frame 1 script; only a reference is kept, so the outline must
 * outlive the body.
 */
#include "kit/bodies/OutlineBody.h"

OutlineBody::OutlineBody(const rt::SymbolDef* symbol, const Outline& outline)
    : rt::PhysicsBody(symbol), declared_(outline) {
    addFrameScript(1, [this] { setOutline(declared_); });
}
