/*
 * Answers for whichever pointer is set, the particle first; an empty item has index -1 and is not
 * live.
 */
#include "engines/Strova/GridItem.h"

#include "engines/Strova/Constraint.h"
#include "engines/Strova/Particle.h"

int GridItem::index() const {
    return part ? part->index : con ? con->index : -1;
}

bool GridItem::live() const {
    return part ? part->inWorld() : con ? con->live() && con->world() != nullptr : false;
}
