#pragma once
// A betting select screen: a choice of two games on sliding panels, each game's bet set with two arrows
// within its range, the pick a game needs (a car, a coin side), and a start that checks the bet against
// the money and hands bets, pick and game to the shell in a fixed order of requests. The race and the
// casino screens are rows of this one.
#include "game/BetChoice.h"
#include "runtime/art/Children.h"
#include "runtime/display/TextLabel.h"
#include "screens/Screen.h"

#include <memory>
#include <string>
#include <vector>

class BetSelectScreen : public Screen {
  public:
    // The instance names of a screen's art.
    struct Names {
        const char* art;    // the view symbol
        const char* panel;  // panels panel1..panel3
        const char* select; // the game buttons select1, select2 on panel 1
        const char* toggle; // the pick toggles toggle1Bet... on the panel of the game that needs one
        int toggles;
        int pickGame; // 1 or 2: the game that needs a pick
    };

    struct Parts : rt::ChildSet {
        explicit Parts(const Names& n);
        using Nodes = rt::NeedRow<rt::DisplayNode>;
        rt::Need<rt::Clip> moneyWarning{this, "moneyWarning"};
        rt::Need<rt::TextLabel> moneyVal{this, "moneyVal"};
        rt::NeedRow<rt::Clip> panels;        // [0..2]: panel 1 to 3
        Nodes backs, selects;                // backs [0..2], selects [0..1]
        Nodes ups, downs, starts;            // [0..1]: game 1, game 2
        rt::NeedRow<rt::TextLabel> betTexts; // [0..1]
        rt::NeedRow<rt::Clip> toggles;       // [0..n-1]
    };

    struct Def {
        BetChoice::Kind kind;
        const Names& names;
        double centreX, leftX, rightX; // where the panels slide
        // Requests of a start of game 1 and of game 2, and of the back button, in their order; the back
        // button fades the music to the map's between `backFirst` and `back`.
        std::vector<const char*> startOne, startTwo, backFirst, back;
        bool creditWhenBroke; // a start without any money asks the shell for the bank's credit
        // The warning's frame for money short of even the lowest bet, which says where to get more.
        int belowLowestWarning;
    };

    static constexpr double kSlideTime = 0.7;
    static constexpr double kShadedAlpha = 0.6;
    static constexpr double kWarningShownY = 60, kWarningHiddenY = -30;
    // The warning's frames both screens share, and the race screen's frame for no money at all.
    enum Warning { NotEnoughMoney = 1, NoPick = 2, NoMoney = 3 };

    BetSelectScreen(const rt::SymbolDef* symbol, const Def& def, Parts& children);

    BetChoice* betChoice() override { return &choice; }
    void updateMoneyTxt() override;

    BetChoice choice;

    rt::Clip& panel(int k) const { return *c_.panels[static_cast<size_t>(k - 1)]; }
    rt::DisplayNode& gameButton(int game) const { return *c_.selects[static_cast<size_t>(game - 1)]; }
    rt::DisplayNode& backButton(int panel) const { return *c_.backs[static_cast<size_t>(panel - 1)]; }
    rt::DisplayNode& upButton(int game) const { return *c_.ups[static_cast<size_t>(game - 1)]; }
    rt::DisplayNode& downButton(int game) const { return *c_.downs[static_cast<size_t>(game - 1)]; }
    rt::DisplayNode& startButton(int game) const { return *c_.starts[static_cast<size_t>(game - 1)]; }
    rt::TextLabel& betText(int game) const { return *c_.betTexts[static_cast<size_t>(game - 1)]; }
    rt::Clip& toggle(int n) const { return *c_.toggles[static_cast<size_t>(n - 1)]; }
    rt::Clip& moneyWarning() const { return *c_.moneyWarning; }
    rt::TextLabel& moneyVal() const { return *c_.moneyVal; }
    int toggleCount() const { return static_cast<int>(c_.toggles.size()); }

    void pressGame(int game);
    void pressPanelBack(int panel);
    void pressBack();
    void pressArrow(int game, bool up);
    void pressToggle(int n);
    void pressStart(int game);

  private:
    void onBuilt() override;
    int64_t& bet(int game) { return game == 1 ? choice.betOne : choice.betTwo; }
    void writeBet(int game);
    void showToggles();
    void slide(int k, double x);
    void warn(int frame);
    void send(const std::vector<const char*>& requests);

    const Def& def_;
    Parts& c_;
};
