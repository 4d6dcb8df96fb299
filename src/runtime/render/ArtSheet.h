#pragma once
// The art sheet: every frame of a symbol in one PNG, so the art can be looked at while it is drawn.
#include "runtime/art/ArtLibrary.h"

#include <string>

namespace rt {

// Renders every frame of `symbol` into a grid, each cell captioned with its frame number and the labels
// on that frame. Throws std::runtime_error for an unknown symbol; false when the PNG cannot be written.
bool renderArtSheet(const ArtLibrary& lib, const std::string& symbol, const std::string& pngPath);

} // namespace rt
