#pragma once
// A front-end screen as the document class drives it. Main calls these on the screens it owns; a screen
// overrides the ones it answers, and the rest do nothing, so a call on the wrong kind of screen is
// harmless and a misspelt one does not compile.
#include "runtime/display/Clip.h"

class BetChoice;

class Screen : public rt::Clip {
  public:
    explicit Screen(const rt::SymbolDef* symbol = nullptr) : rt::Clip(symbol) {}

    // The cutscene player and the title card.
    virtual void showIntro(int /*value*/) {}
    virtual void showTitle(int /*value*/) {}

    // The menus, the maps and the dialogs, as Main builds them.
    virtual void clearBlackScreen() {}
    virtual void checkButtons() {}
    virtual void hideAllLevels() {}
    // The map entry of level class n.
    virtual void showLevel(int /*n*/) {}
    virtual void showLevelRace() {}
    virtual void showLevelCasino() {}
    virtual void checkAch() {}
    // The chapter map: its briefing character stopped at a frame (progress + 1), and its way home.
    virtual void showTalk(int /*frame*/) {}
    virtual void showHomeButton() {}
    virtual void updateMoneyTxt() {}

    // The result overlays.
    virtual void playAnim() {}

    // The free-cash panel and the achievement panel.
    virtual void updateButtons() {}
    virtual void updateWatchAdButton() {}
    virtual void updateButtonActions() {}

    // The bets and the pick of a betting select screen; null on every other screen.
    virtual BetChoice* betChoice() { return nullptr; }
};
