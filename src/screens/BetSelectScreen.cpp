/*
 * Runs a bet screen from the data in a Def: onBuilt loads the last bets, wires the buttons and
 * draws the starting state, and from then on presses slide panels or change `choice` and redraw
 * what depends on it. Arrows, bet texts and the start check work on the same two bets inside
 * `choice`. Requests to the shell go out through send, in the order the Def lists them.
 */
#include "screens/BetSelectScreen.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "runtime/display/OnClick.h"
#include "runtime/display/TextLabel.h"
#include "runtime/tween/Tweener.h"
#include "screens/ScreenKit.h"

namespace {
// The child `child` of panels `first` to `last` ("panel2.upButton", "panel3.upButton"), or the panels.
std::vector<std::string> onPanels(const char* panel, int first, int last, const std::string& child = "") {
    std::vector<std::string> out;
    for (const std::string& p : rt::numbered(panel, first, last))
        out.push_back(child.empty() ? p : p + "." + child);
    return out;
}
// What panel k holds: "panel1.select1", "panel1.select2".
std::string inPanel(const char* panel, int k, const std::string& prefix) {
    // The result is still a prefix, to which rt::numbered adds the number. For the toggles k is
    // pickGame + 1, because game 1 is set on panel 2.
    return panel + std::to_string(k) + "." + prefix;
}
} // namespace

// Games 1 and 2 are set on panels 2 and 3; panel 1 chooses between them.
BetSelectScreen::Parts::Parts(const Names& n)
    : panels(this, onPanels(n.panel, 1, 3)), backs(this, onPanels(n.panel, 1, 3, "backButton")),
      selects(this, rt::numbered(inPanel(n.panel, 1, n.select), 1, 2)),
      ups(this, onPanels(n.panel, 2, 3, "upButton")), downs(this, onPanels(n.panel, 2, 3, "downButton")),
      starts(this, onPanels(n.panel, 2, 3, "startButton")), betTexts(this, onPanels(n.panel, 2, 3, "betTxt")),
      toggles(this, rt::numbered(inPanel(n.panel, n.pickGame + 1, n.toggle), 1, n.toggles, "Bet")) {}

// Both `def` and `children` are kept by reference and must outlive the screen.
BetSelectScreen::BetSelectScreen(const rt::SymbolDef* symbol, const Def& def, Parts& children)
    : Screen(symbol, def.names.art, children), choice(def.kind), def_(def), c_(children) {}

void BetSelectScreen::onBuilt() {
    choice = BetChoice::fromLastBets(def_.kind);
    moneyWarning().stop();
    updateMoneyTxt();
    // Has to follow the fromLastBets assignment, which replaces the whole object, and come before
    // showToggles, which draws from it.
    choice.pick = 1;
    showToggles();

    rt::Owner me(*this);
    for (int game = 1; game <= 2; ++game) {
        // The game number is captured by value, so each handler keeps its own after the loop moves
        // on.
        rt::onClick(gameButton(game), me, [this, game] { pressGame(game); });
        rt::onClick(upButton(game), me, [this, game] { pressArrow(game, true); });
        rt::onClick(downButton(game), me, [this, game] { pressArrow(game, false); });
        rt::onClick(startButton(game), me, [this, game] { pressStart(game); });
    }
    rt::onClick(backButton(1), me, [this] { pressBack(); });
    for (int k = 2; k <= 3; ++k)
        rt::onClick(backButton(k), me, [this, k] { pressPanelBack(k); });
    for (int t = 1; t <= toggleCount(); ++t)
        rt::onClick(toggle(t), me, [this, t] { pressToggle(t); });
    writeBet(1);
    writeBet(2);
}

void BetSelectScreen::updateMoneyTxt() {
    moneyVal().setText(std::to_string(GameLogic::_money));
}

void BetSelectScreen::writeBet(int game) {
    const int64_t b = bet(game);
    betText(game).setText(std::to_string(b));
    // At a limit only that arrow is shaded; the other keeps the alpha it had.
    if (choice.atLowest(b)) {
        // Only the look changes: the handler stays attached, and pressArrow returns silently when
        // lower or raise reports false.
        downButton(game).setAlpha(kShadedAlpha);
    } else if (choice.atHighest(b)) {
        upButton(game).setAlpha(kShadedAlpha);
    } else {
        downButton(game).setAlpha(1);
        upButton(game).setAlpha(1);
    }
}

void BetSelectScreen::showToggles() {
    for (int t = 1; t <= toggleCount(); ++t)
        toggle(t).gotoAndStop(choice.picked(t) ? "_selected" : "_up");
}

void BetSelectScreen::slide(int k, double x) {
    // The end value is absolute, so a repeated press cannot push a panel further.
    rt::Tweener::addTween(panel(k), {.to = {{"x", x}}, .time = kSlideTime, .transition = "easeOutExpo"});
}

void BetSelectScreen::pressGame(int game) {
    ScreenKit::sound("click1");
    if (game == 1) {
        // Panel 1 leaves on the side away from the arriving panel. In the casino, game 1 sends
        // panel 1 to 540 and brings panel 2 to 98; game 2 sends panel 1 to -360 and brings panel 3
        // to 98.
        slide(1, def_.rightX);
        slide(2, def_.centreX);
    } else {
        slide(1, def_.leftX);
        slide(3, def_.centreX);
    }
}

void BetSelectScreen::pressPanelBack(int k) {
    ScreenKit::sound("click1");
    slide(1, def_.centreX);
    slide(k, k == 2 ? def_.leftX : def_.rightX);
}

void BetSelectScreen::pressBack() {
    ScreenKit::sound("click1");
    // An empty list sends nothing. A request that closes the screen belongs in `back`, since this
    // method still uses the screen after `backFirst`.
    send(def_.backFirst);
    ScreenKit::music("map", 0.6);
    send(def_.back);
}

void BetSelectScreen::pressArrow(int game, bool up) {
    // A reference into `choice`, so raise or lower changes the stored bet and writeBet then reads
    // the new value.
    int64_t& b = bet(game);
    if (!(up ? choice.raise(b) : choice.lower(b))) return;
    ScreenKit::sound("click2");
    writeBet(game);
}

void BetSelectScreen::pressToggle(int n) {
    ScreenKit::sound("click2");
    choice.press(n);
    showToggles();
}

void BetSelectScreen::pressStart(int game) {
    const int64_t money = GameLogic::_money;
    // Money is checked before the pick, so one press gives at most one warning. With a lowest bet
    // of 10 and a bet of 50, money 30 shows NotEnoughMoney and money 5 shows belowLowestWarning;
    // money 0 asks for credit if the Def allows it and otherwise shows NoMoney.
    if (!BetChoice::affordable(money, bet(game))) {
        if (money <= 0 && def_.creditWhenBroke) {
            // The shell keeps the money and its store: it gives the credit and refreshes this screen.
            send({GameEvent::CASINO_CREDIT});
            return;
        }
        ScreenKit::sound("buyErr");
        // Short of even the lowest bet, "lower it" cannot help: the strip says where money comes from.
        warn(money <= 0 ? NoMoney : money < choice.range().min ? def_.belowLowestWarning : NotEnoughMoney);
        return;
    }
    if (game == def_.names.pickGame && !choice.hasPick()) {
        ScreenKit::sound("buyErr");
        warn(NoPick);
        return;
    }
    ScreenKit::sound("click1");
    // The requests are bare names without values; the bets and the pick are available through
    // betChoice().
    send(game == 1 ? def_.startOne : def_.startTwo);
}

void BetSelectScreen::warn(int frame) {
    ScreenKit::slideWarning(moneyWarning(), frame, kWarningShownY, kWarningHiddenY);
}

// The screen must already be owned by a shared_ptr, or shared_from_this throws.
void BetSelectScreen::send(const std::vector<const char*>& requests) {
    // Keep the screen alive to the last request: the shell removes it on the close request.
    const auto keep = shared_from_this();
    for (const char* r : requests)
        ScreenKit::send(*this, r);
}
