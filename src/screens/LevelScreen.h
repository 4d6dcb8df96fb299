#pragma once
// The story mission map: the entries that the hub opened, the equipment check before the missions
// that need a better rifle, and the money.
#include "runtime/display/TextLabel.h"
#include "screens/Screen.h"

#include <functional>
#include <string>
#include <vector>

class LevelScreen : public Screen {
  public:
    explicit LevelScreen(const rt::SymbolDef* symbol = nullptr);

    void hideAllLevels() override;
    void showLevelRace() override;
    void showLevelCasino() override;
    // The story missions' classes and the two shops have a button; the other numbers show nothing.
    void showLevel(int n) override;
    void updateMoneyTxt() override;

    // The refusal frame of the warning strip for a mission button, or 0 when the rifle will do: a better
    // scope, a damage tier (its own frame, 2 to 4), or nothing fitted at all.
    static constexpr int kBetterScope = 1, kNothingFitted = 5;
    static int equipmentRefusal(int level);
    static bool scopeTierHeld(int tier);
    static bool damageTierHeld(int tier);

    // A press of the entry with this number (one of entries()) as a tap on its button does it.
    void pressLevel(int n);
    void onRace();
    void onCasino();
    void onBack();
    void onMenu();
    void onFreeCash();

    // The entries that have a button, in the order of `View::levelButtons`.
    static const std::vector<int>& entries();

    // What the map reads of its view, LevelScreenArt.
    struct View : rt::ChildSet {
        rt::NeedRow<rt::Clip> levelButtons{this, names()}; // level_n for each of entries()
        rt::Need<rt::Clip> raceButton{this, "raceButton"};
        rt::Need<rt::Clip> casinoButton{this, "casinoButton"};
        rt::Need<rt::Clip> backButton{this, "backButton"};
        rt::Need<rt::DisplayNode> MenuBut{this, "MenuBut"};
        rt::Need<rt::DisplayNode> freeCashB{this, "freeCashB"};
        rt::Need<rt::TextLabel> moneyTxt{this, "moneyTxt"};
        rt::Need<rt::Clip> componentWarning{this, "componentWarning", rt::Frames{kNothingFitted}};
        rt::Need<rt::DisplayNode> freeCashExclamImg{this, "freeCashExclamImg"};

      private:
        static std::vector<std::string> names();
    };
    View c;
    // The button of entry n; n must be one of entries().
    rt::Clip& levelButton(int n) const;

    static constexpr double kStartDelay = 0.4;
    static constexpr double kWarningShownY = 60;
    static constexpr double kWarningHiddenY = -30;

  private:
    void onBuilt() override;
    void pressAnim(rt::Clip& button);
    // The press animation, the fade, and the requests after the delay.
    void start(rt::Clip& button, std::function<void()> afterDelay);
    void missionStart(int n, rt::Clip& button);
    void refuse(int frame);

    bool pending_ = false;
};
