#pragma once
// A front-end screen as the document class drives it. Main calls these on the screens it owns; a screen
// overrides the ones it answers, and the rest do nothing, so a call on the wrong kind of screen is
// harmless and a misspelt one does not compile.
#include "runtime/art/ViewClip.h"

#include <memory>

class BetChoice;

class Screen : public rt::ViewClip {
  public:
    explicit Screen(const rt::SymbolDef* symbol = nullptr) : rt::ViewClip(symbol) {}
    // A screen drawn as a view symbol of its own (see ViewClip); the view's shared symbols get their
    // wording before its children are bound.
    Screen(const rt::SymbolDef* symbol, const char* viewArt, rt::ChildSet& children)
        : rt::ViewClip(symbol, viewArt, children) {}

    // The black fade over the screen while an action it started is on its way; null otherwise.
    std::shared_ptr<rt::DisplayNode> blackScreen;

    // The cutscene player and the title card.
    virtual void showIntro(int /*value*/) {}
    virtual void showTitle(int /*value*/) {}

    // The menus, the maps and the dialogs, as Main builds them.
    virtual void clearBlackScreen();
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

  protected:
    void onViewMade(rt::Clip& view) override;
    // The fade as the top child: it covers the screen's controls until Main clears it.
    void fadeToBlack();
};
