#pragma once
// The story mission map: the entries that the hub opened, the equipment check before the missions
// that need a better rifle, and the money.
#include "screens/Screen.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace rt {
class TextLabel;
}

class LevelScreen : public Screen {
  public:
    explicit LevelScreen(const rt::SymbolDef* symbol = nullptr);

    void hideAllLevels() override;
    void showLevelRace() override;
    void showLevelCasino() override;
    // Entries 1 to 20, 25 and 26 have a button; the other numbers show nothing.
    void showLevel(int n) override;
    void clearBlackScreen() override;
    void updateMoneyTxt() override;

    // The refusal frame of the warning strip for a mission button, or 0 when the rifle will do.
    static int equipmentRefusal(int level);
    static bool scopeTierHeld(int tier);
    static bool damageTierHeld(int tier);

    // A press of the entry with this number (1 to 20, 25, 26) as a tap on its button does it.
    void pressLevel(int n);
    void onRace();
    void onCasino();
    void onBack();
    void onMenu();
    void onFreeCash();

    std::shared_ptr<rt::Clip> view;
    std::array<rt::Clip*, 27> levelButtons{}; // [n] is level_n for 1..20, 25, 26
    rt::Clip* raceButton = nullptr;
    rt::Clip* casinoButton = nullptr;
    rt::Clip* backButton = nullptr;
    rt::DisplayNode* MenuBut = nullptr;
    rt::DisplayNode* freeCashB = nullptr;
    rt::TextLabel* moneyTxt = nullptr;
    rt::Clip* componentWarning = nullptr;
    rt::DisplayNode* freeCashExclamImg = nullptr;
    std::shared_ptr<rt::DisplayNode> blackScreen;

    static constexpr double kStartDelay = 0.4;
    static constexpr double kWarningShownY = 60;
    static constexpr double kWarningHiddenY = -30;

  protected:
    void onAddedToStage() override;

  private:
    void build();
    void pressAnim(rt::Clip* button);
    // The press animation, the fade, and the requests after the delay.
    void start(rt::Clip* button, std::function<void()> afterDelay);
    void missionStart(int n, rt::Clip* button);
    void refuse(int frame);

    bool built_ = false;
    bool pending_ = false;
};
