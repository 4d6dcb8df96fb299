#pragma once
// The casino screen: the coin game, bet on one of two sides, and the dice game.
#include "screens/BetSelectScreen.h"

class CasinoSelectScreen : public BetSelectScreen {
  public:
    explicit CasinoSelectScreen(const rt::SymbolDef* symbol = nullptr);

    struct ArtParts : BetSelectScreen::Parts {
        ArtParts();
    };

  private:
    ArtParts parts_;
};
