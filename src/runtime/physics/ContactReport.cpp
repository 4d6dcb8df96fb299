/*
 * Matches the other side of a contact by symbol name; no owner, no match.
 */
#include "runtime/physics/ContactReport.h"

#include "runtime/display/DisplayNode.h"

namespace rt {

bool ContactReport::otherIs(const std::string& exportName) const {
    return otherOwner && otherOwner->symbolName() == exportName;
}

} // namespace rt
