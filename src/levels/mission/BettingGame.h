#pragma once
// A betting game: a level whose one result settles the bet placed on its select screen. The bet
// itself stays with the select screen and the shell; the game only says whether it was won, once. The
// mission HUD is hidden while a game is held: its restart would let a player take back a lost bet.
#include "levels/mission/Mission.h"

struct BettingDef {
    MissionDef mission{.hud = HudRequest::Never};
    const char* winEvent; // the result events of this game, as the shell settles them
    const char* loseEvent;
};

class BettingGame : public Mission {
  public:
    BettingGame(const rt::SymbolDef* symbol, const BettingDef& def, rt::ChildSet* children = nullptr);

    // Sends the game's result; false when it was settled already.
    bool settle(bool won);
    bool settled() const { return decided(); }

  protected:
    void setUpKind() override;

  private:
    const BettingDef& bdef_;
};
