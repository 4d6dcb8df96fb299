#pragma once
// The information shop: the dossier of the next story target, free to take; a take opens that
// target's mission on the map.
#include "game/GameLevel.h"
#include "levels/hub/pagePaper.h"
#include "levels/hub/panelInformation.h"
#include "runtime/display/TextLabel.h"

class Level25 : public GameLevel {
  public:
    explicit Level25(const rt::SymbolDef* symbol = nullptr);

    int32_t _money = 0;

    void create() override;

    void onPerson();
    void onBuy();
    void onHome();
    // A dossier is on offer in this visit and not yet taken.
    bool dossierOnOffer() const;

    struct Children : rt::ChildSet {
        rt::Need<panelInformation> pageInf{this, "pageInfMC"};
        rt::Need<pagePaper> pagePap{this, "pagePapMC"};
        rt::Need<rt::DisplayNode> homeBut{this, "homeButMC"};
        rt::Need<rt::TextLabel> moneyTxt{this, "moneyTxt"};
    };
    Children c;

  private:
    void showTaken(int n);
    void updateMoneyTxt();
};
