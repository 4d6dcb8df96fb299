#pragma once
// The "body" and "joint" objects of the catalogue, as BodyProps and JointProps.
#include "runtime/art/ArtValues.h"

namespace rt::artload {

BodyProps parseBody(const json& j, const std::string& where);
JointProps parseJoint(const json& j, const std::string& where);

} // namespace rt::artload
