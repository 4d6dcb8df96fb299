#pragma once
// The information shop: the dossier of the next story target, free to take; a take opens that
// target's mission on the map.
#include "game/GameLevel.h"

class panelInformation;
class pagePaper;
namespace rt {
class TextLabel;
}

class Level25 : public GameLevel {
  public:
    explicit Level25(const rt::SymbolDef* symbol = nullptr);

    int _money = 0;

    void create() override;

    void onPerson();
    void onBuy();
    void onHome();
    // A dossier is on offer in this visit and not yet taken.
    bool dossierOnOffer() const;

    panelInformation* pageInf = nullptr;
    pagePaper* pagePap = nullptr;
    rt::DisplayNode* buyBut = nullptr;
    rt::TextLabel* buyButTxt = nullptr;
    rt::DisplayNode* homeBut = nullptr;
    rt::TextLabel* moneyTxt = nullptr;

  private:
    void showTaken(int n);
    void updateMoneyTxt();
};
