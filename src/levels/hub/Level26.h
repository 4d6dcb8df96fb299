#pragma once
// The weapon shop: twelve items in three drawers (scopes, recoil stocks, damage items); an item dropped
// on its group's slot is fitted, Buy owns what is fitted, Test opens the range with it, and Home leaves
// once one scope and one damage item are fitted and owned. At the turn the story table names, it runs a
// short tutorial.
#include "game/GameLevel.h"
#include "runtime/display/TextLabel.h"

#include <array>
#include <string>

class Scope;

class Level26 : public GameLevel {
  public:
    static constexpr int kItems = 12;
    enum Group { Scopes = 0, Recoil = 1, Damage = 2 };
    static constexpr double kDrawerOpenY = 17, kDrawerClosedY = 320;
    static constexpr double kButtonsAwayY = -264.15, kButtonsRestY = 25.85;
    static constexpr double kWarningShownY = 60, kWarningHiddenY = -30;
    // The warning strip's frames.
    enum Warning { FitTwo = 1, BuyFitted = 2, FitTwoToTest = 4 };
    // An item's icon once owned, and the dealer's tutorial steps.
    static constexpr int kIconOwned = 2;
    static constexpr const char* kStepScopes = "tutStep2";
    static constexpr const char* kStepScopeTwo = "tutStep3";
    static constexpr const char* kStepBought = "tutStep4";

    explicit Level26(const rt::SymbolDef* symbol = nullptr);
    static rt::ChildDecls declaredChildren();
    // Whether the shop teaches at this progress: the story table names the turn.
    static bool tutorialAt(int progress);

    int32_t _money = 0;
    bool HIDE_HORIZON = true, HIDE_RECOIL = true, HIDE_DAMAGE = true;
    int horizonVal = 0, damageVal = 0;
    int scopesPanChildIndex = 0, recoilPanChildIndex = 0, damagePanChildIndex = 0;
    double buttonsPanStartPos = kButtonsRestY;

    struct Entry {
        Scope* item = nullptr;
        rt::Clip* icon = nullptr;
    };
    std::array<Entry, kItems> scopeArray{}; // in index order

    void create() override;

    // As a tap, press or release does it.
    void openDrawer(Group g);
    void onBack();
    void onBuy();
    void onTest();
    void onHome();
    void pressItem(int index);
    void releaseItem(int index);

    static Group groupOf(int index) { return static_cast<Group>(index / 4); }
    static int drawerCode(Group g);
    int fittedCount() const; // scopes and damage items
    Scope* item(int index) const { return scopeArray[static_cast<size_t>(index)].item; }
    int dragged() const { return dragged_; }

    rt::Clip* drawer[3]{};
    rt::DisplayNode* slot[3]{};
    rt::DisplayNode* drawerButton[3]{};

    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> weapTalkingMC{this, "weapTalkingMC",
                                         rt::Labels{kStepScopes, kStepScopeTwo, kStepBought}};
        rt::Need<rt::Clip> weaponWarning{this, "weaponWarning", rt::Frames{FitTwo, BuyFitted, FitTwoToTest}};
        rt::Need<rt::DisplayNode> backButton{this, "backButtonMC"};
        rt::Need<rt::DisplayNode> buttonsPanel{this, "buttonsPanel"};
        rt::Need<rt::DisplayNode> buyButton{this, "buyButton"};
        rt::Need<rt::DisplayNode> testButton{this, "testButton"};
        rt::Need<rt::DisplayNode> homeButton{this, "homeButMC"};
        rt::Need<rt::TextLabel> moneyTxt{this, "money"};
        rt::Need<rt::TextLabel> costTxt{this, "cost"};
        rt::Need<rt::TextLabel> horBuy{this, "horBuy"};
        rt::Need<rt::TextLabel> damBuy{this, "damBuy"};
    };
    Children c;

  private:
    bool tutorial() const { return tutorialAt(levelPassed()); }
    bool& closedFlag(Group g);
    int& depthOf(Group g);
    void restoreDrawerDepths();
    void slide(rt::DisplayNode* node, double y);
    void backToDrawer(int index);
    void fitDropped(int index);
    void putOnShop(int index);
    void refreshValue(Group g);
    void saveFitted();
    void refreshTotal();
    void warn(Warning w);
    void tutorialStep(const char* label);

    int dragged_ = -1;
};
