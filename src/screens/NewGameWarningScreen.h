#pragma once
// The erase-the-save question before a new game over an existing story save.
#include "screens/Screen.h"

class NewGameWarningScreen : public Screen {
  public:
    explicit NewGameWarningScreen(const rt::SymbolDef* symbol = nullptr);

    // What the question reads of its view, NewGameWarningScreenArt.
    struct View : rt::ChildSet {
        rt::Need<rt::DisplayNode> resumeButton{this, "resumeButton"};
        rt::Need<rt::DisplayNode> playAgainButton{this, "playAgainButton"};
    };
    View c;

    void onYes();
    void onNo();

  private:
    void onBuilt() override;

    bool pending_ = false;
};
