/*
 * Reports a game's result as the win or lose event of its row, once decide() has accepted it.
 */
#include "levels/mission/BettingGame.h"

#include "events/GameEvent.h"

// Only a reference to def is kept, so the row must outlive the game.
BettingGame::BettingGame(const rt::SymbolDef* symbol, const BettingDef& def, rt::ChildSet* children)
    : Mission(symbol, def.mission, children), bdef_(def) {}

bool BettingGame::settle(bool won) {
    if (!decide()) return false;
    dispatchEvent(GameEvent(won ? bdef_.winEvent : bdef_.loseEvent));
    return true;
}

void BettingGame::setUpKind() {
    dispatchEvent(GameEvent(GameEvent::HIDE_HUD));
}
