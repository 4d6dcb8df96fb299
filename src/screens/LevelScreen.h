#pragma once
// The story mission map: the entries that the hub opened, the equipment check before the missions
// that need a better rifle, and the money.
#include "runtime/display/Clip.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace rt {
class TextLabel;
}

class LevelScreen : public rt::Clip {
  public:
    explicit LevelScreen(const rt::SymbolDef* symbol = nullptr);

    void hideAllLevels();
    void showLevelRace();
    void showLevelCasino();
    // Entries 1 to 20, 25 and 26 have a button; the other numbers show nothing.
    void showLevel(int n);
    void clearBlackScreen();
    void updateMoneyTxt();
    void showLevel1() { showLevel(1); }
    void showLevel2() { showLevel(2); }
    void showLevel3() { showLevel(3); }
    void showLevel4() { showLevel(4); }
    void showLevel5() { showLevel(5); }
    void showLevel6() { showLevel(6); }
    void showLevel7() { showLevel(7); }
    void showLevel8() { showLevel(8); }
    void showLevel9() { showLevel(9); }
    void showLevel10() { showLevel(10); }
    void showLevel11() { showLevel(11); }
    void showLevel12() { showLevel(12); }
    void showLevel13() { showLevel(13); }
    void showLevel14() { showLevel(14); }
    void showLevel15() { showLevel(15); }
    void showLevel16() { showLevel(16); }
    void showLevel17() { showLevel(17); }
    void showLevel18() { showLevel(18); }
    void showLevel19() { showLevel(19); }
    void showLevel20() { showLevel(20); }
    void showLevel21() { showLevel(21); }
    void showLevel22() { showLevel(22); }
    void showLevel23() { showLevel(23); }
    void showLevel24() { showLevel(24); }
    void showLevel25() { showLevel(25); }
    void showLevel26() { showLevel(26); }
    void showLevel27() { showLevel(27); }
    void showLevel28() { showLevel(28); }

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
