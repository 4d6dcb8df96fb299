#pragma once
// The chapter dialog for a player who has not rated the game yet: rating opens the chapter.
#include "screens/Screen.h"

class dlcScreen2 : public Screen {
  public:
    explicit dlcScreen2(const rt::SymbolDef* symbol = nullptr);

    void onRate();
    void onClose();

    // What the dialog reads of its view, dlcScreen2Art.
    struct View : rt::ChildSet {
        rt::Need<rt::DisplayNode> resumeButton{this, "resumeButton"};
        rt::Need<rt::DisplayNode> playAgainButton{this, "playAgainButton"};
    };
    View c;

  private:
    void onBuilt() override;
};
