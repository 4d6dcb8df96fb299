#pragma once
// The race screen: race 1, driven by the player, and race 2, a bet on one of four cars.
#include "screens/BetSelectScreen.h"

class RaceSelectScreen : public BetSelectScreen {
  public:
    explicit RaceSelectScreen(const rt::SymbolDef* symbol = nullptr);

    struct ArtParts : BetSelectScreen::Parts {
        ArtParts();
    };

  private:
    ArtParts parts_;
};
