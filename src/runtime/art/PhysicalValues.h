#pragma once
// The "body" and "joint" objects of the catalogue, as BodyProps and JointProps.
#include "runtime/art/ArtValues.h"

namespace rt::artload {

BodyProps parseBody(const json& j, const std::string& where);
JointProps parseJoint(const json& j, const std::string& where);
// Limits that do not fit the joint's kind (angles on a slider, translations on a hinge), or empty. Asked
// of the joint as placed, over its symbol's values.
std::string jointLimitsProblem(const JointProps& j);

} // namespace rt::artload
