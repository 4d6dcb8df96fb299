#pragma once
// The race HUD: an empty layer above the mission HUD, created hidden and never shown.
#include "runtime/display/Clip.h"

class HUDRace : public rt::Clip {
  public:
    explicit HUDRace(const rt::SymbolDef* symbol = nullptr) : rt::Clip(symbol) { mouseEnabled = false; }
};
