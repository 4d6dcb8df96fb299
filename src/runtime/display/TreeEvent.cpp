/*
 * Converts a pointer's stage point to node coordinates, unchanged without a current target.
 */
#include "runtime/display/TreeEvent.h"

#include "runtime/display/DisplayNode.h"

namespace rt {

Point PointerEvent::local() const {
    return currentTarget() ? currentTarget()->globalToLocal(stage_) : stage_;
}

} // namespace rt
