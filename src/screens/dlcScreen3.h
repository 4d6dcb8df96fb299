#pragma once
// The chapter dialog while the story is not finished: the chapter is still locked.
#include "screens/Screen.h"

class dlcScreen3 : public Screen {
  public:
    explicit dlcScreen3(const rt::SymbolDef* symbol = nullptr);

    void onClose();

    // What the dialog reads of its view, dlcScreen3Art.
    struct View : rt::ChildSet {
        rt::Need<rt::DisplayNode> resumeButton{this, "resumeButton"};
    };
    View c;

  private:
    void onBuilt() override;
};
