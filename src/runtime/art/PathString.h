#pragma once
// Path strings of the catalogue's drawings.
#include "runtime/display/Graphics.h"

#include <string>
#include <vector>

namespace rt::artload {

// An SVG-like path: M L H V Q C Z, upper case absolute, lower case relative to the current point.
// Throws BadValue naming `where`.
std::vector<PathSeg> parsePath(const std::string& d, const std::string& where);
void replayPath(Graphics& g, const std::vector<PathSeg>& segs);

} // namespace rt::artload
